#pragma once
// A text file as lines that serialise back to exactly the bytes they came
// from: each line keeps its own line end, and the file remembers whether its
// last line had one.

#include "platform/vb/Error.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vbide {

enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

std::string_view LineEndBytes(LineEnd end);

struct SourceLine {
    vb::String text;
    LineEnd end = LineEnd::None;
    bool hidden = false; // kept in the file but not part of the code module
};

class SourceText {
public:
    // Splits at CR LF, lone LF and lone CR.
    static SourceText Split(std::string_view bytes);

    vb::String Join() const;

    std::vector<SourceLine> lines;
    bool endsWithLineEnd = false;
    LineEnd newLineEnd = LineEnd::CrLf; // the file's most common line end, for added lines
};

// Splits text handed to the code module (lines joined by CR LF; a lone LF or
// CR also breaks a line). An empty text is one empty line.
std::vector<vb::String> SplitCodeText(std::string_view text);

} // namespace vbide
