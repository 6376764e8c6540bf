/*
 * Helpers for VB string literals and decimal integers. ReadQuoted and Quote are inverses: Quote
 * doubles each quote inside the value, and ReadQuoted undoes the doubling. ReadInteger reads a
 * leading signed number and ignores what follows it.
 */
#include "platform/vbide/source/Text.h"

namespace vbide::text {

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
    // No closing quote was found. `value` still holds what was read so far.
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
    s = TrimBlanksLeft(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Stops before the value can overflow: a result stays at or below 10,000,000,000,009.
        // Reading stops at the first non-digit, so "12ab" gives 12.
        if (v > 1'000'000'000'000LL) return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

} // namespace vbide::text
