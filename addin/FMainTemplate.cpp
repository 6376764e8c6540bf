// Opening and closing template files: the start-up timer, the Open command
// and its dialog, the recent files, Exit; OpenTemplate builds the template
// engine, the value tables and the project model and fills the tree, and
// CloseTemplate lets them all go again.

#include "addin/FMain.h"
#include "addin/FMainModelEvents.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "controls/Scroller.h"
#include "engine/MRizovar.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "platform/vb/Services.h"
#include "platform/vbide/VBE.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/MRules.h"
#include "util/MXFile.h"
#include "util/MXRegistry.h"
#include "util/ui/CXChooseFile.h"
#include "util/ui/CXListView.h"
#include "util/ui/QtMenuItemArray.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace {

const char* const msModule = "FMain";

// Runs one cleanup step and swallows any exception it throws, so the steps after it still run.
template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

// The Part of the key after "VBProject.": the project of a node.
std::int32_t ProjectOf(const QTreeWidgetItem* oNode) {
    // Example: a key "VBProject.7.Form1" gives 7. A key with no dot, or a second part that is not
    // a number, gives 0.
    const QStringList parts = forms::TreeView::Key(oNode).split('.');
    return parts.size() > 1 ? parts[1].toInt() : 0;
}

} // namespace

// Copies the shared pointer first, so the model outlives the call even if oIDEHandler is reset
// during it. With no model, it raises instead of calling.
void FMain::ModelCall(const std::function<void(CIDEHandler&)>& call) {
    const std::shared_ptr<CIDEHandler> model = oIDEHandler;
    if (!model) vb::Raise(91);
    // Counts calls into the model in progress, nested ones included.
    ++miModelCalls;
    // The guard's destructor lowers the count on a normal return and also when the call throws.
    struct Done {
        std::int16_t& calls;
        ~Done() { --calls; }
    } done{miModelCalls};
    call(*model);
}

void FMain::tmrStartUp_Timer() {
    Handler("tmrStartUp_Timer", [&] {
        // The timer fires once: it turns itself off before loading.
        tmrStartUp->setEnabled(false);
        mlNodeIndex = 0;
        mhProject = 0;
        mhComponent = 0;
        mbReadOnly = false;
        CXRecentFiles& recent = MRizovar::goRecentFiles();
        // Starts with the most recent file; with none, it uses Template.dat in the add-in folder.
        vb::String sFile = recent.Count() > 0 ? recent.Item(1) : vb::String();
        if (sFile.empty()) sFile = msAddInFolder + "/Template.dat";
        // An existing file moves to the top of the recent list and opens; otherwise the Open
        // dialog asks for one.
        if (MXFile::FileExists(sFile)) {
            recent.Add(sFile);
            OpenTemplate(sFile);
        } else {
            mnuFileOpenTemplate_Click();
        }
    });
}

void FMain::mnuFileOpenTemplate_Click() {
    Handler("mnuFileOpenTemplate_Click", [&] {
        // Nothing closes the template file under a call into the model.
        if (ModelBusy()) return;
        // Starts in the folder used last; a folder that no longer exists is dropped.
        vb::String sFolder = MXRegistry::GetRegString(mhKey, "Open Template Path", "");
        if (!MXFile::PathExists(sFolder)) sFolder.clear();
        CXChooseFile dialog;
        dialog.Title = "Open Template";
        dialog.hWnd = form_;
        dialog.Filters.push_back("Template Files (*.dat) | *.dat");
        dialog.Directory = sFolder;
        // F1 in it opens the File menu's topic, which tells of the command.
        dialog.HelpContextID = help::HelpContextID(mnuFile);
        // A false result means the dialog was cancelled, and nothing changes.
        if (!dialog.Show(0)) return;
        // Asked only now, so that a cancelled dialog asks nothing.
        if (!DiscardPendingConfirmed()) return;
        form_->repaint();
        // The chosen folder and file are remembered only after pending changes are discarded.
        MXRegistry::SetRegString(mhKey, "Open Template Path", dialog.Directory);
        MRizovar::goRecentFiles().Add(dialog.FileName);
        OpenTemplate(dialog.FileName);
    });
}

void FMain::mnuFileRecent_Click(int Index) {
    Handler("mnuFileRecent_Click", [&] {
        // The menu item's Tag holds the file path.
        const vb::String sFile = moRecentMenu->Tag(Index);
        if (ModelBusy() || !DiscardPendingConfirmed()) return;
        MRizovar::goRecentFiles().Add(sFile);
        OpenTemplate(sFile);
    });
}

