#pragma once
// Whole-file reads of ANSI text: the bytes as they are on disk.

#include "platform/vb/Error.h"

namespace vb {

// Raises the language's file errors: 53 file not found, 76 path not found,
// 70 permission denied, 75 path/file access error (a folder, an empty
// name), 57 device I/O error.
String ReadAnsiFile(const String& path);

} // namespace vb
