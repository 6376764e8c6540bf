/*
 * Implements the language's reading of numbers from text and its number conversions. Val drops
 * blanks, tabs and line feeds, then reads either an &H/&O number through radixValue or the longest
 * decimal prefix through decimalValue, which rebuilds that prefix as a string for std::from_chars.
 * CLng and CInt share roundChecked. Both floating CStr overloads share printed and differ only in
 * significant digits.
 */
#include "platform/vb/Number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vb {

namespace {

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0' < base;
    const char lower = static_cast<char>(c | 0x20);
    return base == 16 && lower >= 'a' && lower <= 'f';
}

// "&H…" or "&O…": read as an Integer when it fits 16 bits, else as a Long.
double radixValue(const String& text, int base) {
    std::uint64_t value = 0;
    for (char c : text) {
        if (!isDigit(c, base)) break;
        value = value * base + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        // Reading stops at the first non-digit, and a value above 32 bits raises error 6, e.g.
        // "&H100000000".
        if (value > 0xFFFFFFFFu) Raise(6);
    }
    // Up to 0xFFFF the bits are taken as an Integer, so &HFFFF gives -1 and &H8000 gives -32768;
    // above that they are a Long, so &H10000 gives 65536 and &HFFFFFFFF gives -1.
    if (value <= 0xFFFF) return static_cast<std::int16_t>(value);
    return static_cast<std::int32_t>(value);
}

// The longest prefix that is a decimal number: sign, digits, point,
// digits, and an exponent ("E" or "D") only when digits follow it.
double decimalValue(const String& text) {
    std::string number;
    size_t i = 0;
    auto takeDigits = [&] {
        while (i < text.size() && isDigit(text[i], 10))
            number += text[i++];
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    takeDigits();
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        takeDigits();
    }
    bool negativeExponent = false;
    // A "D" exponent becomes "e" for from_chars, so "1.5D3" reads as 1500, while "12E" or "12E+"
    // keep only "12".
    if (i < text.size() && ((text[i] | 0x20) == 'e' || (text[i] | 0x20) == 'd')) {
        size_t j = i + 1;
        const bool minus = j < text.size() && text[j] == '-';
        if (minus || (j < text.size() && text[j] == '+')) ++j;
        if (j < text.size() && isDigit(text[j], 10)) {
            negativeExponent = minus;
            number += minus ? "e-" : "e";
            i = j;
            takeDigits();
        }
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Overflow raises error 6 only without a negative exponent: "1E400" and "-1E400" raise, but
    // "1E-400" reads as 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) Raise(6);
        return 0; // too small to tell from 0
    }
    // Text with no digits, such as "-" or "abc", fails to parse and reads as 0.
    return result.ec == std::errc() ? value : 0;
}

template <typename Int> Int roundChecked(double value) {
    const double rounded = std::nearbyint(value); // the default rounding: halves to even
    // The range test is negated so that NaN, which fails every comparison, also raises error 6;
    // CInt(2.5) is 2, and CInt(32767.5) rounds to 32768 and raises.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        Raise(6);
    return static_cast<Int>(rounded);
}

String printed(double value, int precision) {
    if (value == 0) return "0"; // also for -0
    char buffer[40];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    String text(buffer, error == std::errc() ? end : buffer);
    const size_t e = text.find('e');
    // to_chars writes "1e+15"; the language prints "1E+15".
    if (e != String::npos) text[e] = 'E';
    return text;
}

} // namespace

double Val(const String& text) {
    String compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!isSkipped(c)) compact += c;
    // Blanks are removed before this test, so "& H1F" is read as hexadecimal, and "&" followed by
    // anything but H or O gives 0.
    if (compact.size() >= 2 && compact[0] == '&') {
        const char kind = static_cast<char>(compact[1] | 0x20);
        if (kind == 'h') return radixValue(compact.substr(2), 16);
        if (kind == 'o') return radixValue(compact.substr(2), 8);
        return 0;
    }
    return decimalValue(compact);
}

std::int32_t CLng(double value) {
    return roundChecked<std::int32_t>(value);
}
std::int16_t CInt(double value) {
    return roundChecked<std::int16_t>(value);
}

String CStr(double value) {
    return printed(value, 15);
}
String CStr(float value) {
    // The float is widened to double but printed with 7 digits, so 0.1f prints "0.1" rather than
    // its longer double expansion.
    return printed(value, 7);
}

} // namespace vb
