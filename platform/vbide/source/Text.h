#pragma once
// Small text helpers for VB source files: Windows-1252 bytes, names compared
// the way VB compares identifiers (ignoring case), quoted literals and
// numbers.

#include "platform/vb/Error.h"
#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"

#include <string_view>

namespace vbide::text {

// The language's own rules, from the one place that keeps them.
using vb::EqualsNoCase;
using vb::IsBlank;
using vb::IsNameChar;
using vb::LeadingName;
using vb::StartsWithNoCase;
using vb::TrimBlanks;
using vb::TrimBlanksLeft;
using vb::TrimBlanksRight;

// The value of a quoted VB string literal at the start of `s` with doubled
// quotes undone; `rest` receives what follows the closing quote. Returns false
// when `s` does not start with a complete literal.
bool ReadQuoted(std::string_view s, vb::String& value, std::string_view* rest = nullptr);

// `value` as a VB string literal.
vb::String Quote(std::string_view value);

// A decimal integer, optionally signed, at the start of `s` (after blanks).
bool ReadInteger(std::string_view s, long long& value);

} // namespace vbide::text
