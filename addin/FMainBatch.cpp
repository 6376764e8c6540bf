// The commands that change many procedures at once: Copy Suggested and
// Discard Pending change pending settings, Apply Pending writes them into
// the code, and Insert Line Numbers, Remove Line Numbers and Refresh Error
// Handlers rewrite every handler a template wrote. Each asks for its scope
// in a scope dialog, walks it through the project model and then brings
// the lists, the tree icons and the property page up to date. The rewrites
// run as one batch whose lines and summary go to the Results pane. Also the
// Rules command, after which every suggestion is worked out again.

#include "addin/FAction.h"
#include "addin/FMain.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TabStrip.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/MRules.h"
#include "templates/ui/FRules.h"

namespace {

const char* const msModule = "FMain";

// A row's handle: the leading number of its Tag.
std::int32_t Handle(const QTreeWidgetItem* oRow) {
    return static_cast<std::int32_t>(vb::Val(vb::ToAnsi(forms::ListView::Tag(oRow))));
}

} // namespace

void FMain::ScopeCommand(const char* sProcedure, int iDialog,
                         const std::function<void(std::int16_t iScope)>& act) {
    Bracketed(sProcedure, [&] {
        std::int16_t iProjects = 0;
        ModelCall([&](CIDEHandler& model) { iProjects = model.ProjectCount(); });
        if (iProjects == 0) return;
        const bool bProcs = msCurrentList == "Procs";
        // The procedures of a read-only component that is skipped are out.
        const bool bSelection = ListSelectionExists() && !(bProcs && mbReadOnly);
        const bool bModule = bProcs && !mbReadOnly;
        const ScopeChoice iScope = FAction::Display(static_cast<FAction::Kind>(iDialog), bSelection,
                                                    bModule, iProjects > 1);
        // The window may have gone while the dialog was shown.
        if (!Loaded()) return;
        form_->repaint();
        act(iScope);
    });
}

void FMain::ScopeWalk(std::int16_t iScope, const ScopeOp& Op, const RowsOp& OpRows) {
    corvane::Procedure proc(msModule, "ScopeWalk");
    proc.Run([&] {
        const auto run = [&](std::int32_t hProcedure, std::int32_t hComponent,
                             std::int32_t hProject, bool bGroup) {
            ModelCall(
                [&](CIDEHandler& model) { Op(model, hProcedure, hComponent, hProject, bGroup); });
        };
        const bool bRows = iScope == scSelection || iScope == scModule;
        if (bRows && msCurrentList == "Procs") {
            std::vector<std::int32_t> ahRows;
            for (int i = 1; i <= lvwProcs->ItemCount(); ++i) {
                QTreeWidgetItem* oRow = lvwProcs->Item(i);
                if (iScope == scSelection && !oRow->isSelected()) continue;
                if (const std::int32_t h = Handle(oRow); h > 0) ahRows.push_back(h);
            }
            if (OpRows) {
                ModelCall([&](CIDEHandler& model) { OpRows(model, ahRows); });
            } else {
                for (const std::int32_t h : ahRows)
                    run(h, 0, 0, false);
            }
        } else if (bRows && msCurrentList == "Mods") {
            // The module list offers no Current Module.
            for (int i = 1; i <= lvwMods->ItemCount() && iScope == scSelection; ++i) {
                QTreeWidgetItem* oRow = lvwMods->Item(i);
                if (!oRow->isSelected()) continue;
                if (const std::int32_t h = Handle(oRow); h > 0) run(0, h, 0, false);
            }
        } else if (iScope == scProject) {
            run(0, 0, mhProject, false);
        } else if (iScope == scAllProjects) {
            run(0, 0, 0, true);
        } else {
            return;
        }
        // Every row, not the scope's alone: a pass also changes records
        // outside it (the module block it writes first, the values the
        // module's procedures leave to their module).
        RefreshCurrentList(false);
    });
}

void FMain::DoRefresh(std::int16_t lScope, bool bRefresh, std::int32_t lLineNumberAction) {
    corvane::Procedure proc(msModule, "DoRefresh");
    proc.Run([&] {
        const std::shared_ptr<CTemplate> engine = oTemplate;
        if (!engine) vb::Raise(91);
        // The batch lines show as they come.
        tabView->Select(QStringLiteral("Results"));
        engine->BatchStart();
        // The procedure rows are one pass: a module block that goes waits
        // for the module's procedures.
        ScopeWalk(
            lScope,
            [&](CIDEHandler& model, std::int32_t hProcedure, std::int32_t hComponent,
                std::int32_t hProject, bool bGroup) {
                model.ApplyPendingSettings(hProcedure, hComponent, hProject, bGroup, bRefresh,
                                           lLineNumberAction);
            },
            [&](CIDEHandler& model, const std::vector<std::int32_t>& ahProcedures) {
                model.ApplyPendingSettings(ahProcedures, bRefresh, lLineNumberAction);
            });
        // Also for a cancelled command: a summary of 0 procedures.
        engine->BatchSummary();
    });
}

void FMain::mnuPropsCopySuggest_Click() {
    ScopeCommand("mnuPropsCopySuggest_Click", FAction::FCopySuggest, [&](std::int16_t iScope) {
        ScopeWalk(iScope, [](CIDEHandler& model, std::int32_t hProcedure, std::int32_t hComponent,
                             std::int32_t hProject, bool bGroup) {
            model.ApplySuggestedSettings(hProcedure, hComponent, hProject, bGroup);
        });
    });
}

void FMain::mnuPropsUndoPending_Click() {
    // The dialog is the confirmation.
    ScopeCommand("mnuPropsUndoPending_Click", FAction::FUndoPending, [&](std::int16_t iScope) {
        ScopeWalk(iScope, [](CIDEHandler& model, std::int32_t hProcedure, std::int32_t hComponent,
                             std::int32_t hProject, bool bGroup) {
            model.ApplyCurrentSettings(hProcedure, hComponent, hProject, bGroup);
        });
    });
}

void FMain::mnuToolsApplyPending_Click() {
    ScopeCommand("mnuToolsApplyPending_Click", FAction::FApplyPending,
                 [&](std::int16_t iScope) { DoRefresh(iScope, false, lnaRule); });
}

void FMain::mnuToolsLineAdd_Click() {
    ScopeCommand("mnuToolsLineAdd_Click", FAction::FInsertLine,
                 [&](std::int16_t iScope) { DoRefresh(iScope, true, lnaInsert); });
}

void FMain::mnuToolsLineRemove_Click() {
    ScopeCommand("mnuToolsLineRemove_Click", FAction::FRemoveLine,
                 [&](std::int16_t iScope) { DoRefresh(iScope, true, lnaRemove); });
}

void FMain::mnuToolsRefresh_Click() {
    ScopeCommand("mnuToolsRefresh_Click", FAction::FRefreshTemplates,
                 [&](std::int16_t iScope) { DoRefresh(iScope, true, lnaRule); });
}

void FMain::mnuRulesDefine_Click() {
    Bracketed("mnuRulesDefine_Click", [&] {
        if (FRules::Display() && Loaded()) {
            form_->repaint();
            ModelCall([&](CIDEHandler& model) {
                model.RefreshSuggestions();
                // "Skip ReadOnly" may have changed: the page follows it.
                mbReadOnly = model.ComponentReadOnly(mhComponent) && MRules::gbSkipReadOnly;
            });
            // The lists show pending settings, which the rules leave alone.
            if (msCurrentList == "Procs") ProcessProcListSelection();
        }
        forms::SetScreenMousePointer(forms::vbDefault);
    });
}
