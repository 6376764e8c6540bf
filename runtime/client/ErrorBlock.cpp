#include "runtime/client/ErrorBlock.h"

#include <csignal>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

corvane::IErrorHandler* goErrorHandler = nullptr;

namespace corvane::detail {

namespace {
vb::ErrObject Made(std::int32_t number, vb::String description) {
    vb::ErrObject err;
    err.Number = number;
    err.Description = std::move(description);
    return err;
}
} // namespace

vb::ErrObject CurrentError() {
    try {
        throw;
    } catch (const vb::Error& e) {
        return e.err();
    } catch (const std::bad_alloc&) {
        return Made(7, vb::ErrorText(7));
    } catch (const std::out_of_range&) {
        return Made(9, vb::ErrorText(9));
    } catch (const std::exception& e) {
        return Made(5, e.what());
    } catch (...) {
        return Made(5, vb::ErrorText(5));
    }
}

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

} // namespace corvane::detail
