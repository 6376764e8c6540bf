#pragma once
// The project's own addresses, shown, printed and opened by the add-in and
// the programs. They are constants here and nowhere else; nothing reads them
// from a setting or from outside input.

namespace addresses {

// The maker's web site: the Help menu opens it, the printed reports carry
// it in their header.
inline constexpr const char* kWebAddress = "https://corvane.dev/";

// Where users send the details of an error that keeps happening.
inline constexpr const char* kSupportEmail = "support@corvane.dev";

} // namespace addresses
