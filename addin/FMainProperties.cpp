// The property page of the selected procedures and the editing of their
// pending settings. The page shows three groups - what will be written
// (Pending), what the code holds (Current) and what the rules propose
// (Suggested) - for one procedure, or a summary of several; an edit of a
// Pending row goes into every selected procedure, then the rows, the page
// and the tree icons follow. The pending settings of the project model are
// the only store: the page keeps nothing between two builds.

#include "addin/FMain.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "engine/MRizovar.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CProcSettings.h"
#include "util/MXString.h"

#include <QPlainTextEdit>

namespace {

// Module name handed to each corvane::Procedure in this file, beside the procedure's own name.
const char* const msModule = "FMain";
// First-column text that marks a row as a module's declarations rather than a procedure.
const char* const kDeclarations = "(declarations)";
// Template name that takes a procedure out of editing: such a procedure gets no Pending group and
// ignores every edit.
const char* const kBespoke = "(bespoke)";

// The Locked value that allows edits; LoadLookups adds it as the "False" entry of the Locked
// table.
constexpr std::int32_t kUnlocked = 1;

// Tip ids of the headings and rows.
enum TipId : std::int32_t {
    // Headings use 1 to 3; rows use 11 to 16, and a row keeps the same id in all three groups.
    tipPending = 1,
    tipCurrent = 2,
    tipSuggested = 3,
    tipTemplate = 11,
    tipLocked = 12,
    tipBoundary = 13,
    tipSeverity = 14,
    tipRetry = 15,
    tipTrace = 16,
};

// A row's procedure handle: the leading number of its Tag.
std::int32_t Handle(const QTreeWidgetItem* oRow) {
    // A Tag with no leading number gives 0. Every caller skips rows whose handle is 0 or less, as
    // rows without a procedure.
    return static_cast<std::int32_t>(vb::Val(vb::ToAnsi(forms::ListView::Tag(oRow))));
}

bool IsDeclarations(const QTreeWidgetItem* oRow) {
    // Compares the visible label, so a row counts as declarations only by the text in its first
    // column.
    return oRow->text(0) == QLatin1String(kDeclarations);
}

// A value's text in its table; 0 (unset, or differing) reads as empty.
vb::String Item(const std::shared_ptr<CXLookup>& table, std::int32_t lValue) {
    return table ? table->LookupItem(lValue) : vb::String();
}

vb::String DisplayName(const std::shared_ptr<CXLookup>& table, std::int32_t lValue) {
    // Used for the Locked and Trace list columns, whose "True" entries are added in LoadLookups
    // with a third text besides the item.
    return table ? table->LookupDisplayName(lValue) : vb::String();
}

// A value picked in the grid, as its number; 0 for a text the table lacks.
std::int32_t ItemData(const std::shared_ptr<CXLookup>& table, const vb::String& sItem) {
    // "(none)" gives 0 in the template tables, because LoadLookups adds it there with 0.
    return table ? table->LookupItemData(sItem) : 0;
}

// The note of a flag that is set; none otherwise.
vb::String Note(bool bFlag, const char* sNote) {
    // Lets a group row carry a bracketed note beside its value.
    return bFlag ? vb::String(sNote) : vb::String();
}

// The note of the suggested boundary. For one procedure the first flag set
// counts; for a summary a note stands only when its flag alone is set.
vb::String BoundaryNote(const CProcSettings& S, bool bSeveral) {
    // Example: with Firewall and Expert both set, one procedure shows "[Leave Firewall]", while a
    // summary shows nothing because two flags are set.
    const bool bFirewall = S.bFirewallLeave, bBoundary = S.bBoundaryLeave;
    const bool bExpert = S.bBoundaryExpert;
    if (!bSeveral) {
        if (bFirewall) return "[Leave Firewall]";
        if (bBoundary) return "[Leave Boundary]";
        if (bExpert) return "[Property Expert]";
        return {};
    }
    if (bFirewall && !bBoundary && !bExpert) return "[Leave Firewall]";
    if (bBoundary && !bFirewall && !bExpert) return "[Leave Boundary]";
    if (bExpert && !bFirewall && !bBoundary) return "[Property Expert]";
    return {};
}

} // namespace

