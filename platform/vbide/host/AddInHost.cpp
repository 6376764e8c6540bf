/*
 * Connects registered add-ins to the environment and keeps each connected one paired with its live
 * object in connected_. The constructor makes this host the loader of the environment's add-in
 * list, and the destructor removes it again. StartUp connects the add-ins marked to load at start,
 * then sends OnStartupComplete to those that connected. Load and Unload go through Connect and
 * Disconnect, then send OnAddInsUpdate to the other connected add-ins.
 */
#include "platform/vbide/host/AddInHost.h"

#include "platform/com/Activation.h"

#include <algorithm>

namespace vbide {

namespace {

com::Ptr<IDTExtensibility> CreateByProgId(const vb::String& progId) {
    return com::CreateInstance<IDTExtensibility>(progId);
}

} // namespace

AddInHost::AddInHost(Environment& vbe, Reporter report, Factory factory)
    : vbe_(vbe), report_(std::move(report)),
      factory_(factory ? std::move(factory) : Factory(CreateByProgId)) {
    vbe_.AddInsList().SetLoader(this);
}

AddInHost::~AddInHost() {
    vbe_.AddInsList().SetLoader(nullptr);
}

void AddInHost::Report(const ListedAddIn& addIn, const char* what, const vb::Error& e) {
    if (report_)
        report_("The add-in '" + addIn.Registration().description + "' " + what + ": " +
                e.err().Description + " (error " + std::to_string(e.number()) + ", " +
                e.err().Source + ")");
}

void AddInHost::StartUp() {
    vbe_.Addins().Update();
    std::vector<ListedAddIn*> started;
    for (auto& entry : vbe_.AddInsList().Items()) {
        if (!entry->Registration().loadAtStartup) continue;
        try {
            Connect(*entry, ext_cm_Startup);
            // Only add-ins whose OnConnection succeeded are listed for OnStartupComplete; one that
            // threw was already reported by Connect.
            started.push_back(entry.get());
        } catch (const vb::Error&) {
            // Reported by Connect; the host goes on without it.
        }
    }
    for (ListedAddIn* entry : started) {
        // An entry that is no longer in connected_ by this point gets no OnStartupComplete.
        auto it = std::find_if(connected_.begin(), connected_.end(),
                               [&](const Connected& c) { return c.entry == entry; });
        if (it == connected_.end()) continue;
        com::Ptr<IDTExtensibility> object = it->object;
        com::Array custom;
        try {
            com::Check(object->OnStartupComplete(&custom));
        } catch (const vb::Error& e) {
            Report(*entry, "failed after the start", e);
        }
    }
}

void AddInHost::ShutDown() {
    // Walks a copy, since a callback may unload add-ins through the loader and so erase entries
    // from connected_.
    for (auto connected : std::vector<Connected>(connected_)) {
        com::Array custom;
        try {
            com::Check(connected.object->OnBeginShutdown(&custom));
        } catch (const vb::Error& e) {
            Report(*connected.entry, "failed while the host was ending", e);
        }
    }
    // Each Disconnect erases its entry, so add-ins are unloaded from the last connected to the
    // first until the list is empty.
    while (!connected_.empty())
        Disconnect(*connected_.back().entry, ext_dm_HostShutdown);
}

void AddInHost::Load(ListedAddIn& addIn) {
    Connect(addIn, ext_cm_AfterStartup);
    TellAddInsUpdate(&addIn);
}

void AddInHost::Unload(ListedAddIn& addIn) {
    Disconnect(addIn, ext_dm_UserClosed);
    TellAddInsUpdate(nullptr);
}

void AddInHost::Connect(ListedAddIn& addIn, ext_ConnectMode mode) {
    try {
        com::Ptr<IDTExtensibility> object = factory_(addIn.Registration().progId);
        // A null object becomes error 429 and takes the same report-and-rethrow path as a failed
        // OnConnection.
        if (!object) vb::Raise(429, "VBIDE", "The add-in has no connection object");
        com::Array custom;
        com::Check(object->OnConnection(static_cast<VBE*>(&vbe_), mode, static_cast<AddIn*>(&addIn),
                                        &custom));
        connected_.push_back({&addIn, std::move(object)});
        addIn.SetConnected(true);
    } catch (const vb::Error& e) {
        Report(addIn, "could not be loaded", e);
        com::CoFreeUnusedLibraries();
        throw;
    }
}

void AddInHost::Disconnect(ListedAddIn& addIn, ext_DisconnectMode mode) {
    auto it = std::find_if(connected_.begin(), connected_.end(),
                           [&](const Connected& c) { return c.entry == &addIn; });
    if (it == connected_.end()) return;
    // The entry leaves connected_ before OnDisconnection is called, so a callback reaching back
    // into the host finds it gone, and a second Disconnect returns at once.
    com::Ptr<IDTExtensibility> object = std::move(it->object);
    connected_.erase(it);
    addIn.SetConnected(false);
    com::Array custom;
    try {
        com::Check(object->OnDisconnection(mode, &custom));
    } catch (const vb::Error& e) {
        Report(addIn, "failed while being unloaded", e);
    }
    // Releasing the object first lets CoFreeUnusedLibraries unload its library when nothing else
    // uses it.
    object.reset();
    com::CoFreeUnusedLibraries();
}

void AddInHost::TellAddInsUpdate(const ListedAddIn* except) {
    for (auto connected : std::vector<Connected>(connected_)) {
        if (connected.entry == except) continue;
        com::Array custom;
        try {
            com::Check(connected.object->OnAddInsUpdate(&custom));
        } catch (const vb::Error& e) {
            Report(*connected.entry, "failed to take the change of add-ins", e);
        }
    }
}

} // namespace vbide
