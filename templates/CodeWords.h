#pragma once
// The words of one statement's code, as the readers of declarations take
// them apart: blank-separated, keywords in any case.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"

#include <string_view>

namespace codetext {

// The word `text` starts with, after its blanks, and the rest after it.
inline std::string_view NextWord(std::string_view& text) {
    text = vb::TrimBlanksLeft(text);
    std::size_t n = 0;
    while (n < text.size() && !vb::IsBlank(text[n]))
        ++n;
    const std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

inline bool IsWord(std::string_view word, std::string_view keyword) {
    return vb::EqualsNoCase(vb::LeadingName(word), keyword) && word.size() == keyword.size();
}

// A statement's first word after its label and scope word; `rest` is left
// after it.
inline std::string_view KeyWord(std::string_view code, std::string_view& rest) {
    rest = code.substr(vb::ReadLineLabel(code).code);
    std::string_view word = NextWord(rest);
    if (IsWord(word, "Public") || IsWord(word, "Private") || IsWord(word, "Global") ||
        IsWord(word, "Friend"))
        word = NextWord(rest);
    return word;
}

} // namespace codetext
