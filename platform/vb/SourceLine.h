#pragma once
// How the language reads one physical line of source text. Every part of the
// system that splits VB code into statements - the development
// environment's model, the template engine, the line-numbering and the
// line helpers - takes these rules from here:
//   - blanks are spaces and tabs;
//   - a statement goes on on the next line when its line, without trailing
//     blanks, ends in an underscore that stands alone or after a blank, and
//     that underscore is not inside a string literal (in a comment it
//     continues the comment);
//   - a comment starts at an apostrophe outside string literals, or with the
//     word Rem where a statement starts;
//   - a line may begin with a line number (digits followed by a blank or the
//     end of the line) and then a label (a name, or digits, followed by a
//     colon that is not part of ":=").

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <array>
#include <string_view>

namespace vb {

// The character tests and blank trimming below are inline: every line of
// code passes through them several times.

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view TrimBlanksLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

inline std::string_view TrimBlanksRight(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    return text.substr(0, n);
}

inline std::string_view TrimBlanks(std::string_view text) {
    return TrimBlanksRight(TrimBlanksLeft(text));
}

namespace detail {
constexpr bool NameChar(unsigned char u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0xC0 || u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C ||
           u == 0x9E || u == 0x9F;
}
inline constexpr std::array<bool, 256> kNameChars = ByteTable<bool>(NameChar);
} // namespace detail

// A character of a name: letters (those of Windows-1252 included), digits
// and the underscore.
inline bool IsNameChar(char c) {
    return detail::kNameChars[static_cast<unsigned char>(c)];
}
// The name `text` starts with; empty when it starts with none.
std::string_view LeadingName(std::string_view text);

// `continuesComment`: the line before ended in a continued comment, so this
// whole line is comment.
bool ContinuesOnNextLine(std::string_view line, bool continuesComment = false);

// The line is, or ends in, a comment (not counting one it continues).
bool HasComment(std::string_view line);

// One physical line as the statement reader takes it.
struct SourceLineReading {
    String code;            // without comment; string literals emptied to ""
    bool comment = false;   // the line is, or ends in, a comment
    bool continues = false; // the statement goes on on the next line
};
// `code` loses the continuation underscore; blanks and colons keep their
// places.
SourceLineReading ReadSourceLine(std::string_view line, bool continuesComment = false);
// The same into `out`, whose storage is used again: for readers of many lines.
void ReadSourceLine(std::string_view line, bool continuesComment, SourceLineReading& out);

// The line number and the label a line begins with.
struct LineLabel {
    std::string_view number; // a line number's digits; empty when none
    std::string_view label;  // a label's name (or digits), without its colon
    std::size_t code = 0;    // where the rest of the line begins
};
LineLabel ReadLineLabel(std::string_view line);

// A label's name: a letter and then letters, digits and underscores, or
// digits only.
bool IsLabelName(std::string_view name);

} // namespace vb
