#include "addin/kit/ClientStartUp.h"

#include "runtime/client/ErrorBlock.h"

namespace clientkit {

namespace {
// A static of the program or library: ends, and restores the previous
// filter, when that is unloaded.
win::ScopedExceptionFilter gFilter;
} // namespace

bool InIDE() {
    return false;
}

void SetExceptionFilter(bool Enable) {
    if (Enable)
        gFilter.Install(&ExceptionFilter);
    else
        gFilter.Remove();
}

std::int32_t ExceptionFilter(win::EXCEPTION_POINTERS* ExceptionInfo) {
    if (goErrorHandler) return goErrorHandler->HandleException(ExceptionInfo);
    if (win::LPTOP_LEVEL_EXCEPTION_FILTER previous = gFilter.previous())
        return previous(ExceptionInfo);
    return win::EXCEPTION_CONTINUE_SEARCH;
}

} // namespace clientkit
