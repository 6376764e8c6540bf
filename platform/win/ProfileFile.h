#pragma once
// Finding, reading and safely rewriting the profile functions' files.

#include "platform/win/Types.h"

#include <functional>
#include <string>

namespace win::detail {

// Where a profile file name points: an absolute path as it is, anything
// else in the Windows folder, matching an existing file there without
// regard to case.
std::string ProfilePath(const std::string& name);

// The file's bytes; ERROR_FILE_NOT_FOUND (and no bytes) when it is missing.
LONG ReadProfile(const std::string& name, std::string& bytes);

// Reads the file (empty when missing), lets `edit` change the bytes and
// writes them back through a temporary file renamed over the old one, while
// holding a lock that other writers of the same folder wait for. A file
// that would not change is not written. A missing Windows folder is
// created; a missing folder elsewhere gives ERROR_PATH_NOT_FOUND, a file
// the user may not write ERROR_ACCESS_DENIED (whatever the folder allows),
// a folder, FIFO or device in its place ERROR_BAD_FILE_TYPE and a file
// larger than vb::kMaxFileRead ERROR_FILE_TOO_LARGE.
LONG EditProfile(const std::string& name, const std::function<void(std::string&)>& edit);

} // namespace win::detail
