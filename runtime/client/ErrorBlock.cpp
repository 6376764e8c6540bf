#include "runtime/client/ErrorBlock.h"

#include "runtime/client/CaughtError.h"

#include <csignal>
#include <fstream>
#include <string>

corvane::IErrorHandler* goErrorHandler = nullptr;

namespace corvane {

std::int16_t Procedure::Decide() {
    vb::ErrObject err = CaughtError();
    const std::int16_t result =
        handler_->HandleError(err, module_, name_, context_, boundary_, severity_, retry_);
    if (result == kRetry && handler_->DebugMode()) detail::StopInDebugger();
    return result;
}

namespace detail {

namespace {
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}
} // namespace

void StopInDebugger() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

} // namespace detail

} // namespace corvane
