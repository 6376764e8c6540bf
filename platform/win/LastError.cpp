/*
 * Maps the last-error calls onto the vb layer's stored code, so Err.LastDllError reads the same
 * value. It also translates errno values into the closest system error codes.
 */
#include "platform/win/LastError.h"

#include "platform/vb/LastError.h"
#include "platform/win/ErrorCodes.h"

#include <cerrno>

namespace win {

DWORD GetLastError() {
    return vb::LastSystemError();
}

void SetLastError(DWORD dwErrCode) {
    vb::SetLastSystemError(dwErrCode);
}

LONG detail::CodeOfErrno(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EFBIG: // beyond the process's file-size limit (ulimit -f)
        return ERROR_FILE_SYSTEM_LIMITATION;
    default:
        // Any errno value not listed above is reported as ERROR_WRITE_FAULT.
        return ERROR_WRITE_FAULT;
    }
}

} // namespace win
