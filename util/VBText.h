#pragma once
// The language's own small text functions (Trim, LTrim, RTrim, LCase) on
// Windows-1252 byte strings. Only the space character is trimmed; LCase
// lowers A-Z and the Windows-1252 capitals as the ANSI code page does.

#include "platform/vb/Error.h"

namespace text {

vb::String LTrim(const vb::String& sText);
vb::String RTrim(const vb::String& sText);
vb::String Trim(const vb::String& sText);
vb::String LCase(const vb::String& sText);

} // namespace text
