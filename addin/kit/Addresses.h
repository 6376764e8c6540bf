#pragma once
// The project's own addresses, named in texts the programs show and log.
// They are constants here and nowhere else; nothing reads them from a
// setting or from outside input.

namespace clientkit {

// Where users send the details of an error that keeps happening.
inline constexpr const char* kSupportEmail = "support@corvane.dev";

} // namespace clientkit
