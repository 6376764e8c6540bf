#pragma once
// The language's own string functions on Windows-1252 bytes, in one place
// for the whole system. Trim, LTrim and RTrim remove spaces only (never
// tabs); LCase lowers A-Z and the capitals of code page 1252 as the ANSI
// code page does; names compare without regard to case by that folding.

#include "platform/vb/Error.h"

#include <array>
#include <string_view>

namespace vb {

// What a text saved as UTF-8 may begin with: never a character of a
// Windows-1252 text, so such a file was saved in another encoding.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

String LTrim(std::string_view text);
String RTrim(std::string_view text);
String Trim(std::string_view text);

namespace detail {

// f(b) for every byte b, worked out when compiling: for character tests
// that every line of code goes through many times.
template <class T, class F> constexpr std::array<T, 256> ByteTable(F f) {
    std::array<T, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = f(static_cast<unsigned char>(b));
    return table;
}

constexpr char FoldCase(unsigned char u) {
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 0x10); // Š Œ Ž
    if (u == 0x9F) return static_cast<char>(0xFF);                               // Ÿ
    return static_cast<char>(u);
}

inline constexpr std::array<char, 256> kLowerCase = ByteTable<char>(FoldCase);

} // namespace detail

inline char LCase(char c) {
    return detail::kLowerCase[static_cast<unsigned char>(c)];
}
String LCase(std::string_view text);

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LCase(a[i]) != LCase(b[i])) return false;
    return true;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace vb
