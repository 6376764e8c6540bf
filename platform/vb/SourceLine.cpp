#include "platform/vb/SourceLine.h"

#include "platform/vb/Strings.h"

namespace vb {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return IsNameChar(c) && !IsDigit(c) && c != '_';
}

bool IsWordAt(std::string_view text, std::string_view word) {
    return StartsWithNoCase(text, word) &&
           (text.size() == word.size() || !IsNameChar(text[word.size()]));
}

// The first double quote, apostrophe or colon at or after `from`; npos when
// there is none. (A character test: find_first_of searches the set once for
// every character.)
std::size_t NextQuoteOrSeparator(std::string_view line, std::size_t from) {
    for (; from < line.size(); ++from) {
        const char c = line[from];
        if (c == '"' || c == '\'' || c == ':') return from;
    }
    return npos;
}

// Reads the code of a line up to its comment: where the comment starts
// (npos when there is none) and whether a string literal is still open at
// the end. `code`, when given, receives the code with literals emptied.
struct CodeWalk {
    std::size_t comment = npos;
    bool openLiteral = false;
};

CodeWalk WalkCode(std::string_view line, String* code) {
    CodeWalk walk;
    std::size_t copied = 0; // the code up to here is in `code`
    auto copyTo = [&](std::size_t to) {
        if (code) code->append(line.substr(copied, to - copied));
        copied = to;
    };
    // A statement starts after a line number and label, and after a colon:
    // there the word Rem starts a comment.
    auto remAt = [&](std::size_t i) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        return IsWordAt(line.substr(i), "Rem") ? i : npos;
    };
    // A line number and label hold no quote or apostrophe, and the label's
    // colon was just looked behind for Rem: the walk starts after them.
    const std::size_t start = ReadLineLabel(line).code;
    std::size_t i = remAt(start);
    if (i == npos) {
        for (i = NextQuoteOrSeparator(line, start); i != npos; i = NextQuoteOrSeparator(line, i)) {
            if (line[i] == '\'') break;
            if (line[i] == ':') {
                const std::size_t rem = remAt(i + 1);
                if (rem != npos) {
                    i = rem;
                    break;
                }
                ++i;
                continue;
            }
            // A literal: its text is left out, its quotes kept; a doubled
            // quote goes on with it.
            copyTo(i + 1);
            std::size_t close = line.find('"', i + 1);
            while (close != npos && close + 1 < line.size() && line[close + 1] == '"')
                close = line.find('"', close + 2);
            if (close == npos) {
                walk.openLiteral = true;
                copied = line.size();
                if (code) *code += '"'; // an open literal ends with the line
                return walk;
            }
            copied = close;
            i = close + 1;
        }
    }
    walk.comment = i;
    copyTo(i == npos ? line.size() : i);
    return walk;
}

// The line, without trailing blanks, ends in an underscore that stands alone
// or after a blank.
bool EndsInUnderscore(std::string_view line) {
    const std::string_view trimmed = TrimBlanksRight(line);
    if (trimmed.empty() || trimmed.back() != '_') return false;
    return trimmed.size() < 2 || IsBlank(trimmed[trimmed.size() - 2]);
}

// Inside a literal that the line leaves open, the underscore is text.
bool Continues(const CodeWalk& walk) {
    return walk.comment != npos || !walk.openLiteral;
}

} // namespace

std::string_view LeadingName(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsNameChar(text[n]))
        ++n;
    return text.substr(0, n);
}

bool ContinuesOnNextLine(std::string_view line, bool continuesComment) {
    if (!EndsInUnderscore(line)) return false;
    return continuesComment || Continues(WalkCode(line, nullptr));
}

bool HasComment(std::string_view line) {
    return WalkCode(line, nullptr).comment != npos;
}

SourceLineReading ReadSourceLine(std::string_view line, bool continuesComment) {
    SourceLineReading out;
    ReadSourceLine(line, continuesComment, out);
    return out;
}

void ReadSourceLine(std::string_view line, bool continuesComment, SourceLineReading& out) {
    out.code.clear();
    if (continuesComment) {
        out.comment = true;
        out.continues = EndsInUnderscore(line);
        return;
    }
    out.code.reserve(line.size());
    const CodeWalk walk = WalkCode(line, &out.code);
    out.comment = walk.comment != npos;
    out.continues = EndsInUnderscore(line) && Continues(walk);
    if (out.continues && !out.comment) out.code.erase(out.code.find_last_of('_'));
}

LineLabel ReadLineLabel(std::string_view line) {
    LineLabel out;
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    std::size_t end = i;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    if (end > i && (end == line.size() || IsBlank(line[end]))) {
        out.number = line.substr(i, end - i);
        while (end < line.size() && IsBlank(line[end]))
            ++end;
        out.code = i = end;
    }
    end = i;
    while (end < line.size() && IsNameChar(line[end]))
        ++end;
    const bool colon =
        end < line.size() && line[end] == ':' && (end + 1 == line.size() || line[end + 1] != '=');
    if (colon && IsLabelName(line.substr(i, end - i))) {
        out.label = line.substr(i, end - i);
        out.code = end + 1;
    }
    return out;
}

bool IsLabelName(std::string_view name) {
    if (name.empty()) return false;
    bool digits = true;
    for (char c : name) {
        if (!IsNameChar(c)) return false;
        digits = digits && IsDigit(c);
    }
    return digits || IsLetter(name[0]);
}

} // namespace vb
