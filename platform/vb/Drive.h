#pragma once
// Drives as the language knows them. This system has one: drive C is the
// file system under "/", and every folder lies on it, so the current drive
// is always C.

#include "platform/vb/Error.h"

namespace vb {

// The language's ChDrive: makes the drive named by the first letter of
// `drive` (either case) the current one. C is already current; any other
// letter or character raises 68 (device unavailable). An empty text does
// nothing.
void ChDrive(const String& drive);

} // namespace vb
