#pragma once
// The add-in's start-up. The object model runs Main once per load of the
// plug-in, before its first object gets its first call: it installs the
// exception filter, creates the add-in's error client and its handler (the
// runtime library's CErrorHandler, build CorvaneA, through COM) and then
// initialises the add-in's shared modules. Everything the add-in does later
// is gated by gbErrorHandlingReady.

#include "platform/vb/Error.h"

class CErrorClient;
class Connect;

namespace MStartUp {

// The add-in's error client; the handler is goErrorHandler (ErrorBlock.h).
// Both live for as long as the add-in is loaded.
extern CErrorClient* goErrorClient;
// True from the end of a successful set-up until the error client ends the
// add-in; while it is False the add-in does nothing at all.
extern bool gbErrorHandlingReady;
// The connected add-in object, whose menus the error client removes when
// it ends the add-in; null while none is connected.
extern Connect* goConnect;

// Sets error handling up and runs StartUp. A failure shows a critical
// message box and leaves the add-in inert; nothing leaves Main.
void Main();

// Initialises the add-in's shared modules in order and names the help file
// in the add-in's folder; an error in one step is handled by the error
// model, and the later steps run only when the user chose to go on.
void StartUp();

} // namespace MStartUp
