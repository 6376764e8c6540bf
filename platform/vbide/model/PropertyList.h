/*
 * NamedProperty keeps the name and value it was built with and returns copies of them.
 * PropertyList owns each NamedProperty through a unique_ptr, so a reference that Item returned
 * stays valid while later Add calls grow the vector.
 */
#pragma once
// Fixed lists of named values: a component's or a control's properties.

#include "platform/vbide/VBProject.h"

#include <memory>
#include <vector>

namespace vbide {

class NamedProperty final : public Property {
public:
    NamedProperty(vb::String name, PropertyValue value)
        : name_(std::move(name)), value_(std::move(value)) {}
    vb::String Name() override { return name_; }
    PropertyValue Value() override { return value_; }

private:
    vb::String name_;
    PropertyValue value_;
};

class PropertyList final : public Properties {
public:
    void Add(vb::String name, PropertyValue value);
    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    Property& Item(std::int32_t index) override;
    Property& Item(const vb::String& name) override;

private:
    std::vector<std::unique_ptr<NamedProperty>> items_;
};

} // namespace vbide
