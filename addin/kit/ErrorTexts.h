#pragma once
// The friendly texts the programs give the runtime library for common
// errors of disks, files and printers.

#include "platform/vb/Error.h"

#include <cstdint>

namespace clientkit {

// Fills Description and Suggestion for the VB error numbers it knows and
// leaves them as they came for every other number; Notes is always
// replaced by the note that the details were logged, with the support
// address.
void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                  vb::String& Notes);

} // namespace clientkit
