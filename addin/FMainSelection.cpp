// The Select menu's commands. Each ends in ProcessProcListSelection
// (FMainProperties.cpp), the one place where the procedure list's selection
// reaches the property page.

#include "addin/FMain.h"
#include "addin/FSelectCustom.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "runtime/client/ErrorBlock.h"

namespace {

const char* const msModule = "FMain";

enum SelectHow { kSelectAll, kSelectNone, kSelectInvert };

} // namespace

void FMain::SelectRows(const char* sProcedure, int iHow) {
    Bracketed(sProcedure, [&] {
        forms::ListView* lvwList = msCurrentList == "Mods"    ? lvwMods
                                   : msCurrentList == "Procs" ? lvwProcs
                                                              : nullptr;
        if (!lvwList) return;
        for (int i = 1; i <= lvwList->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwList->Item(i);
            oRow->setSelected(iHow == kSelectAll    ? true
                              : iHow == kSelectNone ? false
                                                    : !oRow->isSelected());
        }
        // The status counts what is selected now, in either list.
        if (lvwList == lvwProcs)
            ProcessProcListSelection();
        else
            ProcessModListSelection();
    });
}

void FMain::mnuSelectAll_Click() {
    SelectRows("mnuSelectAll_Click", kSelectAll);
}

void FMain::mnuSelectNone_Click() {
    SelectRows("mnuSelectNone_Click", kSelectNone);
}

void FMain::mnuSelectInvert_Click() {
    SelectRows("mnuSelectInvert_Click", kSelectInvert);
}

void FMain::mnuSelectCustom_Click() {
    Bracketed("mnuSelectCustom_Click", [&] {
        // The dialog changes the rows one by one; the page follows once.
        FSelectCustom::Display(lvwProcs);
        form_->repaint();
        ProcessProcListSelection();
    });
}