void FMain::mnuFileExit_Click() {
    Handler("mnuFileExit_Click", [&] {
        if (ModelBusy() || !DiscardPendingConfirmed()) return;
        form_->hide();
        Unload();
    });
}

// The second step acts only when the first did not reach its end, whether it returned early or
// threw.
void FMain::OpenTemplate(const vb::String& sTemplateFile) {
    corvane::Procedure proc(msModule, "OpenTemplate");
    bool bDone = false;
    proc.Run(
        [&] {
            // Nothing closes the template file under a call into the model.
            if (ModelBusy()) {
                bDone = true;
                return;
            }
            // The failure path flushes events instead of popping them.
            EventPush(11);
            // The old template, model and lists go before the new engine is built.
            CloseTemplate();
            form_->repaint();
            oTemplate = std::make_shared<CTemplate>();
            // Connected before loading, so load errors reach the Results pane. The id is kept so
            // that ReleaseTemplate can disconnect it.
            mlReportErrorId = oTemplate->ReportError.Connect(
                [this](const vb::String& sError) { oTemplate_ReportError(sError); });
            oTemplate->LoadTemplateFile(sTemplateFile);
            form_->setWindowTitle(vb::ToQString("Corvane Rizovar - " + sTemplateFile));
            form_->repaint();
            // A file with load errors stops here with state 2: no tables, no model and no tree.
            if (oTemplate->LoadErrors() != 0) {
                mlTemplateState = 2;
            } else {
                // The tables must exist before any row or page looks values up. The model
                // subscribes to events before it loads projects, so the tree hears everything from
                // the start.
                LoadLookups();
                MRules::GetDefaultTemplates();
                oIDEHandler = std::make_shared<CIDEHandler>();
                moModelEvents = std::make_unique<ModelEvents>(*this);
                oIDEHandler->Subscribe(*moModelEvents);
                ModelCall([&](CIDEHandler& model) {
                    model.LoadProjects(*moVBInst);
                    model.EnumProjects();
                });
                lblTree->Text("Projects");
                oIDEHandler->oTemplate = oTemplate;
                SelectActiveComponent();
                // The Code and Properties tabs are added only here, on success; Results is
                // selected first.
                tabView->Add(1, QStringLiteral("Code"), QStringLiteral("&Code"));
                tabView->Add(1, QStringLiteral("Properties"), QStringLiteral("&Properties"));
                tabView->Select(QStringLiteral("Results"));
                mlTemplateState = 1;
            }
            // Enables the commands to match the new state.
            ManageControls();
            EventPop();
            bDone = true;
        },
        [&] {
            if (bDone) return;
            // A failed open leaves no engine or model behind, and no command
            // enabled that would need them; the Results pane keeps what the
            // engine said.
            Ignoring([&] { ReleaseTemplate(); });
            // ManageControls still runs even if releasing failed.
            Ignoring([&] { ManageControls(); });
            EventFlush();
        });
}

// The node of the component in the environment's active code window, in
// that window's project; else the first project.
void FMain::SelectActiveComponent() {
    vb::String sName, sProjectName, sProjectFile;
    bool bPane = false;
    // Any failure while reading the active code pane leaves bPane false, and the first node is
    // chosen instead.
    Ignoring([&] {
        vbide::CodePane* pane = moVBInst->ActiveCodePane();
        if (!pane) return;
        vbide::VBComponent& component = pane->CodeModule().Parent();
        sName = component.Name();
        vbide::VBProject& project = component.Collection().Parent();
        sProjectName = project.Name();
        sProjectFile = project.FileName();
        bPane = true;
    });
    if (bPane) {
        for (int i = 1; i <= tvwProjects->Count(); ++i) {
            QTreeWidgetItem* oNode = tvwProjects->Item(i);
            // Component nodes only: folders and projects carry no handle.
            if (forms::TreeView::Tag(oNode).isEmpty()) continue;
            if (vb::ToAnsi(oNode->text(0)) != sName) continue;
            // The node's name alone is not enough, because components with the same name can sit
            // in several projects; project name and file must match too.
            const std::int32_t hProject = ProjectOf(oNode);
            bool bSameProject = false;
            ModelCall([&](CIDEHandler& model) {
                bSameProject = model.ProjectName(hProject) == sProjectName &&
                               model.ProjectFileName(hProject) == sProjectFile;
            });
            if (!bSameProject) continue;
            tvwProjects->Select(oNode);
            tvwProjects_NodeClick(oNode);
            return;
        }
    }
    // With no match, the first node is chosen, if there is one.
    if (tvwProjects->Count() > 0) {
        tvwProjects->Select(tvwProjects->Item(1));
        tvwProjects_NodeClick(tvwProjects->Item(1));
    }
}

