#pragma once
// The demo's start-up. Main sets up the demo's own error handling first
// (the exception filter, the demo's error client and the runtime library's
// plain build Corvane, reached through COM) and then opens the demo window;
// the program lives as long as that window is loaded.

class CErrorClient;

namespace MMain {

// The demo's error client, alive for the whole run; the handler is
// goErrorHandler (ErrorBlock.h).
extern CErrorClient* goErrorClient;

// Sets error handling up and runs StartUp. A failure shows a critical
// message box naming the failing line; the window then never opens.
void Main();

// Shows the demo window without waiting.
void StartUp();

// The whole program: Main, then the events of the demo window until it is
// unloaded; then the help window closes and error handling is released.
// Returns the exit code.
int Run();

// Releases the handler (its trace file and windows close with it) and
// then the client, which the handler refers to.
void ReleaseErrorHandler();
void ReleaseErrorHandling();

} // namespace MMain
