/*
 * Finds a tracing debugger from the kernel's TracerPid status line and raises SIGTRAP only then,
 * since an untraced SIGTRAP ends the process.
 */
#include "platform/vb/Debugger.h"

#include <csignal>
#include <fstream>
#include <string>

namespace vb {

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

void BreakIntoDebugger() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

} // namespace vb
