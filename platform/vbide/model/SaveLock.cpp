#include "platform/vbide/model/SaveLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace vbide {

// Opened as the save reads it: not blocking on a FIFO, and not through a
// link, which a save refuses anyway.
SaveLock::SaveLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)) {
    auto fail = [&](const char* what) {
        why_ = vb::String(what) + " (" + std::strerror(errno) + ")";
    };
    if (fd_.get() < 0) {
        fail("Cannot be read");
        return;
    }
    struct stat st {};
    if (vb::LockDescriptor(fd_.get(), LOCK_EX) != 0 || ::fstat(fd_.get(), &st) != 0) {
        fail("Cannot be locked against other saves");
        return;
    }
    FileStamp held;
    held.device = st.st_dev;
    held.inode = st.st_ino;
    held_ = held;
}

std::uint64_t SaveLock::Names() const {
    struct stat st {};
    if (!held_ || ::fstat(fd_.get(), &st) != 0) return 0;
    return st.st_nlink;
}

} // namespace vbide
