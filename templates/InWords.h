#pragma once
// Code and lists as the engine's messages name them: lines by their text,
// since the code they stand in may never have been kept.

#include "platform/vb/Error.h"

#include <vector>

namespace inwords {

// "a", "a and b", "a, b and c"; or with another last joint (" or ").
vb::String Listed(const std::vector<vb::String>& asItems, const char* sLast = " and ");

// Some lines: "[x]", "[x] and an empty line", "[x], [y] and [z]", "[x] and
// 3 more lines", or, when all are empty, "an empty line" or "3 empty lines".
vb::String Lines(const std::vector<vb::String>& asLines);

// The lines of two code texts that differ: those between the lines both
// begin and end with, lost from the first and left in the second.
struct LinesThatDiffer {
    std::vector<vb::String> asLost, asLeft;
};
LinesThatDiffer Differing(const vb::String& sBefore, const vb::String& sAfter);

// What became of code that should have come back as sBefore: "loses [x]",
// "leaves [x] behind", "changes [x] to [y]", "changes its line breaks".
vb::String Difference(const vb::String& sBefore, const vb::String& sAfter);

// An engine report about code that was never kept, without its blanks in
// front and the number of the line it names: "Code does not match
// Template [x]" for "    Code does not match Template; Line=7 [x]".
vb::String WithoutLineNumber(const vb::String& sReport);

} // namespace inwords
