/*
 * Tests the Windows-style system layer. The first test shows that the last-error slot is per
 * thread and is shared with the vb layer's error calls. The second shows that Sleep reaches the
 * scripted services. The third shows that GetVersionExA takes its fields from uname and refuses
 * bad sizes or a null pointer.
 */
#include "platform/vb/LastError.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/System.h"
#include "support/ScriptedServices.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <thread>

using namespace win;

namespace {

// Writing through one API and reading through the other proves they use one slot. A fresh thread
// then reads 0, which shows the slot belongs to each thread rather than to the process.
TEST(LastError, IsOneSlotPerThreadSharedWithErr) {
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastError(), 5u);
    EXPECT_EQ(vb::LastSystemError(), 5u);
    DWORD seenByOther = 99;
    // seenByOther starts at 99, so reading 0 can only come from the other thread's GetLastError.
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, 0u);
    vb::SetLastSystemError(0);
    EXPECT_EQ(GetLastError(), 0u);
}

TEST(Sleep, GoesThroughTheServices) {
    testing_support::ScriptedServices services;
    Sleep(500);
    Sleep(0);
    // Sleep(0) is recorded too, so a zero wait is passed on rather than skipped.
    EXPECT_EQ(services.sleeps(), (std::vector<int>{500, 0}));
}

TEST(GetVersionEx, ComesFromTheKernelRelease) {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(GetVersionExA(&info), 1);
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    // strtoul stops at the first non-digit, so a release such as "6.1.0" gives a major version of
    // 6.
    EXPECT_EQ(info.dwMajorVersion, std::strtoul(system.release, nullptr, 10));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_LINUX);
    EXPECT_EQ(std::string(info.szCSDVersion),
              (std::string(system.sysname) + " " + system.release).substr(0, 127));

    struct Case {
        DWORD size;
        DWORD lastError;
    } failures[] = {{0, ERROR_INSUFFICIENT_BUFFER}, {156, ERROR_INSUFFICIENT_BUFFER}};
    for (const Case& c : failures) {
        info.dwOSVersionInfoSize = c.size;
        EXPECT_EQ(GetVersionExA(&info), 0) << c.size;
        EXPECT_EQ(GetLastError(), c.lastError) << c.size;
    }
    // A null pointer fails with ERROR_INVALID_PARAMETER instead of the size error.
    EXPECT_EQ(GetVersionExA(nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

} // namespace
