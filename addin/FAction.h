#pragma once
// The scope dialogs: before a command of the main window acts on many
// procedures it asks where to act - the current selection, the current
// module, the current project or all projects. Six commands, six forms of
// one design that differ only in name, caption, help topic and banner:
//
//   FCopySuggest       "Copy Suggested to Pending"   help 2000
//   FUndoPending       "Discard Pending Properties"  help 2000
//   FApplyPending      "Apply Pending to VB Code"    help 2100
//   FInsertLine        "Insert Line Numbers"         help 2100
//   FRemoveLine        "Remove Line Numbers"         help 2100
//   FRefreshTemplates  "Refresh Error Handlers"      help 2100
//
// All six share one stored position (key "FAction"): each opens where the
// user last left any of them.

#include "addin/AddInDialog.h"

#include <array>
#include <cstdint>

class QLabel;

// The scope a dialog returns.
enum ScopeChoice : std::int16_t {
    scCancel = 0,      // Cancel, Esc, the close box, or the dialog closed from outside
    scSelection = 1,   // the selected rows of the list beside the tree
    scModule = 2,      // every procedure of the module whose procedures are listed
    scProject = 3,     // the project of the node selected in the tree
    scAllProjects = 4, // every project open in the environment
};

class FAction : public AddInDialog {
public:
    enum Kind : int {
        FCopySuggest,
        FUndoPending,
        FApplyPending,
        FInsertLine,
        FRemoveLine,
        FRefreshTemplates,
    };

    // Shows the dialog of that command modally and returns the scope the
    // user chose. The flags enable "Current &Selection", "Current &Module"
    // and "&All Projects"; "Current &Project" is always offered. The screen
    // shows the hourglass afterwards (the caller's work follows), the arrow
    // again when Display fails.
    static ScopeChoice Display(Kind kind, bool Selection, bool bModule, bool ProjectGroup);

private:
    explicit FAction(Kind kind);
    void cmdAction_Click(int Index);

    QLabel* Image1 = nullptr;
    std::array<QPushButton*, 5> cmdAction{}; // 1 to 4
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    std::int16_t miResult = scCancel;
};
