#pragma once
// What the language's Err object would hold for the exception being handled.

#include "platform/vb/Error.h"

namespace corvane {

// Must be called inside a catch block. A raised VB error comes back as it
// is; the standard library's exceptions become the VB errors that mean the
// same (7 out of memory, 9 subscript out of range, 5 anything else).
vb::ErrObject CaughtError();

} // namespace corvane
