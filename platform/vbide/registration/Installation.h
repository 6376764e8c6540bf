#pragma once
// What installing the development environment leaves in the registry for
// other programs to find: the key HKLM "SOFTWARE\Microsoft\Visual
// Basic\6.0", whose existence says that version 6.0 is installed. The host
// records it at each start, as the environment's installer would have.

#include "platform/win/Types.h"

namespace vbide {

// Creates the key when missing; the registry's result.
win::LONG RecordInstallation();

} // namespace vbide