void FMain::ProcessProcListSelection() {
    // The body runs inside a Procedure named after this module and method.
    corvane::Procedure proc(msModule, "ProcessProcListSelection");
    proc.Run([&] {
        mlSelectedCount = 0;
        QTreeWidgetItem* oSelected = nullptr;
        // This first pass only has to tell none, one or several apart, so it stops once the count
        // passes 1. With rows 2 and 5 selected, it stops at row 5 with a count of 2.
        for (int i = 1; i <= lvwProcs->ItemCount() && mlSelectedCount <= 1; ++i) {
            if (!lvwProcs->Item(i)->isSelected()) continue;
            ++mlSelectedCount;
            oSelected = lvwProcs->Item(i);
        }
        // A page left from an earlier selection never stands beside another.
        const auto clearPage = [&] {
            lblProperties->Text("");
            lblCode->Text("");
            txtCode->clear();
            prlProperties->Clear();
        };
        // No selection: empty page, and the status shows the list's total.
        if (mlSelectedCount == 0) {
            clearPage();
            StatusBar1->SetPanelText(1,
                                     vb::ToQString(vb::CStr(lvwProcs->ItemCount()) + " Object(s)"));
            return;
        }
        if (mlSelectedCount == 1) {
            const std::int32_t hProcedure = Handle(oSelected);
            // A selected row without a handle, such as a row with no procedure, gets an empty page
            // but still counts as one selected.
            if (hProcedure > 0) {
                const vb::String sRow = vb::ToAnsi(oSelected->text(0));
                vb::String sComponent, sCode;
                CProcSettings P, C, S;
                // One call into the model gathers the component name, all three settings and the
                // code text shown on the Code tab.
                ModelCall([&](CIDEHandler& model) {
                    sComponent = model.ComponentName(mhComponent);
                    model.GetPendingSettings(hProcedure, P);
                    model.GetCurrentSettings(hProcedure, C);
                    model.GetSuggestSettings(hProcedure, S);
                    std::int32_t lBodyStart = 0;
                    sCode = model.GetProcCode(hProcedure, lBodyStart);
                });
                lblProperties->Text(sComponent + "." + sRow);
                prlProperties->Clear();
                AddPropertyGroups(P, C, S, false, IsDeclarations(oSelected));
                prlProperties->ShowProperties();
                lblCode->Text(sComponent + "." + sRow);
                txtCode->setPlainText(vb::ToQString(sCode));
            } else {
                clearPage();
            }
            StatusBar1->SetPanelText(1, QStringLiteral("1 Object(s) Selected"));
            return;
        }
        // The first pass stopped early, so the count is rebuilt over all rows here.
        mlSelectedCount = 0;
        bool bDeclarations = false;
        // The summary settings start default-built, and each selected procedure is folded into
        // them in turn.
        CProcSettings P, C, S;
        for (int i = 1; i <= lvwProcs->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwProcs->Item(i);
            if (!oRow->isSelected()) continue;
            ++mlSelectedCount;
            const std::int32_t hProcedure = Handle(oRow);
            // A selected row without a handle still counts in the status but adds nothing to the
            // summary.
            if (hProcedure <= 0) continue;
            // One declarations row among several is enough to make the whole summary exclude
            // template editing.
            if (IsDeclarations(oRow)) bDeclarations = true;
            ModelCall([&](CIDEHandler& model) {
                CProcSettings pending, current, suggested;
                model.GetPendingSettings(hProcedure, pending);
                model.GetCurrentSettings(hProcedure, current);
                model.GetSuggestSettings(hProcedure, suggested);
                P.Aggregate(pending);
                C.Aggregate(current);
                S.Aggregate(suggested);
            });
        }
        lblProperties->Text("Selection");
        prlProperties->Clear();
        AddPropertyGroups(P, C, S, true, bDeclarations);
        prlProperties->ShowProperties();
        lblCode->Text("");
        txtCode->clear();
        // A summary has no code to show, so an open Code tab gives way to Properties.
        if (tabView->SelectedKey() == QLatin1String("Code"))
            tabView->Select(QStringLiteral("Properties"));
        StatusBar1->SetPanelText(1,
                                 vb::ToQString(vb::CStr(mlSelectedCount) + " Object(s) Selected"));
    });
}

