// The main window's state and lifecycle: showing it, loading it, and the two
// ways it closes (by the user, who may be asked about pending settings, and
// by the add-in's own code, which asks nothing).

#include "addin/FMain.h"

#include "addin/FMainModelEvents.h"
#include "addin/MStartUp.h"
#include "controls/PropertyList.h"
#include "controls/Scroller.h"
#include "engine/MRizovar.h"
#include "engine/Resources.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/App.h"
#include "platform/vb/Services.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"
#include "util/ui/CXListView.h"
#include "util/ui/CXSplit.h"
#include "util/ui/MXForm.h"
#include "util/ui/MXHTMLHelp.h"
#include "util/ui/QtMenuItemArray.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

const char* const msModule = "FMain";
const char* const msCaption = "Corvane Rizovar";

// How a window is unloaded: by the user from its close box, or by code.
constexpr int vbFormControlMenu = 0;
// Only vbFormCode skips the pending-settings question in Form_QueryUnload.
constexpr int vbFormCode = 1;

struct Column {
    const char* sHeading;
    std::int32_t lWidth;
};
// Column headings and widths, in twips, for the module and procedure lists; setUpList in Form_Load
// adds them in this order.
const Column kModColumns[] = {{"Name", 1500},     {"Type", 1500},     {"Instancing", 1500},
                              {"ReadOnly", 1500}, {"Modified", 2000}, {"FileName", 4000}};
const Column kProcColumns[] = {{"Procedure", 2000}, {"Type", 1000},   {"Scope", 1000},
                               {"Template", 1000},  {"Locked", 1000}, {"Boundary", 1000},
                               {"Severity", 1000},  {"Retry", 800},   {"Trace", 800}};
// Tip ids of the property grid; each holds string resource 200 + id.
constexpr std::int32_t kTipIds[] = {1, 2, 3, 11, 12, 13, 14, 15, 16};

template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

// The add-in folder is taken from the application path at construction; the window itself is
// created only on the first Display.
FMain::FMain() : msAddInFolder(vb::App().Path) {}

FMain::~FMain() {
    Unload();
}

void FMain::Display(vbide::VBE* VBInst, Connect* oConnect) {
    corvane::Procedure proc(msModule, "Display");
    proc.Run([&] {
        // The window is loaded again whenever form_ is null or moVBInst has been cleared, as
        // Form_Unload and Unload do.
        if (!moVBInst || !form_) {
            moVBInst = VBInst;
            poConnect = oConnect;
            Form_Load();
            // When error handling is not ready after loading, Display returns without showing the
            // window.
            if (!MStartUp::gbErrorHandlingReady) return;
            mlTemplateState = 0;
            ManageControls();
            SetTreeMode("Tree");
            tmrStartUp->setEnabled(true);
        }
        EventFlush();
        // displaying_ counts nested modal shows. The Shown guard decrements it however ShowModal
        // ends, and DestroyWindow defers deletion while the count is above zero.
        ++displaying_;
        struct Shown {
            int& depth;
            ~Shown() { --depth; }
        } shown{displaying_};
        if (form_) form_->ShowModal();
    });
}

void FMain::Unload() {
    // With no window, only the environment pointer is dropped; otherwise unloading is by code, so
    // no question is asked.
    if (!form_) {
        moVBInst = nullptr;
        return;
    }
    Form_QueryUnload(vbFormCode);
    Form_Unload();
    DestroyWindow(false);
}

void FMain::DestroyWindow(bool bLater) {
    forms::Form* form = form_;
    // form_ is cleared before hiding, so eventFilter ignores the events the hide produces.
    form_ = nullptr;
    tmrStartUp.reset();
    form->hide();
    // Deletion is deferred when asked for or while a ShowModal is still on the stack, since
    // deleting the window inside its own modal loop or event would remove it from under running
    // code.
    if (bLater || displaying_ > 0)
        form->deleteLater();
    else
        delete form;
}

// Each step is its own fatal-severity procedure under Form_Load's name, so a failing step is
// reported and the next one still runs.
void FMain::LoadStep(const std::function<void()>& step) {
    corvane::Procedure proc(msModule, "Form_Load", cvnBoundaryVB, cvnSeverityFatal, cvnRetryLine,
                            msContext.c_str());
    proc.Run(step);
}

