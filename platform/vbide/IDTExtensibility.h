#pragma once
// The interface every add-in's connection object implements; the
// environment calls it when it loads and unloads the add-in.

#include "platform/com/Members.h"

namespace vbide {

enum ext_ConnectMode : std::int32_t {
    ext_cm_AfterStartup = 0, // loaded after the environment started
    ext_cm_Startup = 1,      // loaded as the environment starts
    ext_cm_External = 2,     // started by an outside caller
    ext_cm_CommandLine = 3,
};
constexpr const char* ComEnumName(ext_ConnectMode) {
    return "ext_ConnectMode";
}

enum ext_DisconnectMode : std::int32_t {
    ext_dm_HostShutdown = 0,
    ext_dm_UserClosed = 1,
};
constexpr const char* ComEnumName(ext_DisconnectMode) {
    return "ext_DisconnectMode";
}

// VBInst is the environment (ask it for vbide::VBE), AddInInst the add-in's
// entry (vbide::AddIn); `custom` is an empty array.
struct IDTExtensibility : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{4617B726-CF4D-4953-BA17-BDF3AB11D36B}");
    static const com::InterfaceInfo& Info();

    virtual com::HRESULT OnConnection(com::IUnknown* VBInst, ext_ConnectMode ConnectMode,
                                      com::IUnknown* AddInInst, com::Array* custom) = 0;
    virtual com::HRESULT OnDisconnection(ext_DisconnectMode RemoveMode, com::Array* custom) = 0;
    virtual com::HRESULT OnStartupComplete(com::Array* custom) = 0;
    virtual com::HRESULT OnAddInsUpdate(com::Array* custom) = 0;
    virtual com::HRESULT OnBeginShutdown(com::Array* custom) = 0;

protected:
    ~IDTExtensibility() = default;
};

inline const com::InterfaceInfo& IDTExtensibility::Info() {
    static const com::InterfaceInfo info(
        "IDTExtensibility", iid,
        {
            com::Method<&IDTExtensibility::OnConnection>(
                "OnConnection", "ByVal VBInst, ByVal ConnectMode, ByVal AddInInst, custom"),
            com::Method<&IDTExtensibility::OnDisconnection>("OnDisconnection",
                                                            "ByVal RemoveMode, custom"),
            com::Method<&IDTExtensibility::OnStartupComplete>("OnStartupComplete", "custom"),
            com::Method<&IDTExtensibility::OnAddInsUpdate>("OnAddInsUpdate", "custom"),
            com::Method<&IDTExtensibility::OnBeginShutdown>("OnBeginShutdown", "custom"),
        },
        "The connection of an add-in to the development environment.");
    return info;
}

} // namespace vbide
