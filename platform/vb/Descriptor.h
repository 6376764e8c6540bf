#pragma once
// An open file descriptor, closed on every way out. For the platform layer's
// own file code; nothing above platform/ sees descriptors.

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace vb {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor over; it is no longer closed here.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// flock(2) on `fd`, resumed when a signal interrupts the wait.
inline int LockDescriptor(int fd, int how) {
    int rc;
    do
        rc = ::flock(fd, how);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace vb
