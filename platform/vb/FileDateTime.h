#pragma once
// The language's FileDateTime: when a file was last changed, as a local
// date and time.

#include "platform/vb/Date.h"

namespace vb {

// Raises 53 (file not found) when the path names no file or folder; the
// path is part of the error's description.
Date FileDateTime(const String& path);

} // namespace vb
