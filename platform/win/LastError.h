#pragma once
// The calling thread's last system error code, set by the stand-ins when a
// call fails and read back by Err.LastDllError.

#include "platform/win/Types.h"

namespace win {

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

namespace detail {
// The system error code the stand-ins give for a failure of a Linux call.
LONG CodeOfErrno(int error);
} // namespace detail

} // namespace win
