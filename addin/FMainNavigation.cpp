// Navigation between the tree and the lists: a click on a project or folder
// lists its components, a click on a component loads it and lists its
// procedures; the selection around a rebuild of the tree; the list handlers
// (sorting, double click, every change of the selection); and the "Dirty"
// icons after settings changed.

#include "addin/FMain.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "engine/MRizovar.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/MRules.h"
#include "util/MXString.h"

#include <QPlainTextEdit>

namespace {

const char* const msModule = "FMain";

// A handle kept as text in a key part or a Tag: its leading number, 0 when
// there is none.
std::int32_t Handle(const vb::String& sText) {
    // An empty part gives 0 without calling Val. The padding in SplitKey relies on this for keys
    // with missing parts.
    return sText.empty() ? 0 : static_cast<std::int32_t>(vb::Val(sText));
}

std::int32_t Handle(const QString& sText) {
    return Handle(vb::ToAnsi(sText));
}

vb::String Objects(int lCount) {
    // For example, 3 gives "3 Object(s)".
    return vb::CStr(lCount) + " Object(s)";
}

} // namespace

void FMain::SplitKey(const QTreeWidgetItem* Node, std::int32_t& hProject, std::int32_t& lFolder,
                     std::int32_t& hComponent) const {
    MXString::TokenList asPart;
    // Parts 0 and 1 are ignored. Padding to five parts means indexes 2 to 4 always exist, and
    // missing parts read as 0. Example: in Tree mode "x.y.7.3.15" gives project 7, folder 3,
    // component 15. In List mode "x.y.7.15" gives project 7, folder 0, component 15.
    MXString::StringTokenize(vb::ToAnsi(forms::TreeView::Key(Node)), asPart, ".", false);
    asPart.resize(std::max<std::size_t>(asPart.size(), 5));
    hProject = Handle(asPart[2]);
    if (TreeMode() == "List") {
        lFolder = 0;
        hComponent = Handle(asPart[3]);
    } else {
        lFolder = Handle(asPart[3]);
        hComponent = Handle(asPart[4]);
    }
}

void FMain::tvwProjects_NodeClick(QTreeWidgetItem* Node) {
    Bracketed(
        "tvwProjects_NodeClick",
        [&] {
            QTreeWidgetItem* oSelected = tvwProjects->SelectedItem();
            // Clicking the node that was last processed again does nothing, because mlNodeIndex
            // holds that node's index. The index is updated only at the end of a completed click.
            if (!Node || tvwProjects->Index(oSelected) == mlNodeIndex) return;
            tvwProjects->setEnabled(false);
            std::int32_t lFolder = 0;
            SplitKey(Node, mhProject, lFolder, mhComponent);
            ModelCall([&](CIDEHandler& model) {
                // A component counts as read-only only when the model reports it so and the rules
                // say to skip read-only components.
                mbReadOnly = model.ComponentReadOnly(mhComponent) && MRules::gbSkipReadOnly;
            });
            // Both panes are cleared before loading, so no content from the previous component
            // remains.
            lblProperties->Text("");
            lblCode->Text("");
            prlProperties->Clear();
            txtCode->clear();
            if (mhComponent != 0) {
                vb::String sFile, sFolder;
                ModelCall([&](CIDEHandler& model) {
                    model.LoadComponent(mhComponent);
                    model.EnumProcedures(mhComponent);
                    sFile = model.ComponentFileName(mhComponent);
                    sFolder = model.ComponentFolderName(mhComponent);
                });
                // The count is read after EnumProcedures has run, so it reflects this component's
                // procedures.
                StatusBar1->SetPanelText(1, vb::ToQString(Objects(lvwProcs->ItemCount())));
                ShowPanel2Path(sFile);
                lblList->Text("Procedures of " + sFolder + " '" + vb::ToAnsi(Node->text(0)) + "'");
                msCurrentList = "Procs";
                ProcessProcListSelection();
            } else {
                vb::String sFile, sProject;
                ModelCall([&](CIDEHandler& model) {
                    model.EnumComponentsEx(mhProject, lFolder);
                    sFile = model.ProjectFileName(mhProject);
                    sProject = model.ProjectName(mhProject);
                });
                StatusBar1->SetPanelText(1, vb::ToQString(Objects(lvwMods->ItemCount())));
                ShowPanel2Path(sFile);
                // Folder 0 means the whole project, so the label names modules; otherwise the
                // node's own text names the folder.
                if (lFolder == 0)
                    lblList->Text("Modules of Project '" + sProject + "'");
                else
                    lblList->Text(vb::ToAnsi(Node->text(0)) + " of Project '" + sProject + "'");
                msCurrentList = "Mods";
            }
            tvwProjects->setEnabled(true);
            tvwProjects->setFocus();
            mlNodeIndex = tvwProjects->Index(tvwProjects->SelectedItem());
        },
        // The tree was disabled above: it never stays so.
        [&] { tvwProjects->setEnabled(true); });
}

