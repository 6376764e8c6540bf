#pragma once
// The hidden `Attribute` lines of VB source files:
//     Attribute VB_Name = "Form1"                      (module attribute)
//     Attribute Caption.VB_Description = "The text"    (member attribute)
//     Attribute Value.VB_VarUserMemId = 0              (variable attribute)

#include "platform/vb/Error.h"

#include <optional>
#include <string_view>

namespace vbide {

struct AttributeLine {
    std::string_view member; // empty for a module attribute
    std::string_view key;    // "VB_Description", "VB_ProcData.VB_Invoke_Property", ...
    std::string_view value;  // the text after "=", trimmed
};

// Recognises an attribute line; every attribute key starts with "VB_".
std::optional<AttributeLine> ParseAttributeLine(std::string_view line);

// The value of a quoted attribute (`"text"` with doubled quotes), or the raw
// text when it is not quoted.
vb::String AttributeText(std::string_view value);

// A numeric attribute; `fallback` when the value is not a number.
long long AttributeNumber(std::string_view value, long long fallback = 0);

// Formats a member attribute line as the development environment writes it.
vb::String FormatMemberAttribute(std::string_view member, std::string_view key,
                                 std::string_view value);

} // namespace vbide