void FMain::Form_Load() {
    form_ = new forms::Form(QStringLiteral("FMain"));
    form_->setWindowTitle(QString::fromLatin1(msCaption));
    help::SetHelpContextID(form_, 1000);
    form_->SetClosableByButtonsOnly(true); // the close box asks Form_QueryUnload first
    form_->SetLaysOutItself(true);         // Form_Resize places every control
    form_->installEventFilter(this);
    CreateControls();
    tmrStartUp = vb::services().createTimer();
    tmrStartUp->setInterval(100);
    tmrStartUp->setHandler([this] { tmrStartUp_Timer(); });

    // Each step stands on its own: one that fails is reported and leaves its
    // defaults in place, and the later steps still run.
    LoadStep([&] {
        const vb::String sKey = vb::String(MXRegistry::kRizovarKey) + "FMain";
        mhKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, sKey, win::KEY_ALL_ACCESS);
        const std::pair<win::HKEY*, const char*> subKeys[] = {{&mhKeyRecentFiles, "Recent Files"},
                                                              {&mhKeySplit1, "Split1"},
                                                              {&mhKeySplit2, "Split2"},
                                                              {&mhKeySplit3, "Split3"},
                                                              {&mhKeyModList, "ModList"},
                                                              {&mhKeyProcList, "ProcList"}};
        // Each subkey opens in a separate step, so a failure opening one subkey does not stop the
        // others.
        for (const auto& [phKey, sSubKey] : subKeys) {
            LoadStep([&, phKey = phKey, sSubKey = sSubKey] {
                *phKey = MXRegistry::OpenRegKey(mhKey, sSubKey, win::KEY_ALL_ACCESS);
            });
        }
    });
    LoadStep([&] {
        moRecentMenu = std::make_unique<QtMenuItemArray>(mnuFile, mnuFileRecent0, form_);
        // Recent files are loaded only when their key opened.
        if (mhKeyRecentFiles != 0)
            MRizovar::goRecentFiles().Initialize(*moRecentMenu, mhKeyRecentFiles);
        for (int i = 1; i <= 9; ++i) {
            QAction* item = nullptr;
            // Menu slots 1 to 9 that do not exist are skipped; each existing slot calls
            // mnuFileRecent_Click with its index.
            Ignoring([&] { item = moRecentMenu->Item(i); });
            if (item)
                connect(item, &QAction::triggered, this, [this, i] { mnuFileRecent_Click(i); });
        }
    });
    // Help windows are owned by this form until Form_QueryUnload clears the owner.
    LoadStep([&] { MXHTMLHelp::ghWndOwner = form_; });
    // A font the controls refuse keeps the design font.
    LoadStep([&] { ApplyFonts(); });
    LoadStep([&] { ToolbarLayout(); });
    LoadStep([&] { InitialLayout(); });
    // Shared setup for both lists: the registry node is set before ListView and Layout, so the
    // stored layout is read from it.
    const auto setUpList = [&](std::unique_ptr<CXListView>& list, win::HKEY hKey,
                               forms::ListView* control, const char* sLayout, auto& columns) {
        list = std::make_unique<CXListView>();
        list->hRegNode = hKey;
        list->ListView(control);
        // Without its key the list keeps the default widths.
        if (hKey != 0) list->Layout(sLayout);
        for (const Column& column : columns)
            list->AddHeading(column.sHeading, column.lWidth);
    };
    LoadStep([&] { setUpList(moModList, mhKeyModList, lvwMods, "ModList", kModColumns); });
    LoadStep([&] { setUpList(moProcList, mhKeyProcList, lvwProcs, "ProcList", kProcColumns); });
    LoadStep([&] {
        // Loads tip texts 201, 202, 203 and 211 to 216 into the property grid.
        for (const std::int32_t lTipId : kTipIds)
            prlProperties->Tip(lTipId, LoadResString(200 + lTipId));
    });
}

