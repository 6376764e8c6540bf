// The project tree and the two lists, built from the project model's events
// alone: the model answers each enumeration synchronously with events, and
// these handlers add nodes and rows. Also the progress events and the
// template engine's report lines.

#include "addin/FMain.h"
#include "controls/Caption.h"
#include "controls/Scroller.h"
#include "engine/MRizovar.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Date.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CProcSettings.h"
#include "util/MXString.h"
#include "util/ui/CXListView.h"

#include <QLabel>
#include <cmath>

namespace {

const char* const msModule = "FMain";
// Image used when the tree's image list has no image under a requested key.
const char* const kGenericImage = "Generic";

// A value's text in its table; the empty text while there is no table.
vb::String Item(const std::shared_ptr<CXLookup>& table, std::int32_t lValue) {
    return table ? table->LookupItem(lValue) : vb::String();
}

// Like Item, but gives the table's display name; also empty while the table is absent.
vb::String DisplayName(const std::shared_ptr<CXLookup>& table, std::int32_t lValue) {
    return table ? table->LookupDisplayName(lValue) : vb::String();
}

// Keys end in a dot so that parts can be appended: project 7 gives VBProject.7., its folder 3
// gives VBProject.7.3., and component 42 in that folder gives VBProject.7.3.42.
vb::String ProjectKey(std::int32_t hProject) {
    return "VBProject." + vb::CStr(hProject) + ".";
}

} // namespace

// The mode lives in the tree's Tag. Tree building treats any text but List as folder mode, while
// EnumComponentsEOF prunes empty folders only when the mode is Tree.
vb::String FMain::TreeMode() const {
    return vb::ToAnsi(tvwProjects->property("Tag").toString());
}

void FMain::SetTreeMode(const vb::String& sMode) {
    tvwProjects->setProperty("Tag", vb::ToQString(sMode));
}

void FMain::ClearTree() {
    tvwProjects->Clear();
    // The nodes made next are numbered afresh: an old number means nothing.
    mlNodeIndex = 0;
}

// The key is checked against the tree's image list, even for icons that are set on the two lists.
vb::String FMain::ImageKey(const vb::String& sKey) const {
    return tvwProjects->HasImage(vb::ToQString(sKey)) ? sKey : vb::String(kGenericImage);
}

// The three progress events only forward to the form's own progress display, each inside Handler.
void FMain::oIDEHandler_ProgressStart() {
    Handler("oIDEHandler_ProgressStart", [&] { ProgressStart(); });
}

void FMain::oIDEHandler_Progress(std::int16_t Percent, const vb::String& Caption) {
    Handler("oIDEHandler_Progress", [&] { Progress(Percent, Caption); });
}

void FMain::oIDEHandler_ProgressEnd() {
    Handler("oIDEHandler_ProgressEnd", [&] { ProgressEnd(); });
}

void FMain::oIDEHandler_EnumProjectsProc(std::int32_t hProject, const vb::String& sTitle,
                                         std::int32_t nType) {
    Handler("oIDEHandler_EnumProjectsProc", [&] {
        const vb::String sKey = ProjectKey(hProject);
        QTreeWidgetItem* oProject =
            tvwProjects->Add(nullptr, vb::ToQString(sKey), vb::ToQString(sTitle),
                             vb::ToQString(ImageKey(MRizovar::VBProjectTypeName(nType))));
        // List mode sorts the project node and adds nothing else beneath it; components then go
        // directly under the project.
        if (TreeMode() == "List") {
            forms::TreeView::SetSorted(oProject, true);
            return;
        }
        // Unsorted, so that the folders keep the order 1 to 8.
        for (std::int32_t lFolder = 1; lFolder <= 8; ++lFolder) {
            QTreeWidgetItem* oFolder = tvwProjects->Add(
                oProject, vb::ToQString(sKey + vb::CStr(lFolder) + "."),
                vb::ToQString(MRizovar::gasFolderNames[static_cast<std::size_t>(lFolder)]),
                QStringLiteral("Closed Folder"), QStringLiteral("Open Folder"));
            // Each folder sorts its own components. Index 0 of gasFolderNames is not used here.
            forms::TreeView::SetSorted(oFolder, true);
        }
    });
}