void FMain::SelectedNode(std::int32_t& hProject, std::int32_t& hComponent) {
    corvane::Procedure proc(msModule, "SelectedNode");
    proc.Run([&] {
        // Both handles are zeroed first, so having no selected node gives 0 and 0.
        hProject = 0;
        hComponent = 0;
        if (const QTreeWidgetItem* oNode = tvwProjects->SelectedItem()) {
            std::int32_t lFolder = 0;
            SplitKey(oNode, hProject, lFolder, hComponent);
        }
    });
}

void FMain::SelectNode(std::int32_t hProject, std::int32_t hComponent) {
    corvane::Procedure proc(msModule, "SelectNode");
    proc.Run([&] {
        // When both handles are below 1 there is nothing to look for, and the selection is left
        // unchanged.
        if (hProject < 1 && hComponent < 1) return;
        for (int i = 1; i <= tvwProjects->Count(); ++i) {
            QTreeWidgetItem* oNode = tvwProjects->Item(i);
            std::int32_t hNodeProject = 0, lFolder = 0, hNodeComponent = 0;
            SplitKey(oNode, hNodeProject, lFolder, hNodeComponent);
            // A component handle alone identifies its node. Without one, only the project's own
            // node matches: no component and folder 0. Example: project 4, component 0 finds the
            // node keyed with 4 that has no folder and no component.
            const bool bMatch =
                hComponent >= 1 ? hNodeComponent == hComponent
                                : hNodeComponent == 0 && hNodeProject == hProject && lFolder == 0;
            if (!bMatch) continue;
            tvwProjects->Select(oNode);
            // The node click is called directly, so the lists and panes load as they would for a
            // user's click. The search stops at the first match.
            tvwProjects_NodeClick(oNode);
            return;
        }
    });
}

void FMain::lvwMods_DblClick() {
    Handler("lvwMods_DblClick", [&] {
        if (lvwMods->ItemCount() == 0 || !lvwMods->SelectedItem()) return;
        const std::int32_t h = Handle(forms::ListView::Tag(lvwMods->SelectedItem()));
        if (h == 0) return;
        for (int i = 1; i <= tvwProjects->Count(); ++i) {
            if (Handle(forms::TreeView::Tag(tvwProjects->Item(i))) == h) {
                // Because h is at least 1, SelectNode matches on the component alone, and
                // mhProject does not affect the match.
                SelectNode(mhProject, h);
                return;
            }
        }
    });
}

void FMain::SortByColumn(forms::ListView* lvwList, int Index) {
    // SortKey is 0-based and Index is 1-based. Clicking column 2 twice gives key 1 in order 0,
    // then in order 1. Clicking a different column restarts at order 0.
    if (lvwList->SortKey() == Index - 1) {
        lvwList->SetSortOrder(lvwList->SortOrder() == 0 ? 1 : 0);
    } else {
        lvwList->SetSortKey(Index - 1);
        lvwList->SetSortOrder(0);
    }
}

void FMain::lvwMods_ColumnClick(int Index) {
    Bracketed("lvwMods_ColumnClick", [&] { SortByColumn(lvwMods, Index); });
}

void FMain::lvwProcs_ColumnClick(int Index) {
    Bracketed("lvwProcs_ColumnClick", [&] { SortByColumn(lvwProcs, Index); });
}

// Every change of a list's selection by the user, by mouse or by any key,
// refreshes the status text and, for the procedure list, the property page.
// Changes made inside a bracketed command are the window's own: that
// command refreshes what it changed.
void FMain::lvwMods_SelectionChanged() {
    if (miEventDepth > 0) return;
    Bracketed("lvwMods_SelectionChanged", [&] { ProcessModListSelection(); });
}

