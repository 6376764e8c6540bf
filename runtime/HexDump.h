#pragma once
// How the log shows one text value: quoted when it is short and printable,
// otherwise as a hex dump of 20 characters a row.

#include "platform/vb/Error.h"

namespace corvane {

// The log lines for the value, joined by CR LF, without a final line end.
vb::String DescribeText(const vb::String& text);

} // namespace corvane
