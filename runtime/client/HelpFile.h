#pragma once
// The system's help file: every program looks for it in its own folder, and
// the runtime library's messages name it to the user.

namespace corvane {

inline constexpr const char* kHelpFile = "Corvane.qch";

} // namespace corvane