void FMain::oIDEHandler_EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent,
                                           const vb::String& sTitle, std::int32_t nType) {
    Handler("oIDEHandler_EnumComponentsProc", [&] {
        vb::String sParent = ProjectKey(hProject);
        // The parent key matches what EnumProjectsProc built. In folder mode, a type whose
        // gaiFolderOfType entry is 3 under project 7 goes to VBProject.7.3.; a type out of range
        // or mapped to 0 goes under VBProject.7. itself.
        if (TreeMode() != "List") {
            // A type without a folder stands under the project itself.
            const std::int16_t iFolder =
                nType >= 1 && nType < static_cast<std::int32_t>(MRizovar::gaiFolderOfType.size())
                    ? MRizovar::gaiFolderOfType[static_cast<std::size_t>(nType)]
                    : 0;
            if (iFolder != 0) sParent += vb::CStr(iFolder) + ".";
        }
        QTreeWidgetItem* oParent = tvwProjects->Find(vb::ToQString(sParent));
        // The parent must already exist, so EnumProjectsProc for the same project has to come
        // first; otherwise error 35601 is raised.
        if (!oParent) vb::Raise(35601, {}, "Element not found");
        QTreeWidgetItem* oNode = tvwProjects->Add(
            oParent, vb::ToQString(sParent + vb::CStr(hComponent) + "."), vb::ToQString(sTitle),
            vb::ToQString(ImageKey(MRizovar::VBComponentTypeName(nType))));
        // The node's tag holds the component handle as text.
        forms::TreeView::SetTag(oNode, vb::ToQString(vb::CStr(hComponent)));
    });
}

// Runs once a project's components are in. In Tree mode it removes folders that got no component,
// then it expands the project. A project that was never added raises 35601.
void FMain::oIDEHandler_EnumComponentsEOF(std::int32_t hProject) {
    Handler("oIDEHandler_EnumComponentsEOF", [&] {
        const vb::String sKey = ProjectKey(hProject);
        QTreeWidgetItem* oProject = tvwProjects->Find(vb::ToQString(sKey));
        if (!oProject) vb::Raise(35601, {}, "Element not found");
        if (TreeMode() == "Tree") {
            for (std::int32_t lFolder = 1; lFolder <= 8; ++lFolder) {
                QTreeWidgetItem* oFolder =
                    tvwProjects->Find(vb::ToQString(sKey + vb::CStr(lFolder) + "."));
                if (oFolder && oFolder->childCount() == 0) tvwProjects->Remove(oFolder);
            }
        }
        oProject->setExpanded(true);
    });
}

// Shared by both enumerations: both lists are hidden and emptied and the surrogate label is
// cleared, whichever list is about to fill. ListEnd later shows only the list that was filled.
void FMain::ListBegin() {
    lblListViewSurrogate->clear();
    lvwMods->hide();
    moModList->ClearRows();
    lvwProcs->hide();
    moProcList->ClearRows();
}

void FMain::oIDEHandler_EnumComponentsExBOF() {
    Handler("oIDEHandler_EnumComponentsExBOF", [&] { ListBegin(); });
}

void FMain::oIDEHandler_EnumProceduresBOF() {
    Handler("oIDEHandler_EnumProceduresBOF", [&] { ListBegin(); });
}

void FMain::oIDEHandler_EnumComponentsExProc(std::int32_t hComponent, std::int32_t nComponentType,
                                             const vb::String& sTitle, std::int32_t lInstancing,
                                             bool bReadOnly, vb::Date dModified,
                                             const vb::String& sFileName) {
    Handler("oIDEHandler_EnumComponentsExProc", [&] {
        const vb::String sType = MRizovar::VBComponentTypeName(nComponentType);
        // A date whose value CLng rounds to 0 leaves the Modified column blank; any other date is
        // formatted year first.
        const vb::String sModified = vb::CLng(dModified.value) == 0
                                         ? vb::String()
                                         : vb::Format(dModified, "yyyy/mm/dd hh:mm:ss");
        QTreeWidgetItem* oRow =
            moModList->AddRow({sTitle, sType, MRizovar::InstancingTypeName(lInstancing),
                               bReadOnly ? "ReadOnly" : "", sModified, sFileName});
        bool bDirty = false;
        // The dirty state comes from a separate call into the model. A dirty component of type T
        // gets icon key TDirty, or Generic when no such image exists.
        ModelCall([&](CIDEHandler& model) { bDirty = model.ComponentIsDirty(hComponent); });
        lvwMods->SetSmallIcon(oRow, vb::ToQString(ImageKey(sType + (bDirty ? "Dirty" : ""))));
        forms::ListView::SetTag(oRow, vb::ToQString(vb::CStr(hComponent)));
    });
}

