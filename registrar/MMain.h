#pragma once
// Enlistor's start-up. Main sets up the program's error handling through
// the runtime library (its plain build, reached through COM) before
// anything else, then StartUp registers silently when a switch asks for it
// or opens the registration dialog:
//
//     Enlistor [/vb5 | /vb6] [/TRACE]
//
// "/vb5" registers through "VBADDIN.INI" (and wins over "/vb6"), "/vb6"
// through the registry; "/TRACE" switches the runtime library's trace on.
// A switch counts only as a whole argument, letter case included.

#include "platform/vb/Error.h"

#include <vector>

class CErrorClient;

namespace MMain {

// The program's error client; its handler is goErrorHandler (ErrorBlock.h).
// Both live for the rest of the process.
extern CErrorClient* goErrorClient;

// Sets error handling up and runs StartUp with the program's arguments. A
// failure to set it up shows a critical message box and registers nothing.
// Returns the program's exit status: 0 unless the set-up or a silent
// registration failed. With the dialog open the program then lives while
// FRegister::Instance() does.
int Main(const std::vector<vb::String>& Arguments);

// Error handling alone (the exception filter, client, handler and its
// settings); errors leave it.
void InitializeErrorHandling(const std::vector<vb::String>& Arguments);

// Registers as a switch asks, or opens the dialog; nothing leaves it.
// Returns the exit status: 1 when a silent registration failed, else 0.
int StartUp(const std::vector<vb::String>& Arguments);

} // namespace MMain
