#pragma once
// The "Options" dialog: the fonts of the main window's code box, Results
// pane and "VBIDE Errors" pane, each shown in a sample that the user
// changes through the font dialog. OK stores the three fonts (MOptions),
// sizes as whole points; Cancel, Esc, the close box or a dialog closed from
// outside store nothing. Its position is kept under the key "FOptions".

#include "addin/AddInDialog.h"
#include "platform/vb/Error.h"

#include <array>

class QGroupBox;
class QLabel;
class QTabBar;

class FOptions : public AddInDialog {
public:
    // Shows the dialog modally; True when the user pressed OK, the new
    // fonts then stored in MOptions and the registry. The caller applies
    // them to its panes. The screen shows the hourglass afterwards, the
    // arrow again when Display fails.
    static bool Display();

private:
    FOptions();
    // The sample of font i (0 code, 1 Results, 2 errors) in that font.
    void ShowFont(int i, const QFont& font, const vb::String& sFace, double dSize);
    void cmdFont_Click(int Index);

    QTabBar* tabOption = nullptr;
    QWidget* fraOption1 = nullptr;
    std::array<QGroupBox*, 3> Frame1{};
    std::array<QLabel*, 3> lblFont{};
    std::array<QPushButton*, 3> cmdFont{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The face each sample stands for: the stored one until the user picks
    // another (a stored face the system lacks is shown in a stand-in).
    std::array<vb::String, 3> msFace;
    bool mbOK = false;
};
