/*
 * Provides profile read and write calls over IniText. Reads load the file's bytes and extract one
 * section's entries. Writes go through Update, which hands the bytes to EditProfile, parses them,
 * applies a single edit and stores the serialised text back. ReadProfileSection calls
 * GetPrivateProfileSectionA repeatedly with larger buffers until the list arrives uncut.
 */
#include "platform/win/Profile.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/IniText.h"
#include "platform/win/LastError.h"
#include "platform/win/Message.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cstring>

namespace win {

namespace {

using detail::IniText;

BOOL Fail(LONG code) {
    SetLastError(static_cast<DWORD>(code));
    return 0;
}

// EditProfile passes the file's bytes to the callback. Whatever the callback leaves in `bytes` is
// what it writes back.
template <class Edit> BOOL Update(const char* fileName, Edit&& edit) {
    if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
    const LONG rc = detail::EditProfile(fileName, [&](std::string& bytes) {
        IniText text(bytes);
        edit(text);
        bytes = text.bytes();
    });
    return rc == ERROR_SUCCESS ? 1 : Fail(rc);
}

} // namespace

DWORD GetPrivateProfileSectionA(const char* lpAppName, char* lpReturnedString, DWORD nSize,
                                const char* lpFileName) {
    if (!lpAppName || !lpFileName || (!lpReturnedString && nSize > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    std::string bytes;
    const LONG rc = detail::ReadProfile(lpFileName, bytes);
    // A failed read still sets the last error, but the call goes on and returns whatever entries
    // are in `bytes`.
    if (rc != ERROR_SUCCESS) SetLastError(static_cast<DWORD>(rc));

    std::string list;
    for (const std::string& entry : IniText(bytes).section(lpAppName))
        list += entry + '\0';
    // With nSize 0, nothing is written. With nSize 1, only a single zero is written.
    if (nSize < 2) {
        if (nSize == 1) lpReturnedString[0] = '\0';
        return 0;
    }
    // The list and its closing zero, or as much as fits before two zeros.
    const bool fits = list.size() + 1 <= nSize || list.empty();
    const std::size_t copied = fits ? list.size() : nSize - 2;
    std::memcpy(lpReturnedString, list.data(), copied);
    lpReturnedString[copied] = '\0';
    // An empty list gets two zeros, so it still reads as an empty double-zero list.
    if (list.empty() || !fits) lpReturnedString[copied + 1] = '\0';
    return static_cast<DWORD>(copied);
}

BOOL WritePrivateProfileSectionA(const char* lpAppName, const char* lpString,
                                 const char* lpFileName) {
    if (!lpAppName || !lpString) return Fail(ERROR_INVALID_PARAMETER);
    std::vector<std::string> entries;
    // lpString is a list of zero-terminated strings that ends at an empty string.
    for (const char* entry = lpString; *entry; entry += std::strlen(entry) + 1)
        entries.emplace_back(entry);
    return Update(lpFileName, [&](IniText& text) { text.replaceSection(lpAppName, entries); });
}

BOOL WritePrivateProfileStringA(const char* lpAppName, const char* lpKeyName, const char* lpString,
                                const char* lpFileName) {
    if (!lpAppName) return Fail(ERROR_INVALID_PARAMETER);
    return Update(lpFileName, [&](IniText& text) {
        // A null key deletes the whole section. A null string deletes only the key.
        if (!lpKeyName)
            text.deleteSection(lpAppName);
        else if (!lpString)
            text.deleteValue(lpAppName, lpKeyName);
        else
            text.setValue(lpAppName, lpKeyName, lpString);
    });
}

std::string ProfileFileProblem(const char* lpFileName, DWORD code) {
    // A null file name is shown as the path made from an empty name.
    return FileProblem("The file", detail::ProfilePath(lpFileName ? lpFileName : ""),
                       static_cast<LONG>(code));
}

std::vector<std::string> ReadProfileSection(const char* lpAppName, const char* lpFileName) {
    std::string buffer(4096, '\0');
    DWORD used;
    // A list cut short comes back as exactly nSize - 2 bytes.
    while ((used = GetPrivateProfileSectionA(lpAppName, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), lpFileName)) ==
           buffer.size() - 2)
        buffer.assign(buffer.size() * 4, '\0');
    std::vector<std::string> entries;
    // `used` leaves out the list's final zero, so each entry's end is found before `used`.
    for (std::size_t from = 0; from < used;) {
        const std::size_t end = buffer.find('\0', from);
        entries.push_back(buffer.substr(from, end - from));
        from = end + 1;
    }
    return entries;
}

} // namespace win