// Builds the page's rows. Pending appears only when the page is writable and the current template
// is not bespoke. Current always appears. Suggested appears only when the page is writable.
void FMain::AddPropertyGroups(const CProcSettings& P, const CProcSettings& C,
                              const CProcSettings& S, bool bSeveral, bool bDeclarations) {
    using namespace MRizovar;
    // One declarations row alone has no Trace rows and module templates.
    const bool bOneDeclarations = !bSeveral && bDeclarations;
    // Editing needs the Locked value to be the unlocked one and the procedure not to be foreign.
    const bool bUnlocked = P.eLocked() == kUnlocked && !P.bForeign();

    if (!mbReadOnly && C.sTemplate() != kBespoke) {
        // Pending: a value only where it differs from the current one.
        const auto pending = [&](std::int32_t lPending, std::int32_t lCurrent,
                                 const std::shared_ptr<CXLookup>& table) {
            // Example: pending Severity 3 against current 3 shows blank; pending 3 against current
            // 2 shows "Fatal". A blank row therefore means no pending change.
            return lPending != lCurrent ? Item(table, lPending) : vb::String();
        };
        // A summary that includes a declarations row cannot offer templates, since module and
        // procedure rows draw on different template tables.
        const bool bTemplate = bSeveral ? bUnlocked && !bDeclarations : bUnlocked;
        // For one procedure the values need a pending template. For a summary, only a foreign flag
        // blocks them.
        const bool bValues = bSeveral ? !P.bForeign() : bUnlocked && !P.sTemplate().empty();
        const vb::String sTemplate = P.sTemplateSelectionName() != C.sTemplateSelectionName()
                                         ? P.sTemplateSelectionName()
                                         : vb::String();
        prlProperties->AddHeading("Pending", tipPending);
        // A single declarations row picks from the module templates; every other case uses the
        // procedure templates.
        prlProperties->AddRow("Template", sTemplate, PropertyList::kListRow, bTemplate,
                              bOneDeclarations ? goLookupModTemplates : goLookupProcTemplates, {},
                              tipTemplate);
        // Locked stays editable even while locked, matching PropertyChange, which applies Locked
        // before its lock check.
        prlProperties->AddRow("Locked", pending(P.eLocked(), C.eLocked(), goLookupLocked),
                              PropertyList::kListRow, !P.bForeign(), goLookupLocked, {}, tipLocked);
        prlProperties->AddRow("Boundary", pending(P.eBoundary(), C.eBoundary(), goLookupBoundary),
                              PropertyList::kListRow, bValues, goLookupBoundary, {}, tipBoundary);
        prlProperties->AddRow("Severity", pending(P.eSeverity(), C.eSeverity(), goLookupSeverity),
                              PropertyList::kListRow, bValues, goLookupSeverity, {}, tipSeverity);
        prlProperties->AddRow("Retry", pending(P.eRetry(), C.eRetry(), goLookupRetry),
                              PropertyList::kListRow, bValues, goLookupRetry, {}, tipRetry);
        if (!bOneDeclarations) {
            prlProperties->AddRow("Trace", pending(P.eTrace(), C.eTrace(), goLookupTrace),
                                  PropertyList::kListRow, bValues, goLookupTrace, {}, tipTrace);
        }
    }

    // Current and Suggested only show: text rows without an editor.
    const auto show = [&](const char* sName, const vb::String& sValue, const vb::String& sNote,
                          std::int32_t lTipId) {
        // Text rows get no editor and no table: false and nullptr.
        prlProperties->AddRow(sName, sValue, PropertyList::kTextRow, false, nullptr, sNote, lTipId);
    };
    prlProperties->AddHeading("Current", tipCurrent);
    show("Template", C.sTemplateSelectionName(), {}, tipTemplate);
    show("Locked", Item(goLookupLocked, C.eLocked()), {}, tipLocked);
    // The Inherited flags mark values taken from elsewhere rather than set on the procedure.
    show("Boundary", Item(goLookupBoundary, C.eBoundary()),
         Note(C.BoundaryInherited, "[Inherited]"), tipBoundary);
    show("Severity", Item(goLookupSeverity, C.eSeverity()),
         Note(C.SeverityInherited, "[Inherited]"), tipSeverity);
    show("Retry", Item(goLookupRetry, C.eRetry()), Note(C.RetryInherited, "[Inherited]"), tipRetry);
    if (!bOneDeclarations) show("Trace", Item(goLookupTrace, C.eTrace()), {}, tipTrace);

    // A read-only page ends after Current.
    if (mbReadOnly) return;
    prlProperties->AddHeading("Suggested", tipSuggested);
    show("Template", S.sTemplateSelectionName(), Note(S.bTemplateLeave, "[Leave]"), tipTemplate);
    // Suggested has no Locked row.
    show("Boundary", Item(goLookupBoundary, S.eBoundary()), BoundaryNote(S, bSeveral), tipBoundary);
    show("Severity", Item(goLookupSeverity, S.eSeverity()), Note(S.bSeverityLeave, "[Leave]"),
         tipSeverity);
    show("Retry", Item(goLookupRetry, S.eRetry()), Note(S.bRetryLeave, "[Leave]"), tipRetry);
    if (!bOneDeclarations) {
        show("Trace", Item(goLookupTrace, S.eTrace()), Note(S.bTraceLeave, "[Leave]"), tipTrace);
    }
}

