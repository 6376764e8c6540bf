#pragma once
// The names of the enumerations' constants, written once: the type library
// lists them, the log names the values it reports, and the add-in writes
// them into code and reads them back.

#include "runtime/client/Enums.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace corvane {

struct EnumConstant {
    std::string_view name;
    std::int32_t value;
};

std::span<const EnumConstant> BoundaryConstants();
std::span<const EnumConstant> SeverityConstants();
std::span<const EnumConstant> RetryConstants();
std::span<const EnumConstant> APIReturnConstants();

// The name of a value; empty when the enumeration has no such value.
std::string_view ConstantName(std::span<const EnumConstant> constants, std::int32_t value);
// The value whose name, lower-cased, is `lowerCaseName` exactly; 0 for
// any other text.
std::int32_t ConstantValue(std::span<const EnumConstant> constants, std::string_view lowerCaseName);

} // namespace corvane