void FMain::oIDEHandler_EnumProceduresProc(std::int32_t hProcedure, bool bDirty,
                                           const vb::String& sPROCEDURE,
                                           const vb::String& sProcType, std::int32_t nScope,
                                           const CProcSettings& oProcSettings) {
    Handler("oIDEHandler_EnumProceduresProc", [&] {
        // The (declarations) row gets the Declarations icon and an empty Trace column.
        const bool bDeclarations = sPROCEDURE == "(declarations)";
        vb::String sIcon;
        // Property types are matched by prefix, and Sub and Function both count as methods; every
        // other type is an event. This key is not passed through ImageKey.
        if (bDeclarations)
            sIcon = "Declarations";
        else if (MXString::StringStarts(sProcType, "Property "))
            sIcon = "Property";
        else if (sProcType == "Sub" || sProcType == "Function")
            sIcon = "Method";
        else
            sIcon = "Event";
        if (bDirty) sIcon += "Dirty";
        using namespace MRizovar;
        const vb::String sTrace =
            bDeclarations ? vb::String() : DisplayName(goLookupTrace, oProcSettings.eTrace());
        // Columns read from lookup tables come out empty while a table is absent.
        QTreeWidgetItem* oRow = moProcList->AddRow(
            {sPROCEDURE, sProcType, ScopeTypeName(nScope), oProcSettings.sTemplate(),
             DisplayName(goLookupLocked, oProcSettings.eLocked()),
             Item(goLookupBoundary, oProcSettings.eBoundary()),
             Item(goLookupSeverity, oProcSettings.eSeverity()),
             Item(goLookupRetry, oProcSettings.eRetry()), sTrace});
        lvwProcs->SetSmallIcon(oRow, vb::ToQString(sIcon));
        forms::ListView::SetTag(oRow, vb::ToQString(vb::CStr(hProcedure)));
    });
}

// Sorts, shows and paints the list, then makes Item(1) the selected row. The selection is hidden
// while it changes and shown again after; an empty list gets no selection.
void FMain::ListEnd(forms::ListView* lvwList) {
    lvwList->Sort();
    lvwList->SetHideSelection(true);
    lvwList->show();
    // Repaint only: no input may run while the model is at work.
    lvwList->repaint();
    if (lvwList->ItemCount() > 0) {
        if (QTreeWidgetItem* oFocus = lvwList->SelectedItem()) oFocus->setSelected(false);
        lvwList->SetSelectedItem(lvwList->Item(1));
    }
    lvwList->SetHideSelection(false);
}

void FMain::oIDEHandler_EnumComponentsExEOF() {
    Handler("oIDEHandler_EnumComponentsExEOF", [&] { ListEnd(lvwMods); });
}

void FMain::oIDEHandler_EnumProceduresEOF() {
    Handler("oIDEHandler_EnumProceduresEOF", [&] { ListEnd(lvwProcs); });
}

void FMain::oIDEHandler_EnumProceduresError(std::int32_t hComponent,
                                            const vb::String& sErrorContext, std::int32_t lError,
                                            const vb::String& sErrorDesc,
                                            const vb::String& sErrorSource) {
    Handler("oIDEHandler_EnumProceduresError", [&] {
        // Calls ShowErrors, then adds one entry naming the component, the context, the error
        // number, the description and the source. The text adds a remark when the number is 0 and
        // when the source is one particular name.
        ShowErrors();
        vb::String sName;
        ModelCall([&](CIDEHandler& model) { sName = model.ComponentName(hComponent); });
        vb::String sText = "I asked VB Extensibility about this Module [" + sName + "] " +
                           "It threw me the following Error on [" + sErrorContext + "]." + "\r\n";
        sText += "  Number = " + vb::CStr(lError);
        if (lError == 0) sText += " [yes! zero!]";
        sText += "  Decsription = \"" + sErrorDesc + "\"";
        sText += "  Source = \"" + sErrorSource + "\"";
        if (sErrorSource == "CorvaneRizovar") sText += " ...but don't believe it :-)";
        sText += "\r\n";
        sText += "Your Project Code or Components may be in a non-runnable state which VB "
                 "Extensibility is unhappy with\r\n";
        srlErrors->Add(sText);
    });
}

void FMain::oTemplate_ReportError(const vb::String& sError) {
    // Unlike the handlers above, this runs through a Procedure with cvnRetryLine and msContext.
    // Each reported line is appended to the Results pane.
    corvane::Procedure proc(msModule, "oTemplate_ReportError", cvnBoundaryNone, cvnSeverityNormal,
                            cvnRetryLine, msContext.c_str());
    proc.Run([&] { srlResults->Add(sError); });
}