bool FMain::Form_QueryUnload(int UnloadMode) {
    bool Cancel = false;
    Handler("Form_QueryUnload", [&] {
        // Closing by code skips both the busy check and the question; a close in any other mode
        // can be cancelled.
        if (UnloadMode != vbFormCode) {
            // Nothing closes the template file under a call into the model.
            if (ModelBusy() || !DiscardPendingConfirmed()) {
                // A close the user took back changes nothing at all.
                Cancel = true;
                return;
            }
        }
        // Positions are saved only once the close is certain: for the window and for its three
        // splitters.
        MXForm::SavePosition(form_, mhKey, true);
        MXForm::SavePosition(picSplit1, mhKeySplit1, true);
        MXForm::SavePosition(picSplit2, mhKeySplit2, true);
        MXForm::SavePosition(picSplit3, mhKeySplit3, true);
        MXHTMLHelp::ghWndOwner = nullptr;
    });
    return Cancel;
}

void FMain::Form_Unload() {
    corvane::Procedure proc(msModule, "Form_Unload", cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine,
                            msContext.c_str());
    proc.Run(
        [&] {
            proc.Unit([&] { CloseTemplate(); });
            proc.Unit([&] {
                using namespace MRizovar;
                for (auto* table :
                     {&goLookupTrace, &goLookupBoundary, &goLookupSeverity, &goLookupRetry,
                      &goLookupModTemplates, &goLookupProcTemplates, &goLookupLocked})
                    table->reset();
            });
            moVBInst = nullptr;
        },
        [&] {
            // The window's keys go with it; the next load opens them again.
            for (win::HKEY* phKey : {&mhKeyRecentFiles, &mhKeySplit1, &mhKeySplit2, &mhKeySplit3,
                                     &mhKeyModList, &mhKeyProcList, &mhKey}) {
                // Zeroing each handle keeps a second unload from closing it again.
                if (*phKey != 0) MXRegistry::CloseRegKey(*phKey);
                *phKey = 0;
            }
        });
}

bool FMain::DiscardPendingConfirmed() {
    // With no model loaded nothing can be pending, so the close goes ahead.
    if (!oIDEHandler) return true;
    bool bDirty = false;
    ModelCall([&](CIDEHandler& model) { bDirty = model.GroupIsDirty(); });
    if (!bDirty) return true;
    // OK discards the pending properties and lets the close go on; Cancel keeps the window open.
    return vb::services().messageBox("Discard Pending Properties?", vb::vbOKCancel | vb::vbQuestion,
                                     msCaption) == vb::vbOK;
}

bool FMain::eventFilter(QObject* watched, QEvent* event) {
    // A window on its way out hears nothing more.
    if (!form_) return QObject::eventFilter(watched, event);
    if (watched == form_) {
        switch (event->type()) {
        case QEvent::Close:
            // The close box: the user may take the close back.
            event->ignore();
            // Form_QueryUnload returns true for a cancelled close; only an accepted close unloads
            // and destroys the window.
            if (!Form_QueryUnload(vbFormControlMenu)) {
                Form_Unload();
                DestroyWindow(true); // inside the window's own event
            }
            return true;
        case QEvent::Resize:
            // Resize events still go on to default handling after Form_Resize lays out the
            // controls.
            Form_Resize();
            break;
        default:
            break;
        }
    } else if (watched == picClient && event->type() == QEvent::MouseMove) {
        Form_MouseMove();
    } else if (qobject_cast<QLabel*>(watched) && watched->parent() == fraErrors && // lblErrors(i)
               event->type() == QEvent::MouseButtonPress) {
        // Any label placed directly on fraErrors counts as one of the lblErrors labels.
        lblErrors_MouseDown();
    } else if (watched->objectName() == QLatin1String("txtScroller") &&
               watched->parent() == srlErrors) {
        // Focus on the scroller's inner text box is treated as focus on srlErrors itself.
        if (event->type() == QEvent::FocusIn) srlErrors_GotFocus();
        if (event->type() == QEvent::FocusOut) srlErrors_LostFocus();
    }
    // Every watched event goes on to default handling, except the close event, which is consumed
    // above.
    return QObject::eventFilter(watched, event);
}
