/*
 * Converts a property value, which holds either a 32-bit number or a text, into whichever of the
 * two forms the caller needs.
 */
#include "engine/EnvironmentCalls.h"

#include "platform/vb/Number.h"

namespace model {

std::int32_t LongValue(const vbide::PropertyValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    return vb::CLng(vb::Val(std::get<vb::String>(value)));
}

vb::String TextValue(const vbide::PropertyValue& value) {
    if (const auto* text = std::get_if<vb::String>(&value)) return *text;
    return vb::CStr(std::get<std::int32_t>(value));
}

} // namespace model