// Writes one changed Pending row into every selected procedure that has a handle, then rereads the
// list and the page.
void FMain::prlProperties_PropertyChange(const vb::String& Name, const vb::String& Value) {
    Bracketed("prlProperties_PropertyChange", [&] {
        using namespace MRizovar;
        // The refresh below rebuilds the page, so the cursor row is saved here and put back after
        // it.
        const int lRow = prlProperties->Row();
        for (int i = 1; i <= lvwProcs->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwProcs->Item(i);
            if (!oRow->isSelected()) continue;
            const std::int32_t h = Handle(oRow);
            if (h <= 0) continue;
            ModelCall([&](CIDEHandler& model) {
                // Bespoke procedures take no edit at all, Locked included.
                if (model.ProcTemplate(h) == kBespoke) return;
                // A locked procedure can always be unlocked, and nothing else.
                if (Name == "Locked") {
                    // A text missing from the table stores 0.
                    model.Locked(h, ItemData(goLookupLocked, Value));
                    return;
                }
                // Every other setting needs the procedure unlocked. A Locked edit made to several
                // rows therefore unlocks them without changing their other values in the same
                // step.
                if (model.Locked(h) != kUnlocked) return;
                // "(none)" is stored as an empty template. Trace is skipped for declarations rows,
                // which show no Trace value.
                if (Name == "Template")
                    model.ProcTemplate(h, Value == "(none)" ? vb::String() : Value);
                else if (Name == "Boundary")
                    model.BoundaryId(h, ItemData(goLookupBoundary, Value));
                else if (Name == "Severity")
                    model.SeverityId(h, ItemData(goLookupSeverity, Value));
                else if (Name == "Retry")
                    model.RetryType(h, ItemData(goLookupRetry, Value));
                else if (Name == "Trace" && !IsDeclarations(oRow))
                    model.Trace(h, ItemData(goLookupTrace, Value));
            });
        }
        // Only the edited, selected rows are reread. Showing the selection rebuilds the page from
        // the new pending values.
        RefreshProcList(true, true);
        // Puts the cursor back on the row that was edited.
        prlProperties->Row(lRow);
    });
}

// Rereads each row's settings and dirty state from the model, updates its icon and columns, then
// optionally the page, and always the project tree.
void FMain::RefreshProcList(bool bSelectedOnly, bool bShowSelection) {
    corvane::Procedure proc(msModule, "RefreshProcList");
    proc.Run([&] {
        using namespace MRizovar;
        for (int i = 1; i <= lvwProcs->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwProcs->Item(i);
            if (bSelectedOnly && !oRow->isSelected()) continue;
            const std::int32_t h = Handle(oRow);
            if (h <= 0) continue;
            bool bDirty = false;
            vb::String sTemplate;
            std::int32_t eLocked = 0, eBoundary = 0, eSeverity = 0, eRetry = 0, eTrace = 0;
            // One call into the model per row reads all that the row shows.
            ModelCall([&](CIDEHandler& model) {
                bDirty = model.ProcedureIsDirty(h);
                sTemplate = model.ProcTemplate(h);
                eLocked = model.Locked(h);
                eBoundary = model.BoundaryId(h);
                eSeverity = model.SeverityId(h);
                eRetry = model.RetryId(h);
                eTrace = model.Trace(h);
            });
            // Dirtiness is a "Dirty" suffix on the icon key. Example: "ProcDirty" becomes "Proc"
            // once clean, and "Proc" becomes "ProcDirty" once dirty.
            const vb::String sIcon = vb::ToAnsi(forms::ListView::SmallIcon(oRow));
            vb::String sNewIcon = sIcon;
            if (MXString::StringContains(sIcon, "Dirty")) {
                if (!bDirty) sNewIcon = MXString::StringBefore(sIcon, "Dirty");
            } else if (bDirty) {
                sNewIcon = sIcon + "Dirty";
            }
            // The icon is set only when its key changes.
            if (sNewIcon != sIcon) lvwProcs->SetSmallIcon(oRow, vb::ToQString(sNewIcon));
            // A "(none)" template and a declarations row's Trace show as blank cells.
            const vb::String asColumn[] = {
                sTemplate == "(none)" ? vb::String() : sTemplate,
                DisplayName(goLookupLocked, eLocked),
                Item(goLookupBoundary, eBoundary),
                Item(goLookupSeverity, eSeverity),
                Item(goLookupRetry, eRetry),
                IsDeclarations(oRow) ? vb::String() : DisplayName(goLookupTrace, eTrace),
            };
            // The six values fill sub-items 3 to 8 in order.
            for (int c = 0; c < 6; ++c)
                lvwProcs->SetSubItem(oRow, 3 + c, vb::ToQString(asColumn[c]));
        }
        // The page is rebuilt only on request; the tree follows every time.
        if (bShowSelection) ProcessProcListSelection();
        RefreshProjectTree();
    });
}
