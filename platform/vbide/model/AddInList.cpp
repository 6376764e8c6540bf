/*
 * Keeps the add-in list's state without loading anything itself. SetConnect passes the request to
 * the list's loader, and the loader is expected to report the outcome through SetConnected. Item
 * looks entries up by a 1-based index or by progId, ignoring case. Update adds new registrations
 * from the reader.
 */
#include "platform/vbide/model/AddInList.h"

#include "platform/vbide/source/Text.h"

namespace vbide {

void ListedAddIn::SetConnect(bool value) {
    if (value == connected_) return;
    AddInLoader* loader = list_.Loader();
    // Without a loader the request raises error 5 rather than being ignored silently.
    if (!loader) vb::Raise(5, "VBIDE", "Add-ins cannot be loaded here");
    if (value)
        loader->Load(*this);
    else
        loader->Unload(*this);
}

Addins& ListedAddIn::Collection() {
    return list_;
}

AddIn& AddInList::Item(std::int32_t index) {
    if (index < 1 || index > Count()) vb::Raise(9, "VBIDE");
    return *items_[index - 1];
}

AddIn& AddInList::Item(const vb::String& progId) {
    for (auto& item : items_)
        if (text::EqualsNoCase(item->Registration().progId, progId)) return *item;
    vb::Raise(5, "VBIDE", "No add-in '" + progId + "' is registered");
}

void AddInList::Update() {
    if (!reader_) return;
    // Entries already listed are skipped, and so is a progId repeated within one read, since the
    // first copy is already in items_ by then; nothing is ever removed.
    for (auto& registration : reader_()) {
        bool known = false;
        for (auto& item : items_)
            known = known || text::EqualsNoCase(item->Registration().progId, registration.progId);
        if (!known) items_.push_back(std::make_unique<ListedAddIn>(*this, std::move(registration)));
    }
}

} // namespace vbide
