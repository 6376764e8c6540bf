// The lock is an advisory lock (flock) on a file in the registry store's
// folder, so that it is shared by exactly the processes that share the
// store; the system lets it go when the holder's descriptor closes, also
// when the holder is killed.

#include "platform/win/NamedLock.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/Folders.h"
#include "platform/win/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace win {

namespace {

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
           });
}

std::chrono::milliseconds WaitFor(std::chrono::milliseconds wait) {
    const char* text = std::getenv("CORVANE_LOCK_WAIT_MS");
    if (!text || !*text) return wait;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    return *end == '\0' && ms >= 0 ? std::chrono::milliseconds(ms) : wait;
}

// The code for a lock file that could not be opened.
LONG OpenFailure(int error) {
    // O_NOFOLLOW refuses a symbolic link with ELOOP; a folder cannot be
    // opened for writing.
    if (error == ELOOP || error == EISDIR) return ERROR_BAD_FILE_TYPE;
    return detail::CodeOfErrno(error);
}

// Opens the lock's file, creating it when missing. An advisory lock needs
// no right to write: a file the user may only read (left by another user)
// serves as well. Never follows a link, never waits for a FIFO's writer.
int OpenLockFile(const std::string& file, LONG& status) {
    constexpr int kFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int refused = errno;
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
        // Missing, and the folder refused to create it.
        if (fd < 0 && errno == ENOENT) errno = refused;
    }
    if (fd < 0) {
        status = OpenFailure(errno);
        return -1;
    }
    struct stat st {};
    status = ::fstat(fd, &st) != 0  ? detail::CodeOfErrno(errno)
             : !S_ISREG(st.st_mode) ? ERROR_BAD_FILE_TYPE
                                    : ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes the lock, trying again until `wait` has passed.
LONG Take(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return ERROR_SUCCESS;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return detail::CodeOfErrno(errno);
        if (std::chrono::steady_clock::now() >= deadline) return ERROR_BUSY;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

NamedLock::NamedLock(const std::string& name, std::chrono::milliseconds wait)
    : status_(ERROR_SUCCESS) {
    if (!IsPlainName(name)) {
        status_ = ERROR_INVALID_NAME;
        return;
    }
    const std::string folder = RegistryFolder();
    file_ = folder + "/" + name + ".lock";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Opened anew by every lock: a descriptor inherited across fork would
    // share its lock with the parent.
    fd_ = OpenLockFile(file_, status_);
    if (fd_ < 0) return;
    status_ = Take(fd_, WaitFor(wait));
    if (status_ != ERROR_SUCCESS) {
        ::close(fd_);
        fd_ = -1;
    }
}

NamedLock::~NamedLock() {
    if (fd_ >= 0) ::close(fd_); // lets the lock go
}

} // namespace win
