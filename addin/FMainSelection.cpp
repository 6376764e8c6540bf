// The Select menu's commands, and the one place where the procedure list's
// selection reaches the property page: ProcessProcListSelection counts the
// selected rows, writes the status text and rebuilds the page and the code
// box for them.

#include "addin/FMain.h"
#include "addin/FSelectCustom.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"

#include <QPlainTextEdit>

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
        if (lvwList == lvwProcs) ProcessProcListSelection();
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

void FMain::ProcessProcListSelection() {
    corvane::Procedure proc(msModule, "ProcessProcListSelection");
    proc.Run([&] {
        mlSelectedCount = 0;
        QTreeWidgetItem* oSelected = nullptr;
        for (int i = 1; i <= lvwProcs->ItemCount() && mlSelectedCount <= 1; ++i) {
            if (!lvwProcs->Item(i)->isSelected()) continue;
            ++mlSelectedCount;
            oSelected = lvwProcs->Item(i);
        }
        if (mlSelectedCount == 0) {
            lblProperties->Text("");
            lblCode->Text("");
            txtCode->clear();
            prlProperties->Clear();
            StatusBar1->SetPanelText(1,
                                     vb::ToQString(vb::CStr(lvwProcs->ItemCount()) + " Object(s)"));
            return;
        }
        if (mlSelectedCount == 1) {
            const auto hProcedure =
                static_cast<std::int32_t>(vb::Val(vb::ToAnsi(forms::ListView::Tag(oSelected))));
            if (hProcedure > 0) {
                const vb::String sRow = vb::ToAnsi(oSelected->text(0));
                vb::String sComponent, sCode;
                ModelCall([&](CIDEHandler& model) {
                    sComponent = model.ComponentName(mhComponent);
                    std::int32_t lBodyStart = 0;
                    sCode = model.GetProcCode(hProcedure, lBodyStart);
                });
                lblProperties->Text(sComponent + "." + sRow);
                prlProperties->Clear();
                AddPropertyGroups({hProcedure}, sRow == "(declarations)");
                prlProperties->ShowProperties();
                lblCode->Text(sComponent + "." + sRow);
                txtCode->setPlainText(vb::ToQString(sCode));
            }
            StatusBar1->SetPanelText(1, QStringLiteral("1 Object(s) Selected"));
            return;
        }
        mlSelectedCount = 0;
        std::vector<std::int32_t> ahProcedures;
        bool bDeclarations = false;
        for (int i = 1; i <= lvwProcs->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwProcs->Item(i);
            if (!oRow->isSelected()) continue;
            ++mlSelectedCount;
            const auto hProcedure =
                static_cast<std::int32_t>(vb::Val(vb::ToAnsi(forms::ListView::Tag(oRow))));
            if (hProcedure <= 0) continue;
            if (oRow->text(0) == QLatin1String("(declarations)")) bDeclarations = true;
            ahProcedures.push_back(hProcedure);
        }
        lblProperties->Text("Selection");
        prlProperties->Clear();
        AddPropertyGroups(ahProcedures, bDeclarations);
        prlProperties->ShowProperties();
        lblCode->Text("");
        txtCode->clear();
        if (tabView->SelectedKey() == QLatin1String("Code"))
            tabView->Select(QStringLiteral("Properties"));
        StatusBar1->SetPanelText(1,
                                 vb::ToQString(vb::CStr(mlSelectedCount) + " Object(s) Selected"));
    });
}
