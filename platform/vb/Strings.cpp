/*
 * Builds new Strings from views: trimming spaces off either end, and lowering case byte by byte
 * through the header's case-folding table.
 */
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
    // The length runs from the first to the last non-space, so "  ab " gives first 2, last 3 and
    // keeps "ab".
    return String(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

String LCase(std::string_view text) {
    String out(text);
    for (char& c : out)
        c = LCase(c);
    return out;
}

} // namespace vb
