// The lock is a file in the registry store's folder, so that it is shared
// by exactly the processes that share the store.

#include "platform/win/NamedLock.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/Folders.h"
#include "platform/win/LastError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace win {

namespace {

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

} // namespace

NamedLock::NamedLock(const std::string& name) : status_(ERROR_SUCCESS) {
    if (!IsPlainName(name) || name.front() == '.') {
        status_ = ERROR_INVALID_NAME;
        return;
    }
    const std::string folder = RegistryFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Opened anew by every lock: a descriptor inherited across fork would
    // share its lock with the parent.
    fd_ = ::open((folder + "/" + name + ".lock").c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        status_ = detail::CodeOfErrno(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR) {
            status_ = detail::CodeOfErrno(errno);
            return;
        }
}

NamedLock::~NamedLock() {
    if (fd_ >= 0) ::close(fd_); // lets the lock go
}

} // namespace win
