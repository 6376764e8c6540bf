/*
 * Implements Sleep and GetVersionExA on a POSIX system. Sleep hands the wait to the services
 * object, and GetVersionExA fills the structure from uname, the release numbers parsed with
 * strtoul.
 */
#include "platform/win/System.h"

#include "platform/vb/Services.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/utsname.h>

namespace win {

void Sleep(DWORD dwMilliseconds) {
    // A DWORD can exceed the int range, so the wait is clamped: 0xFFFFFFFF waits 2147483647 ms
    // instead of turning negative.
    vb::services().sleep(static_cast<int>(std::min<DWORD>(dwMilliseconds, INT_MAX)));
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    utsname system{};
    if (uname(&system) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    // "6.1.0-18-amd64": each number ends where the next non-digit stands.
    DWORD parts[3] = {};
    const char* at = system.release;
    for (DWORD& part : parts) {
        char* end = nullptr;
        part = static_cast<DWORD>(std::strtoul(at, &end, 10));
        // Stops at the first number not followed by a dot, so parts never reached stay 0: the
        // release "5" gives 5, 0, 0, and a release starting with a non-digit gives 0, 0, 0.
        if (end == at || *end != '.') break;
        at = end + 1;
    }
    info->dwMajorVersion = parts[0];
    info->dwMinorVersion = parts[1];
    info->dwBuildNumber = parts[2];
    info->dwPlatformId = VER_PLATFORM_LINUX;
    const std::string text = std::string(system.sysname) + " " + system.release;
    // At most 127 bytes are copied, and the rest of the buffer is zeroed, so the text is always
    // followed by a zero byte.
    const std::size_t size = std::min(text.size(), sizeof info->szCSDVersion - 1);
    std::memcpy(info->szCSDVersion, text.data(), size);
    std::memset(info->szCSDVersion + size, 0, sizeof info->szCSDVersion - size);
    return 1;
}

} // namespace win
