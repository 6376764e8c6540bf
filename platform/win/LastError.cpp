#include "platform/win/LastError.h"

#include "platform/vb/LastError.h"

namespace win {

DWORD GetLastError() {
    return vb::LastSystemError();
}

void SetLastError(DWORD dwErrCode) {
    vb::SetLastSystemError(dwErrCode);
}

} // namespace win
