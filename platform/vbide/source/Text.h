#pragma once
// Small text helpers for VB source: Windows-1252 bytes, names compared the
// way VB compares identifiers (ignoring case).

#include "platform/vb/Error.h"

#include <string_view>

namespace vbide::text {

char Lower(char c);
vb::String Lower(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

std::string_view Trim(std::string_view s);
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
bool IsBlank(char c);

// A character that may appear in a VB identifier (letters of Windows-1252
// included).
bool IsNameChar(char c);

// The leading identifier of `s` (empty when `s` does not start with one).
std::string_view LeadingName(std::string_view s);

// The value of a quoted VB string literal at the start of `s` with doubled
// quotes undone; `rest` receives what follows the closing quote. Returns false
// when `s` does not start with a complete literal.
bool ReadQuoted(std::string_view s, vb::String& value, std::string_view* rest = nullptr);

// `value` as a VB string literal.
vb::String Quote(std::string_view value);

// A decimal integer, optionally signed, at the start of `s` (after blanks).
bool ReadInteger(std::string_view s, long long& value);

} // namespace vbide::text
