#pragma once
// The language's number conversions, with its rounding and errors.

#include "platform/vb/Error.h"

#include <concepts>
#include <string>

namespace vb {

// The leading number of a text. Blanks, tabs and line feeds are skipped
// anywhere; reading stops at the first character that cannot continue the
// number; "&H" and "&O" start hexadecimal and octal numbers (up to four
// hexadecimal digits read as an Integer, so "&HFFFF" is -1). Always uses
// "." as the decimal point. A number too large for a Double raises error 6.
double Val(const String& text);

// Rounded to the nearest whole number, halves to the even one; error 6 when
// the result does not fit a Long (32 bits) or an Integer (16 bits).
std::int32_t CLng(double value);
std::int16_t CInt(double value);

// Numbers as the language prints them: at most 15 significant digits for a
// Double and 7 for a Single, scientific notation ("1E+15", "1.5E-05") for
// large and small ones, no trailing zeros, "." as the decimal point.
String CStr(double value);
String CStr(float value);
inline String CStr(bool value) {
    return value ? "True" : "False";
}
template <std::integral T> String CStr(T value) {
    return std::to_string(value);
}

} // namespace vb
