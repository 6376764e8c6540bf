#pragma once
// Loads and unloads the registered add-ins: creates each add-in's connection
// object by its ProgID and connects it to the environment (connect mode 1
// while the host starts, 0 when loaded later), disconnects it when it is
// unloaded or the host ends. An add-in that fails is reported and left
// unloaded; it never stops the host or the other add-ins.

#include "platform/vbide/IDTExtensibility.h"
#include "platform/vbide/model/Environment.h"

#include <functional>
#include <vector>

namespace vbide {

class AddInHost final : public AddInLoader {
public:
    using Factory = std::function<com::Ptr<IDTExtensibility>(const vb::String& progId)>;
    using Reporter = std::function<void(const vb::String& message)>;

    // Without a factory, add-ins are created through COM by their ProgID.
    AddInHost(Environment& vbe, Reporter report, Factory factory = {});
    ~AddInHost() override;

    // Lists the registered add-ins and loads those marked to load at start,
    // then tells them that the start is complete.
    void StartUp();
    // Tells every loaded add-in that the host is ending, then unloads each.
    void ShutDown();

    // Through AddIn::SetConnect; a failure is reported and raised.
    void Load(ListedAddIn& addIn) override;
    void Unload(ListedAddIn& addIn) override;

private:
    struct Connected {
        ListedAddIn* entry;
        com::Ptr<IDTExtensibility> object;
    };

    void Connect(ListedAddIn& addIn, ext_ConnectMode mode);
    void Disconnect(ListedAddIn& addIn, ext_DisconnectMode mode);
    // Every loaded add-in but `except` hears that the list of loaded add-ins changed.
    void TellAddInsUpdate(const ListedAddIn* except);
    void Report(const ListedAddIn& addIn, const char* what, const vb::Error& e);

    Environment& vbe_;
    Reporter report_;
    Factory factory_;
    std::vector<Connected> connected_;
};

} // namespace vbide
