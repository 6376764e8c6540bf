/*
 * Implements the add-in object the environment connects to. OnConnection keeps the environment and
 * creates the main window, then either adds the menu item and toolbar or shows the window
 * directly; clicks on either control, through CommandBarClicks, open that window. RemoveMenus
 * finds controls by name and caption, so it also clears leftovers, while DeleteMenus deletes only
 * the remembered pointers. The entry points do nothing while MStartUp::gbErrorHandlingReady is
 * false, and MStartUp::goConnect points at this object from connection to disconnection.
 */
#include "addin/Connect.h"

#include "addin/ButtonFace.h"
#include "addin/FMain.h"
#include "addin/MStartUp.h"
#include "addin/ToolBarPlacement.h"
#include "runtime/client/ErrorBlock.h"

#include <vector>

namespace {

const char* const msModule = "Connect";
const char* const msContext = "";
const char* const msCaption = "Corvane Rizovar...";
const char* const msToolBar = "Corvane";
const char* const msAddInsMenu = "Add-Ins";

template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

// The environment's calls into the add-in object: a public entry of a COM
// component.
corvane::Procedure ConnectionEvent(const char* procedure) {
    // Entry events use the ActiveX boundary and no retry, unlike the click handlers, which use the
    // VB boundary with line retry.
    return corvane::Procedure(msModule, procedure, cvnBoundaryActiveX, cvnSeverityNormal,
                              cvnRetryNone, msContext);
}

} // namespace

const com::InterfaceInfo& _Connect::Info() {
    static const com::InterfaceInfo info(
        "_Connect", iid,
        {com::Method<&_Connect::AddMenus>("AddMenus")
             .Help("Adds the add-in's menu item and toolbar to the development environment")},
        "The Corvane Rizovar add-in.");
    return info;
}

Connect::Connect()
    : moButtonEvents([this] { Clicked("moButtonEvents_Click"); }),
      moMenuEvents([this] { Clicked("moMenuEvents_Click"); }) {}

Connect::~Connect() {
    // Clears the global only if it still names this object, so a newer connection stays
    // registered.
    if (MStartUp::goConnect == this) MStartUp::goConnect = nullptr;
}

com::HRESULT Connect::AddMenus() {
    return Guard([&] { DoAddMenus(); });
}

void Connect::DoAddMenus() {
    corvane::Procedure proc(msModule, "AddMenus", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            msContext);
    proc.Run([&] {
        if (!moVBInst) vb::Raise(91);
        // Clearing first means that calling AddMenus twice leaves one menu item and one toolbar,
        // not two.
        RemoveMenus();
        vbide::CommandBars& bars = moVBInst->CommandBars();

        moMenuItem = &bars.Item(msAddInsMenu).Controls().Add(vbide::msoControlButton);
        moMenuItem->SetCaption(msCaption);
        moMenuEvents.Connect(moVBInst->Events().CommandBarEvents(*moMenuItem));

        moToolBar = &bars.Add(msToolBar, vbide::msoBarTop);
        moToolBar->SetProtection(vbide::msoBarNoCustomize);
        moToolButton = &moToolBar->Controls().Add(vbide::msoControlButton);
        moToolButton->SetTooltipText(msCaption);
        moButtonEvents.Connect(moVBInst->Events().CommandBarEvents(*moToolButton));

        // The face is set directly: the user's clipboard is never touched.
        const vb::String face = ButtonFace();
        moMenuItem->SetPicture(face);
        moToolButton->SetPicture(face);

        ToolBarPlacement::Restore(*moToolBar);
    });
}

void Connect::RemoveMenus() {
    if (!moVBInst) return;
    vbide::CommandBars& bars = moVBInst->CommandBars();
    Ignoring([&] {
        vbide::CommandBar& bar = bars.Item(msToolBar);
        bar.Delete();
        // Pointers and the click connection are dropped only when the deleted bar is the one this
        // object added; a leftover bar with the same name is just deleted.
        if (&bar == moToolBar) {
            moButtonEvents.Disconnect();
            moToolBar = nullptr;
            moToolButton = nullptr;
        }
    });
    // Deleting changes the collection: walk what it held first.
    std::vector<vbide::CommandBarControl*> items;
    Ignoring([&] {
        vbide::CommandBarControls& controls = bars.Item(msAddInsMenu).Controls();
        // Indexes run from 1 to Count; with three items, for example, 1, 2 and 3 are collected
        // before any deletion shifts them.
        for (std::int32_t i = 1, n = controls.Count(); i <= n; ++i)
            items.push_back(&controls.Item(i));
    });
    for (vbide::CommandBarControl* item : items) {
        Ignoring([&] {
            if (item->Caption() != msCaption) return;
            item->Delete();
            if (item == moMenuItem) {
                moMenuEvents.Disconnect();
                moMenuItem = nullptr;
            }
        });
    }
}

