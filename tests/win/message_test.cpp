/*
 * Checks FormatMessageA as the platform provides it. Every system error code in the
 * CORVANE_SYSTEM_ERRORS X-macro must have a message that ends in one CR LF and contains no other
 * line break. Failing calls must return 0 and set the last error, and a buffer must leave room for
 * the terminating zero.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/Message.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using namespace win;

namespace {

constexpr DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

TEST(FormatMessage, EveryCodeHasATextEndingInALineEnd) {
// Each X-macro entry expands to just its code and a comma, so the array holds every listed code.
#define CORVANE_CODE(name, code, text) code,
    const DWORD codes[] = {CORVANE_SYSTEM_ERRORS(CORVANE_CODE)};
#undef CORVANE_CODE
    for (const DWORD code : {0, 2, 3, 5, 6, 87, 122, 234})
        EXPECT_NE(std::find(std::begin(codes), std::end(codes), DWORD(code)), std::end(codes));
    for (const DWORD code : codes) {
        char text[256];
        const DWORD length = FormatMessageA(kSystem, nullptr, code, 0, text, sizeof text, nullptr);
        ASSERT_GT(length, 2u) << code;
        // The returned length excludes the terminating zero, so it must equal strlen.
        EXPECT_EQ(length, std::strlen(text)) << code;
        EXPECT_EQ(std::string(text + length - 2), "\r\n") << code;
        // The first CR or LF sits at length - 2, so the message has no earlier line break.
        EXPECT_EQ(std::string(text).find_first_of("\r\n"), length - 2) << code;
    }
}

TEST(FormatMessage, FailuresSetTheLastError) {
    char text[256];
    // fits is the message length; a buffer of exactly that size leaves no room for the zero, while
    // one byte more succeeds, as the last check shows.
    const DWORD fits = FormatMessageA(kSystem, nullptr, 5, 0, text, sizeof text, nullptr);
    struct Case {
        const char* what;
        DWORD flags;
        DWORD code;
        char* buffer;
        DWORD size;
        DWORD lastError;
    } cases[] = {
        {"unknown number", kSystem, 99999, text, sizeof text, ERROR_MR_MID_NOT_FOUND},
        {"no room for the zero byte", kSystem, 5, text, fits, ERROR_INSUFFICIENT_BUFFER},
        {"not from the system", FORMAT_MESSAGE_FROM_STRING, 5, text, sizeof text,
         ERROR_INVALID_PARAMETER},
        {"allocating", kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, 5, text, sizeof text,
         ERROR_INVALID_PARAMETER},
        {"no buffer", kSystem, 5, nullptr, 0, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared first, so a failure that leaves the last error unset is caught.
        SetLastError(0);
        EXPECT_EQ(FormatMessageA(c.flags, nullptr, c.code, 0, c.buffer, c.size, nullptr), 0u)
            << c.what;
        EXPECT_EQ(GetLastError(), c.lastError) << c.what;
    }
    EXPECT_EQ(FormatMessageA(kSystem, nullptr, 5, 0, text, fits + 1, nullptr), fits);
}

} // namespace