void FMain::CloseTemplate() {
    corvane::Procedure proc(msModule, "CloseTemplate");
    proc.Run([&] {
        // Unlike ReleaseTemplate alone, which a failed open uses, this also clears the Results
        // pane.
        lblResults->Text("");
        srlResults->Clear();
        ReleaseTemplate();
    });
}

// Returns the form to its state with no template: empty panes and lists, no tree, no model, no
// engine and state 0.
void FMain::ReleaseTemplate() {
    lblCode->Text("");
    txtCode->clear();
    lblProperties->Text("");
    prlProperties->Clear();
    lblList->Text("");
    lvwMods->hide();
    moModList->ClearRows();
    mlNodeIndex = 0;
    mhProject = 0;
    mhComponent = 0;
    lvwProcs->hide();
    moProcList->ClearRows();
    msCurrentList.clear();
    lblTree->Text("");
    ClearTree();
    // Unsubscribes before the model goes.
    if (oIDEHandler && moModelEvents) oIDEHandler->Unsubscribe(*moModelEvents);
    oIDEHandler.reset();
    if (oTemplate) oTemplate->ReportError.Disconnect(mlReportErrorId);
    oTemplate.reset();
    for (int iPanel : {1, 2}) {
        StatusBar1->SetPanelText(iPanel, {});
        StatusBar1->SetPanelTag(iPanel, {});
    }
    // The two tabs exist only after a successful load.
    for (const QString& sKey : {QStringLiteral("Code"), QStringLiteral("Properties")}) {
        // An index of 0 means the tab is absent, so only existing tabs are removed.
        if (tabView->IndexOf(sKey) != 0) tabView->Remove(sKey);
    }
    // Clears the defaults that OpenTemplate's MRules::GetDefaultTemplates call set.
    MRules::gsDefaultModTemplate.clear();
    MRules::gsDefaultProcTemplate.clear();
    mlTemplateState = 0;
}

void FMain::LoadLookups() {
    corvane::Procedure proc(msModule, "LoadLookups");
    proc.Run([&] {
        using namespace MRizovar;
        // Each load builds fresh tables, so no value from an earlier template stays.
        for (auto* table : {&goLookupTrace, &goLookupBoundary, &goLookupSeverity, &goLookupRetry,
                            &goLookupModTemplates, &goLookupProcTemplates, &goLookupLocked})
            *table = std::make_shared<CXLookup>();
        std::int32_t lCount = 0;
        // Each table starts with "(none)" as 0. Names start at index 1, and empty names are
        // skipped. The counter is shared, so procedure template numbers continue after module
        // ones. Example: module names [x, "A", "", "B"] give A=1 and B=2; then procedure names [x,
        // "C"] give C=3.
        const auto fill = [&](CXLookup& table,
                              void (CTemplate::*get)(std::vector<vb::String>&) const) {
            table.Add("(none)", 0);
            std::vector<vb::String> asName;
            ((*oTemplate).*get)(asName);
            for (std::size_t i = 1; i < asName.size(); ++i) {
                if (asName[i].empty()) continue;
                ++lCount;
                table.Add(asName[i], lCount, asName[i]);
            }
        };
        fill(*goLookupModTemplates, &CTemplate::GetModuleTemplates);
        fill(*goLookupProcTemplates, &CTemplate::GetProcTemplates);
        // Fixed tables. In Trace and Locked, True is 2 and False is 1; Locked False matches the
        // unlocked value that FMainProperties checks.
        goLookupBoundary->Add("None", 1);
        goLookupBoundary->Add("VB", 2);
        goLookupBoundary->Add("Firewall", 3);
        goLookupBoundary->Add("ActiveX", 4);
        goLookupSeverity->Add("Cosmetic", 1);
        goLookupSeverity->Add("Normal", 2);
        goLookupSeverity->Add("Fatal", 3);
        goLookupRetry->Add("Line", 1);
        goLookupRetry->Add("Procedure", 2);
        goLookupRetry->Add("None", 3);
        goLookupTrace->Add("True", 2, "Trace");
        goLookupTrace->Add("False", 1);
        goLookupLocked->Add("True", 2, "Locked");
        goLookupLocked->Add("False", 1);
    });
}
