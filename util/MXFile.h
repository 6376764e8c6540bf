#pragma once
// Whole-file reads and existence tests on native POSIX paths (given as
// Windows-1252 text). The tests never fail: a path that cannot be examined
// (missing, empty, invalid) gives False.

#include "platform/vb/Error.h"

namespace MXFile {

// Reads the whole file, its bytes unchanged, into sData. Raises the file
// errors: 53 file not found, 76 path not found, 70 permission denied, 75
// for a folder, a FIFO or device, a file larger than vb::kMaxFileRead or an
// empty path.
void FileBinaryRead(const vb::String& sPath, vb::String& sData);

// The path exists and is not a folder.
bool FileExists(const vb::String& sPath);
// The path exists and is a folder.
bool PathExists(const vb::String& sPath);
// The path is a file that the current user cannot write: no write
// permission for the user, or a read-only file system. A file that grants
// no one write permission counts as read-only for the superuser too.
bool FileReadOnly(const vb::String& sPath);

} // namespace MXFile
