#pragma once
// The language's End statement.

namespace vb {

// Ends the program at once with exit code 0: no further event, unload
// handler or destructor runs. Files the program left open are closed by the
// system; whatever must be complete on disk has to be closed before. Code
// that must see the end (a test's child process) can register with
// std::at_quick_exit.
[[noreturn]] void End();

} // namespace vb
