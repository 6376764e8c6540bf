#pragma once
// What the programs add to the runtime library's log after each error
// report: the operating system and the program's own version.

#include "platform/vb/Error.h"
#include "platform/win/System.h"

#include <cstdint>
#include <vector>

namespace clientkit {

// The lines of the "Operating System" block for `os` (no block when it is
// null: the version could not be read) and of the "Application Version"
// block. Items are two blanks, the label padded to 15 characters and "= ";
// a line ending in CR LF is followed by an empty line in the log.
std::vector<vb::String> DiagnosticsLines(const win::OSVERSIONINFOA* os, std::int32_t major,
                                         std::int32_t minor, std::int32_t revision);

// Writes the lines for this system and this program (App.Major, .Minor,
// .Revision) to goErrorHandler's log one by one; a line that cannot be
// written is skipped.
void GetDiagnostics();

// The text before its first NUL; all of it when it has none.
vb::String StripNull(const vb::String& Text);

} // namespace clientkit
