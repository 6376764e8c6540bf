#include "platform/vb/Strings.h"

namespace vb {

String LTrim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? String() : String(text.substr(first));
}

String RTrim(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? String() : String(text.substr(0, last + 1));
}

String Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return String(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

char LCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 0x10); // Š Œ Ž
    if (u == 0x9F) return static_cast<char>(0xFF);                               // Ÿ
    return c;
}

namespace {

// LCase of every byte, for texts.
struct LowerTable {
    char lower[256];
    LowerTable() {
        for (int b = 0; b < 256; ++b)
            lower[b] = LCase(static_cast<char>(b));
    }
};

} // namespace

String LCase(std::string_view text) {
    static const LowerTable table;
    String out(text);
    for (char& c : out)
        c = table.lower[static_cast<unsigned char>(c)];
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LCase(a[i]) != LCase(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace vb
