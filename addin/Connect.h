#pragma once
// The add-in object the development environment creates when it loads the
// add-in (ProgID "CorvaneRizovar.Connect"). On connection it adds the item
// "Corvane Rizovar..." to the environment's Add-Ins menu and a toolbar
// "Corvane" with one button; clicking either opens the main window. On
// disconnection it stores where the user left the toolbar and removes what
// it added. While error handling is not ready it does nothing at all.

#include "addin/CommandBarClicks.h"
#include "platform/com/Implements.h"
#include "platform/vbide/IDTExtensibility.h"
#include "platform/vbide/VBE.h"

#include <memory>

class FMain;

// The add-in object's own interface, with its one public member.
struct _Connect : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{43674757-9322-11D3-A80F-0090273E728F}");
    static const com::InterfaceInfo& Info();

    virtual com::HRESULT AddMenus() = 0;

protected:
    ~_Connect() = default;
};

namespace rizovar {
inline constexpr com::GUID kLibId = com::Guid("{5D909CBB-CAE3-11D2-9937-204C4F4F5020}");
inline constexpr com::CLSID kConnectClsid = com::Guid("{5D909CAA-CAE3-11D2-9937-204C4F4F5020}");
inline constexpr const char* kConnectProgId = "CorvaneRizovar.Connect";
} // namespace rizovar

class Connect final : public com::Implements<Connect, _Connect, vbide::IDTExtensibility> {
public:
    Connect();
    ~Connect() override;

    // Removes any menu item and toolbar left from an earlier run, then adds
    // the menu item, the toolbar with its button and the stored placement.
    com::HRESULT AddMenus() override;

    // Modes 0 and 1 add the menus, mode 2 opens the main window at once,
    // mode 3 does nothing more than keep the environment.
    com::HRESULT OnConnection(com::IUnknown* VBInst, vbide::ext_ConnectMode ConnectMode,
                              com::IUnknown* AddInInst, com::Array* custom) override;
    // Stores the toolbar's placement (while error handling is ready),
    // removes what AddMenus added and unloads the main window, whatever
    // happened before.
    com::HRESULT OnDisconnection(vbide::ext_DisconnectMode RemoveMode, com::Array* custom) override;
    com::HRESULT OnStartupComplete(com::Array* custom) override;
    // Has the environment read its registered add-ins again; a call that
    // arrives while that runs is ignored.
    com::HRESULT OnAddInsUpdate(com::Array* custom) override;
    com::HRESULT OnBeginShutdown(com::Array* custom) override;

    // Deletes the environment's toolbar "Corvane" and every Add-Ins item
    // captioned exactly "Corvane Rizovar...", skipping what fails.
    void RemoveMenus();

private:
    void DoAddMenus();
    void Clicked(const char* procedure);
    // Deletes what AddMenus added and what still exists; failures are skipped.
    void DeleteMenus();

    com::Ptr<vbide::VBE> moVBInst;
    std::unique_ptr<FMain> moMain;
    vbide::CommandBarControl* moMenuItem = nullptr;
    vbide::CommandBar* moToolBar = nullptr;
    vbide::CommandBarControl* moToolButton = nullptr;
    CommandBarClicks moButtonEvents;
    CommandBarClicks moMenuEvents;
    bool mbUpdatingAddIns = false;
};
