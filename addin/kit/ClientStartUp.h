#pragma once
// What every program of the system (the add-in, Enlistor and the demo) does
// first at start-up, before its error handler exists: the process-wide
// exception filter that hands processor exceptions to the handler, and the
// test whether the code runs inside the development environment.

#include "platform/exceptions/Exceptions.h"
#include "platform/vb/Error.h"
#include "runtime/client/HelpFile.h"

#include <cstdint>

namespace clientkit {

// The help file every program looks for in its own folder.
using corvane::kHelpFile;

// The critical message box with which a start-up says that error handling
// could not be set up: the error being handled and the number of the
// statement that failed. Must be called inside a catch block.
void ReportStartUpFailure(int line);

// The folder for the program's log: its own folder when a file can be
// created there, otherwise the user's state folder for the system, so that
// a read-only installation still keeps its log and does not end at its
// first error.
vb::String LogFolder(const vb::String& programFolder);

// False in every built program, so the error-handling blocks never stop in
// a debugger on a retry.
bool InIDE();

// True installs ExceptionFilter as the process's unhandled-exception
// filter, keeping the filter it replaces; False puts that one back. The
// previous filter is also put back when the program or library that
// installed ours is unloaded.
void SetExceptionFilter(bool Enable);

// Hands the exception to goErrorHandler's HandleException, which raises it
// as an ordinary error into the procedure that was running. Before the
// handler exists it declines: the filter it replaced decides, or, without
// one, the exception takes its default course.
std::int32_t ExceptionFilter(win::EXCEPTION_POINTERS* ExceptionInfo);

} // namespace clientkit
