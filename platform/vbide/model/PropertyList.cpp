/*
 * Keeps properties in the order they were added and looks them up as a collection does: by 1-based
 * index, raising error 9 outside 1..Count, or by name ignoring case, where the first match wins,
 * raising error 5.
 */
#include "platform/vbide/model/PropertyList.h"

#include "platform/vbide/source/Text.h"

namespace vbide {

void PropertyList::Add(vb::String name, PropertyValue value) {
    items_.push_back(std::make_unique<NamedProperty>(std::move(name), std::move(value)));
}

Property& PropertyList::Item(std::int32_t index) {
    if (index < 1 || index > Count()) vb::Raise(9, "VBIDE");
    return *items_[index - 1];
}

Property& PropertyList::Item(const vb::String& name) {
    for (auto& item : items_)
        if (text::EqualsNoCase(item->Name(), name)) return *item;
    vb::Raise(5, "VBIDE", "No property '" + name + "'");
}

} // namespace vbide