void Connect::DeleteMenus() {
    // Each click source is disconnected before its control is deleted, and std::exchange clears
    // the pointer first, so a failing Delete still leaves it null.
    moMenuEvents.Disconnect();
    if (vbide::CommandBarControl* item = std::exchange(moMenuItem, nullptr))
        Ignoring([item] { item->Delete(); });
    moButtonEvents.Disconnect();
    if (vbide::CommandBarControl* button = std::exchange(moToolButton, nullptr))
        Ignoring([button] { button->Delete(); });
    if (vbide::CommandBar* bar = std::exchange(moToolBar, nullptr))
        Ignoring([bar] { bar->Delete(); });
}

com::HRESULT Connect::OnConnection(com::IUnknown* VBInst, vbide::ext_ConnectMode ConnectMode,
                                   com::IUnknown*, com::Array*) {
    return Guard([&] {
        if (!MStartUp::gbErrorHandlingReady) return;
        corvane::Procedure proc = ConnectionEvent("IDTExtensibility_OnConnection");
        proc.Run([&] {
            if (!moVBInst) {
                moVBInst = com::Ptr<com::IUnknown>(VBInst).As<vbide::VBE>();
                // Raises error 13 when the object passed in is not the environment's interface.
                if (!moVBInst) vb::Raise(13);
            }
            // The environment and the main window are kept from a first connection; a repeated
            // connection reuses them.
            if (!moMain) moMain = std::make_unique<FMain>();
            MStartUp::goConnect = this;
            switch (ConnectMode) {
            case vbide::ext_cm_AfterStartup:
            case vbide::ext_cm_Startup:
                DoAddMenus();
                break;
            case vbide::ext_cm_External:
                moMain->Display(moVBInst.get(), this);
                break;
            default:
                break;
            }
        });
    });
}

com::HRESULT Connect::OnDisconnection(vbide::ext_DisconnectMode, com::Array*) {
    return Guard([&] {
        // release runs whatever happened: as the procedure's cleanup step when handling is ready,
        // or directly when it is not.
        const auto release = [&] {
            DeleteMenus();
            moMain.reset();
            if (MStartUp::goConnect == this) MStartUp::goConnect = nullptr;
        };
        if (!MStartUp::gbErrorHandlingReady) {
            release();
            return;
        }
        corvane::Procedure proc = ConnectionEvent("IDTExtensibility_OnDisconnection");
        proc.Run(
            [&] {
                // Only saving the placement runs inside the error block; a failure there is
                // reported and release still runs.
                if (moToolBar) ToolBarPlacement::Save(*moToolBar);
            },
            release);
    });
}

com::HRESULT Connect::OnStartupComplete(com::Array*) {
    return com::S_OK;
}

com::HRESULT Connect::OnAddInsUpdate(com::Array*) {
    return Guard([&] {
        // A call arriving while an earlier one is still inside Update returns at once; the flag is
        // reset in the cleanup step even when Update fails.
        if (!MStartUp::gbErrorHandlingReady || mbUpdatingAddIns) return;
        mbUpdatingAddIns = true;
        corvane::Procedure proc = ConnectionEvent("IDTExtensibility_OnAddInsUpdate");
        proc.Run(
            [&] {
                if (!moVBInst) vb::Raise(91);
                moVBInst->Addins().Update();
            },
            [&] { mbUpdatingAddIns = false; });
    });
}

com::HRESULT Connect::OnBeginShutdown(com::Array*) {
    return com::S_OK;
}

void Connect::Clicked(const char* procedure) {
    if (!MStartUp::gbErrorHandlingReady) return;
    corvane::Procedure proc(msModule, procedure, cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine,
                            msContext);
    proc.Run([&] {
        // The main window exists only once OnConnection has created it; before that, a click does
        // nothing.
        if (moMain) moMain->Display(moVBInst.get(), this);
    });
}
