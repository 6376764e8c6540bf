#pragma once
// The calling thread's last system error code, as the platform's kernel
// keeps it: set by every system call stand-in, read by Err.LastDllError.
// One slot per thread for the whole process, libraries included.

#include <cstdint>

namespace vb {

std::uint32_t LastSystemError();
void SetLastSystemError(std::uint32_t code);

} // namespace vb
