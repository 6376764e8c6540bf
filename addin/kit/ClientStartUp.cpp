/*
 * Start-up support shared by the programs: a failure message box for when error handling cannot be
 * set up, a log folder that falls back when the program folder is not writable, and a process-wide
 * exception filter. gFilter installs ExceptionFilter and remembers the filter it replaced, and
 * ExceptionFilter passes exceptions to goErrorHandler once that exists, otherwise to the replaced
 * filter.
 */
#include "addin/kit/ClientStartUp.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/Files.h"
#include "platform/vb/Services.h"
#include "platform/win/Folders.h"
#include "runtime/client/CaughtError.h"
#include "runtime/client/ErrorBlock.h"

#include <string>

namespace clientkit {

namespace {
// A static of the program or library: ends, and restores the previous
// filter, when that is unloaded.
win::ScopedExceptionFilter gFilter;
} // namespace

void ReportStartUpFailure(int line) {
    const vb::ErrObject err = corvane::CaughtError();
    vb::MsgBox("Failed to Initialize Error Handling\r\n\r\nDescription = " + err.Description +
                   "\r\nSource = [Sub Main][Line " + std::to_string(line) + "]" + err.Source +
                   "\r\nError = " + std::to_string(err.Number),
               vb::vbCritical | vb::vbOKOnly);
}

vb::String LogFolder(const vb::String& programFolder) {
    if (vb::CanCreateFileIn(programFolder)) return programFolder;
    return vb::FromNativePath(win::StateFolder());
}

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
    // Once a handler exists, its answer is returned as is and the previous filter is never
    // consulted.
    if (goErrorHandler) return goErrorHandler->HandleException(ExceptionInfo);
    if (win::LPTOP_LEVEL_EXCEPTION_FILTER previous = gFilter.previous())
        return previous(ExceptionInfo);
    return win::EXCEPTION_CONTINUE_SEARCH;
}

} // namespace clientkit
