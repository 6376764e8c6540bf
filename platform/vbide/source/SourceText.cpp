#include "platform/vbide/source/SourceText.h"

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

// Position of the next line break at or after `from`, and its kind.
size_t FindBreak(std::string_view s, size_t from, LineEnd& end) {
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\n') {
            end = LineEnd::Lf;
            return i;
        }
        if (s[i] == '\r') {
            end = (i + 1 < s.size() && s[i + 1] == '\n') ? LineEnd::CrLf : LineEnd::Cr;
            return i;
        }
    }
    end = LineEnd::None;
    return s.size();
}

} // namespace

SourceText SourceText::Split(std::string_view bytes) {
    SourceText text;
    size_t counts[4] = {};
    size_t pos = 0;
    while (pos < bytes.size()) {
        LineEnd end;
        size_t brk = FindBreak(bytes, pos, end);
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
    for (;;) {
        LineEnd end;
        size_t brk = FindBreak(text, pos, end);
        out.emplace_back(text.substr(pos, brk - pos));
        if (end == LineEnd::None) break;
        pos = brk + LineEndBytes(end).size();
    }
    return out;
}

} // namespace vbide
