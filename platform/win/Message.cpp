/*
 * Implements FormatMessageA for system messages only, searching a table built from the shared
 * error list. Failures return 0 and set the last error. FileProblem builds a readable file error
 * message from that text.
 */
#include "platform/win/Message.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"

#include <cstring>
#include <string_view>

namespace win {

namespace {

struct Message {
    DWORD code;
    std::string_view text;
};

// String-literal concatenation appends CR LF to every text when the table is built.
#define CORVANE_MESSAGE(name, code, text) {code, text "\r\n"},
constexpr Message kMessages[] = {CORVANE_SYSTEM_ERRORS(CORVANE_MESSAGE)};
#undef CORVANE_MESSAGE

DWORD Fail(DWORD code) {
    SetLastError(code);
    return 0;
}

} // namespace

DWORD FormatMessageA(DWORD dwFlags, const void*, DWORD dwMessageId, DWORD, char* lpBuffer,
                     DWORD nSize, void*) {
    constexpr DWORD kSources =
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM;
    // Only FORMAT_MESSAGE_FROM_SYSTEM is accepted. FORMAT_MESSAGE_IGNORE_INSERTS and other flags
    // pass through unchecked.
    if ((dwFlags & kSources) != FORMAT_MESSAGE_FROM_SYSTEM ||
        (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) || !lpBuffer)
        return Fail(ERROR_INVALID_PARAMETER);
    for (const Message& message : kMessages) {
        if (message.code != dwMessageId) continue;
        // The zero byte also needs room, so a 20-byte text needs nSize of at least 21.
        if (message.text.size() >= nSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(lpBuffer, message.text.data(), message.text.size());
        lpBuffer[message.text.size()] = '\0';
        return static_cast<DWORD>(message.text.size());
    }
    return Fail(ERROR_MR_MID_NOT_FOUND);
}

std::string FileProblem(const std::string& what, const std::string& path, LONG code) {
    char text[256];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
    // Strips the trailing CR LF. For an unknown code, length is 0 and the message part is empty.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        --length;
    return what + " '" + path + "' cannot be used: " + std::string(text, length) + " (error " +
           std::to_string(code) + ")";
}

} // namespace win
