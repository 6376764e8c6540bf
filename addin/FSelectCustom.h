#pragma once
// The Custom Select dialog: selects the rows of the procedure list by the
// kind of procedure (Sub, Function, property Get, Set or Let, or the events
// they handle) and by a name pattern, replacing the selection. OK selects
// and keeps the pattern; Cancel and the close box change nothing. Its
// position and last pattern are kept under HKCU
// "Software\Mirrowen\Corvane\Rizovar\FSelectCustom".

#include "addin/AddInDialog.h"

class QGroupBox;
class QLineEdit;
class QListWidget;

namespace forms {
class CheckBox;
class ListView;
} // namespace forms

class FSelectCustom : public AddInDialog {
public:
    // Shows the dialog modally over the rows of `ListView` (its text the
    // procedure's name, its first sub-item the procedure's kind) and returns
    // when it is hidden. The dialog may be closed from outside.
    static void Display(forms::ListView* ListView);

private:
    FSelectCustom();

    void DoSelection();
    void chkProperty_Click();
    void cmdOK_Click();

    QGroupBox* Frame1 = nullptr;
    forms::CheckBox* chkSub = nullptr;
    forms::CheckBox* chkFunction = nullptr;
    forms::CheckBox* chkProperty = nullptr;
    forms::CheckBox* chkGet = nullptr;
    forms::CheckBox* chkSet = nullptr;
    forms::CheckBox* chkLet = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* lstEvent = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* txtPattern = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    forms::ListView* moListView = nullptr;
};
