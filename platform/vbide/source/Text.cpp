#include "platform/vbide/source/Text.h"

namespace vbide::text {

char Lower(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    // Windows-1252 capitals: the Latin-1 block and the four in the 0x80 row.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

vb::String Lower(std::string_view s) {
    vb::String out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string_view Trim(std::string_view s) {
    return TrimRight(TrimLeft(s));
}

bool IsNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0xC0 || u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C ||
           u == 0x9E || u == 0x9F;
}

std::string_view LeadingName(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && IsNameChar(s[n]))
        ++n;
    return s.substr(0, n);
}

bool ReadQuoted(std::string_view s, vb::String& value, std::string_view* rest) {
    if (s.empty() || s[0] != '"') return false;
    value.clear();
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] != '"') {
            value += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '"') {
            value += '"';
            ++i;
        } else {
            if (rest) *rest = s.substr(i + 1);
            return true;
        }
    }
    return false;
}

vb::String Quote(std::string_view value) {
    vb::String out = "\"";
    for (char c : value) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

bool ReadInteger(std::string_view s, long long& value) {
    s = TrimLeft(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        if (v > 1'000'000'000'000LL) return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

} // namespace vbide::text
