#pragma once
// Small kernel services: sleeping and the system's version.

#include "platform/win/Types.h"

namespace win {

// Blocks the calling thread through the services seam, so that tests do not
// wait.
void Sleep(DWORD dwMilliseconds);

inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// The family this system runs on: neither of the platform's two.
inline constexpr DWORD VER_PLATFORM_LINUX = 16;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOA) == 148);

// Fills the structure from the running kernel: its release "6.1.0-18-amd64"
// gives major 6, minor 1 and build 0; szCSDVersion holds the system's name
// and release ("Linux 6.1.0-18-amd64"). Fails with ERROR_INSUFFICIENT_BUFFER
// unless dwOSVersionInfoSize is 148.
BOOL GetVersionExA(OSVERSIONINFOA* lpVersionInformation);

} // namespace win
