#pragma once
// The language's own string functions on Windows-1252 bytes, in one place
// for the whole system. Trim, LTrim and RTrim remove spaces only (never
// tabs); LCase lowers A-Z and the capitals of code page 1252 as the ANSI
// code page does; names compare without regard to case by that folding.

#include "platform/vb/Error.h"

#include <string_view>

namespace vb {

String LTrim(std::string_view text);
String RTrim(std::string_view text);
String Trim(std::string_view text);

char LCase(char c);
String LCase(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace vb
