#include "platform/vbide/source/SourceText.h"

#include <algorithm>

namespace vbide {

std::string_view LineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::None:
        break;
    }
    return {};
}

namespace {

// Finds the line breaks of a text from left to right. The next CR and the
// next LF are each looked for at once (memchr) and kept until passed, so a
// text costs one pass over it whatever its line ends.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view s) : s_(s), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}

    // Position of the next line break at or after `from`, and its kind; the
    // text's length and None when there is none.
    size_t Next(size_t from, LineEnd& end) {
        if (cr_ < from) cr_ = Find('\r', from);
        if (lf_ < from) lf_ = Find('\n', from);
        const size_t at = std::min(cr_, lf_);
        if (at == s_.size()) {
            end = LineEnd::None;
        } else if (at == lf_) {
            end = LineEnd::Lf;
        } else {
            end = at + 1 < s_.size() && s_[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
        }
        return at;
    }

private:
    size_t Find(char c, size_t from) const { return std::min(s_.find(c, from), s_.size()); }

    std::string_view s_;
    size_t cr_, lf_;
};

} // namespace

SourceText SourceText::Split(std::string_view bytes) {
    SourceText text;
    // Room for every line at once: a large module is not copied as the list grows.
    text.lines.reserve(std::max(std::count(bytes.begin(), bytes.end(), '\n'),
                                std::count(bytes.begin(), bytes.end(), '\r')) +
                       1);
    size_t counts[4] = {};
    size_t pos = 0;
    BreakFinder breaks(bytes);
    while (pos < bytes.size()) {
        LineEnd end;
        size_t brk = breaks.Next(pos, end);
        text.lines.push_back({vb::String(bytes.substr(pos, brk - pos)), end, false});
        ++counts[static_cast<int>(end)];
        pos = brk + LineEndBytes(end).size();
    }
    text.endsWithLineEnd = !text.lines.empty() && text.lines.back().end != LineEnd::None;
    LineEnd best = LineEnd::CrLf;
    for (LineEnd e : {LineEnd::Lf, LineEnd::Cr})
        if (counts[static_cast<int>(e)] > counts[static_cast<int>(best)]) best = e;
    text.newLineEnd = best;
    return text;
}

vb::String SourceText::Join() const {
    size_t size = 0;
    for (const auto& line : lines)
        size += line.text.size() + 2;
    vb::String out;
    out.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        out += line.text;
        bool last = i + 1 == lines.size();
        if (last && !endsWithLineEnd) break;
        // A line that was the file's unterminated last line gets the file's
        // usual line end once something follows it.
        out += LineEndBytes(line.end == LineEnd::None ? newLineEnd : line.end);
    }
    return out;
}

std::vector<vb::String> SplitCodeText(std::string_view text) {
    std::vector<vb::String> out;
    size_t pos = 0;
    BreakFinder breaks(text);
    for (;;) {
        LineEnd end;
        size_t brk = breaks.Next(pos, end);
        out.emplace_back(text.substr(pos, brk - pos));
        if (end == LineEnd::None) break;
        pos = brk + LineEndBytes(end).size();
    }
    return out;
}

} // namespace vbide
