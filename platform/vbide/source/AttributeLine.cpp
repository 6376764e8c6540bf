/*
 * Parses and builds attribute lines as string_views into the caller's text, so a parsed
 * AttributeLine stays valid only while that text lives.
 */
#include "platform/vbide/source/AttributeLine.h"

#include "platform/vbide/source/Text.h"

namespace vbide {

std::optional<AttributeLine> ParseAttributeLine(std::string_view line) {
    using namespace text;
    std::string_view s = TrimBlanksLeft(line);
    constexpr std::string_view keyword = "Attribute";
    // The keyword must be followed by a blank, so "Attributes x" and a bare "Attribute" are
    // rejected.
    if (!StartsWithNoCase(s, keyword) || s.size() == keyword.size() || !IsBlank(s[keyword.size()]))
        return std::nullopt;
    s = TrimBlanksLeft(s.substr(keyword.size()));
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view target = TrimBlanksRight(s.substr(0, eq));
    AttributeLine out;
    out.value = TrimBlanks(s.substr(eq + 1));
    size_t dot = target.find('.');
    // The split is made at the first dot only when "VB_" follows it:
    // "Value.VB_ProcData.VB_Invoke_Property" gives member "Value" and key
    // "VB_ProcData.VB_Invoke_Property".
    if (dot != std::string_view::npos && StartsWithNoCase(target.substr(dot + 1), "VB_")) {
        out.member = target.substr(0, dot);
        out.key = target.substr(dot + 1);
        if (out.member.empty() || LeadingName(out.member).size() != out.member.size())
            return std::nullopt;
    } else {
        out.key = target;
    }
    // The key must start with "VB_" and may contain only name characters and dots.
    if (!StartsWithNoCase(out.key, "VB_")) return std::nullopt;
    for (char c : out.key)
        if (!IsNameChar(c) && c != '.') return std::nullopt;
    return out;
}

vb::String AttributeText(std::string_view value) {
    vb::String text;
    if (text::ReadQuoted(value, text)) return text;
    return vb::String(value);
}

long long AttributeNumber(std::string_view value, long long fallback) {
    long long n;
    return text::ReadInteger(value, n) ? n : fallback;
}

// The value goes in as given, so callers quote text: ("Caption", "VB_Description", "\"Hi\"") gives
// Attribute Caption.VB_Description = "Hi".
vb::String FormatMemberAttribute(std::string_view member, std::string_view key,
                                 std::string_view value) {
    vb::String out = "Attribute ";
    out += member;
    out += '.';
    out += key;
    out += " = ";
    out += value;
    return out;
}

} // namespace vbide
