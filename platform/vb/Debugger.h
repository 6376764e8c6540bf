#pragma once
// Stopping in the debugger, as the language's Stop statement does while a
// program runs under one.

namespace vb {

// Whether a debugger is attached to this process.
bool DebuggerAttached();

// Breaks into the attached debugger; without one it does nothing, so a
// program run normally goes on.
void BreakIntoDebugger();

} // namespace vb
