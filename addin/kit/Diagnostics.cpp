/*
 * Builds the diagnostic lines written to the log after an error: an optional block describing the
 * operating system, taken from OSVERSIONINFOA, then a block with the program's major, minor and
 * revision numbers. GetDiagnostics reads both from the system and the App object and hands each
 * line separately to goErrorHandler.
 */
#include "addin/kit/Diagnostics.h"

#include "platform/vb/App.h"
#include "runtime/client/ErrorBlock.h"

#include <string>

namespace clientkit {

namespace {

constexpr const char* kCrLf = "\r\n";

vb::String Item(const char* label, const vb::String& value) {
    vb::String line = vb::String("  ") + label;
    // Pads or cuts the text to 17 characters, two blanks plus 15 for the label; Item("Build",
    // "2195") gives "  Build", ten blanks, then "= 2195".
    line.resize(2 + 15, ' ');
    return line + "= " + value;
}

vb::String Number(win::DWORD value) {
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace

vb::String StripNull(const vb::String& Text) {
    return Text.substr(0, Text.find('\0'));
}

std::vector<vb::String> DiagnosticsLines(const win::OSVERSIONINFOA* os, std::int32_t major,
                                         std::int32_t minor, std::int32_t revision) {
    std::vector<vb::String> lines;
    if (os) {
        lines.push_back(vb::String("Operating System") + kCrLf);
        const vb::String servicePack =
            StripNull(vb::String(os->szCSDVersion, sizeof os->szCSDVersion));
        const vb::String version = Number(os->dwMajorVersion) + "." + Number(os->dwMinorVersion);
        if (os->dwPlatformId == win::VER_PLATFORM_WIN32_WINDOWS) {
            lines.push_back(
                Item("Platform", os->dwMinorVersion != 0 ? "Windows 98" : "Windows 95"));
            lines.push_back(Item("Version", version));
            // Only the low 16 bits count here, so 0x04000950 gives 2384; the service pack text
            // follows the build on the same line instead of getting its own item.
            lines.push_back(
                Item("Build", Number(os->dwBuildNumber & 0xFFFF) + servicePack + kCrLf));
        } else if (os->dwPlatformId == win::VER_PLATFORM_WIN32_NT) {
            lines.push_back(Item("Platform", "Windows NT"));
            lines.push_back(Item("Version", version));
            lines.push_back(Item("Build", Number(os->dwBuildNumber)));
            lines.push_back(Item("Service Pack", servicePack + kCrLf));
        }
    }
    lines.push_back(vb::String("Application Version") + kCrLf);
    lines.push_back(Item("Major", std::to_string(major)));
    lines.push_back(Item("Minor", std::to_string(minor)));
    lines.push_back(Item("Revision", std::to_string(revision) + kCrLf));
    return lines;
}

void GetDiagnostics() {
    win::OSVERSIONINFOA os{};
    os.dwOSVersionInfoSize = sizeof os;
    const bool known = win::GetVersionExA(&os) != 0;
    const vb::AppObject& app = vb::App();
    for (const vb::String& line :
         DiagnosticsLines(known ? &os : nullptr, app.Major, app.Minor, app.Revision)) {
        // Each line is tried on its own, so one failed write does not stop the lines after it.
        try {
            if (goErrorHandler) goErrorHandler->LogString(line);
        } catch (...) {
        }
    }
}

} // namespace clientkit
