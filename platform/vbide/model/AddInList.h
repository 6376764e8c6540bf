#pragma once
// The add-ins the environment knows: what is registered, and which are
// loaded. Loading and unloading is the host's job (it creates the add-in
// through COM and connects it); this list only keeps the state.

#include "platform/vbide/AddIns.h"
#include "platform/vbide/EnvironmentObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace vbide {

// One add-in as the registration lists it.
struct AddInRegistration {
    vb::String progId;
    vb::String description; // the friendly name when there is one
    bool loadAtStartup = false;
};

class AddInList;

class ListedAddIn final : public EnvironmentObject<AddIn> {
public:
    ListedAddIn(AddInList& list, AddInRegistration registration)
        : list_(list), registration_(std::move(registration)) {}

    vb::String ProgId() override { return registration_.progId; }
    vb::String Description() override { return registration_.description; }
    bool Connect() override { return connected_; }
    void SetConnect(bool value) override;
    Addins& Collection() override;

    const AddInRegistration& Registration() const { return registration_; }
    // Set by the host once the add-in is loaded or unloaded.
    void SetConnected(bool value) { connected_ = value; }

private:
    AddInList& list_;
    AddInRegistration registration_;
    bool connected_ = false;
};

// What loads and unloads add-ins: the host.
class AddInLoader {
public:
    virtual ~AddInLoader() = default;
    // Loads and connects the add-in; raises on failure.
    virtual void Load(ListedAddIn& addIn) = 0;
    virtual void Unload(ListedAddIn& addIn) = 0;
};

class AddInList final : public Addins {
public:
    using Reader = std::function<std::vector<AddInRegistration>()>;

    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    AddIn& Item(std::int32_t index) override;
    AddIn& Item(const vb::String& progId) override;
    void Update() override;

    void SetReader(Reader reader) { reader_ = std::move(reader); }
    void SetLoader(AddInLoader* loader) { loader_ = loader; }
    AddInLoader* Loader() const { return loader_; }
    const std::vector<std::unique_ptr<ListedAddIn>>& Items() const { return items_; }

private:
    Reader reader_;
    AddInLoader* loader_ = nullptr;
    std::vector<std::unique_ptr<ListedAddIn>> items_;
};

} // namespace vbide