void FMain::lvwProcs_SelectionChanged() {
    if (miEventDepth > 0) return;
    Bracketed("lvwProcs_SelectionChanged", [&] { ProcessProcListSelection(); });
}

void FMain::ProcessModListSelection() {
    corvane::Procedure proc(msModule, "ProcessModListSelection");
    proc.Run([&] {
        // The count is kept in mlSelectedCount for other code. For example, 0 selected rows shows
        // the total, and 3 shows "3 Object(s) Selected".
        mlSelectedCount = static_cast<std::int32_t>(lvwMods->selectedItems().size());
        vb::String sText;
        if (mlSelectedCount == 0)
            sText = Objects(lvwMods->ItemCount());
        else if (mlSelectedCount == 1)
            sText = "1 Object(s) Selected";
        else
            sText = vb::CStr(mlSelectedCount) + " Object(s) Selected";
        StatusBar1->SetPanelText(1, vb::ToQString(sText));
    });
}

bool FMain::ListSelectionExists() {
    bool bExists = false;
    corvane::Procedure proc(msModule, "ListSelectionExists");
    proc.Run([&] {
        forms::ListView* lvwList = msCurrentList == "Mods"    ? lvwMods
                                   : msCurrentList == "Procs" ? lvwProcs
                                                              : nullptr;
        if (!lvwList) return;
        // The loop stops at the first selected row. When the current list is neither "Mods" nor
        // "Procs", the result is false.
        for (int i = 1; i <= lvwList->ItemCount() && !bExists; ++i)
            bExists = lvwList->Item(i)->isSelected();
    });
    return bExists;
}

void FMain::RefreshProjectTree() {
    corvane::Procedure proc(msModule, "RefreshProjectTree");
    proc.Run([&] {
        for (int i = 1; i <= tvwProjects->Count(); ++i) {
            QTreeWidgetItem* oNode = tvwProjects->Item(i);
            const std::int32_t h = Handle(forms::TreeView::Tag(oNode));
            // Nodes whose Tag holds no handle are skipped and keep their image.
            if (h == 0) continue;
            vb::String sType;
            bool bDirty = false;
            ModelCall([&](CIDEHandler& model) {
                sType = MRizovar::VBComponentTypeName(Handle(model.ComponentType(h)));
                bDirty = model.ComponentIsDirty(h);
            });
            // The image key is the type name, plus "Dirty" when the component has unsaved changes.
            tvwProjects->SetImage(oNode, vb::ToQString(ImageKey(sType + (bDirty ? "Dirty" : ""))));
        }
    });
}

void FMain::RefreshModList(bool bSelectedOnly) {
    corvane::Procedure proc(msModule, "RefreshModList");
    proc.Run([&] {
        for (int i = 1; i <= lvwMods->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = lvwMods->Item(i);
            if (bSelectedOnly && !oRow->isSelected()) continue;
            const std::int32_t h = Handle(forms::ListView::Tag(oRow));
            // Rows without a positive handle are left as they are.
            if (h <= 0) continue;
            bool bDirty = false;
            ModelCall([&](CIDEHandler& model) { bDirty = model.ComponentIsDirty(h); });
            const vb::String sIcon = vb::ToAnsi(forms::ListView::SmallIcon(oRow));
            const bool bMarked = MXString::StringContains(sIcon, "Dirty");
            // The icon changes only when its marking differs from the component's state. Adding
            // the mark goes through ImageKey; removing it keeps the text before "Dirty", so
            // "abcDirty" becomes "abc".
            if (!bMarked && bDirty)
                lvwMods->SetSmallIcon(oRow, vb::ToQString(ImageKey(sIcon + "Dirty")));
            else if (bMarked && !bDirty)
                lvwMods->SetSmallIcon(oRow, vb::ToQString(MXString::StringBefore(sIcon, "Dirty")));
        }
        // The whole tree is refreshed even when bSelectedOnly is set, so the tree's icons match
        // the list.
        RefreshProjectTree();
    });
}

void FMain::RefreshCurrentList(bool bSelectedOnly) {
    corvane::Procedure proc(msModule, "RefreshCurrentList");
    proc.Run([&] {
        // Any value other than "Procs", including an empty one, refreshes the module list.
        if (msCurrentList == "Procs")
            RefreshProcList(bSelectedOnly, true);
        else
            RefreshModList(bSelectedOnly);
    });
}
