#pragma once
// The "Print" dialog: which reports to print - the project summary, and
// the procedure properties of the current module or of the whole current
// project - on the current printer, named at its top. Its "Page Set&up..."
// button runs the page setup (MPrintCommands::PageSetup). Its position is
// kept under the key "FPrintOption".

#include "addin/AddInDialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace forms {
class CheckBox;
}

class FPrintOption : public AddInDialog {
public:
    struct Choice {
        bool Summary = false; // the project summary
        bool bModule = false; // the procedure properties of the current module
        bool Project = false; // the procedure properties of the current project
    };

    // Shows the dialog modally. "Current &Module" is offered only when
    // `bComponentSelected` (a component is selected in the project tree);
    // otherwise "Current &Project" is the one chosen. Cancel, Esc, the close
    // box or a dialog closed from outside choose nothing; bModule and
    // Project are never both True. The screen shows the hourglass
    // afterwards (the printing follows), the arrow again when Display fails.
    static Choice Display(bool bComponentSelected);

private:
    FPrintOption();
    void EnableOK();
    void EnableScopes();

    QLabel* lblPrinter = nullptr;
    QGroupBox* Frame1 = nullptr;
    forms::CheckBox* chkProjectSummary = nullptr;
    forms::CheckBox* chkProcSettings = nullptr;
    QRadioButton* optProcSettingsModule = nullptr;
    QRadioButton* optProcSettingsProject = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrintSetup = nullptr;
    QPushButton* cmdHelp = nullptr;

    bool mbCancel = true;
    bool mbComponentSelected = false;
};
