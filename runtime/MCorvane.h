#pragma once
// Small helpers of the runtime library: paths, names of enumeration values,
// system message texts and padding text to a width.

#include "platform/vb/Error.h"

#include <cstdint>

namespace corvane {

// The value, or the fallback when the value is negative.
std::int32_t NonNegativeOr(std::int32_t value, std::int32_t fallback);

// The constant name of a boundary (1 to 4) or severity (1 to 3) value; any
// other value is written as its number followed by " (Unknown)".
vb::String BoundaryName(std::int32_t boundary);
vb::String SeverityName(std::int32_t severity);

// Makes sure a folder exists. The path is trimmed of blanks and given a
// final "/"; the caller's variable receives that form. Missing folders of an
// absolute path are created parent first. A relative path, or one shorter
// than three characters, raises error 75; a folder that cannot be created
// raises 75 (no access) or 76 (path not found).
void EnsurePath(vb::String& path);

// The system's message text for a code greater than 0, without its final
// line end; empty for other codes and codes without a text.
vb::String APIErrorText(std::int32_t code);

// Replaces every character of code 0 to 30 by `replacement` and sets
// `found` when there was one; `found` is never cleared.
void ReplaceControlChars(vb::String& text, char replacement, bool& found);

// The text followed by (PadRight) or preceded by (PadLeft) spaces up to
// `width`; a longer text is returned unchanged.
vb::String PadRight(const vb::String& text, std::int32_t width);
vb::String PadLeft(const vb::String& text, std::int32_t width);

} // namespace corvane
