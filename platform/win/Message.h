#pragma once
// System message texts. Only messages of the system table are kept; every
// text ends with CR LF, as the platform's do, and has no inserts.

#include "platform/win/Types.h"

#include <string>

namespace win {

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x0100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x0200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x0400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x0800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x2000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x00FF;

// Copies the text of system message `dwMessageId` and a zero byte into the
// buffer of `nSize` bytes and returns the text's length. Returns 0 and sets
// the last error on failure: ERROR_MR_MID_NOT_FOUND for an unknown number,
// ERROR_INSUFFICIENT_BUFFER when the text does not fit, and
// ERROR_INVALID_PARAMETER for anything but FORMAT_MESSAGE_FROM_SYSTEM into a
// caller's buffer. The language and the arguments are ignored.
DWORD FormatMessageA(DWORD dwFlags, const void* lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     char* lpBuffer, DWORD nSize, void* Arguments);

// Not a platform call: what a program tells its user when a file (`what`,
// such as "The registry store", and its path) cannot be used because of
// `code`: "<what> '<path>' cannot be used: <message> (error <code>)".
std::string FileProblem(const std::string& what, const std::string& path, LONG code);

} // namespace win
