#pragma once
// The profile-file (INI) functions. A file name without a folder, or with a
// relative one, lies in the Windows folder (win::WindowsFolder()); there an
// existing file is found whatever the case of its name. Sections and keys
// are compared without ASCII case. Files are read with CR LF or LF line
// ends, with or without a final one, and written by replacing them whole
// (a temporary file renamed over the old), so an interrupted write never
// loses the file; lines a call does not change keep their bytes.

#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace win {

// Copies the section's entries ("key=value", each ended by a zero byte, the
// list ended by another) into the buffer of `nSize` bytes and returns the
// number of bytes copied without the last zero. A list that does not fit is
// cut short, still ended by two zero bytes, and the result is nSize - 2. A
// missing file or section gives an empty list.
DWORD GetPrivateProfileSectionA(const char* lpAppName, char* lpReturnedString, DWORD nSize,
                                const char* lpFileName);

// Replaces the entries of a section with the list in `lpString` (strings
// ended by a zero byte, the list by another); creates file and section when
// missing. Returns 0 and sets the last error when the file cannot be written.
BOOL WritePrivateProfileSectionA(const char* lpAppName, const char* lpString,
                                 const char* lpFileName);

// Sets one key of a section, creating file and section when missing. A null
// `lpString` deletes the key, a null `lpKeyName` the whole section.
BOOL WritePrivateProfileStringA(const char* lpAppName, const char* lpKeyName, const char* lpString,
                                const char* lpFileName);

// Not a platform call: the entries GetPrivateProfileSectionA gives for the
// section, read whole however long the list is (the buffer grows until the
// list fits). The last error is what the last read left: it is not cleared
// on success.
std::vector<std::string> ReadProfileSection(const char* lpAppName, const char* lpFileName);

// Not a platform call: what a program tells its user when a call on the
// file failed with `code` (its last error): the file's path and the reason,
// such as "It is not a regular file." (ERROR_BAD_FILE_TYPE), "It is larger
// than 64 MB." (ERROR_FILE_TOO_LARGE) or "Access was denied." for a file
// the user may not write.
std::string ProfileFileProblem(const char* lpFileName, DWORD code);

} // namespace win
