#pragma once
// A lock that every process of the user shares by its name, as a named
// mutex is shared on the original platform: held from construction to
// destruction, by one process at a time, and let go at once when its holder
// ends, however it ends. Steps that must not interleave with another
// process's (registering the add-in by one method and removing the other
// method's registration) run under one. Not re-entrant: a second lock of the
// same name in the same process waits for the first.

#include "platform/win/Types.h"

#include <chrono>
#include <string>

namespace win {

class NamedLock {
public:
    // Waits up to `wait` until no other process holds the lock of this name
    // (letters, digits, '.', '-' and '_'). CORVANE_LOCK_WAIT_MS, when set to
    // a number of milliseconds, replaces `wait` (for tests).
    NamedLock(const std::string& name, std::chrono::milliseconds wait);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // ERROR_SUCCESS while the lock is held; otherwise why it could not be
    // taken: ERROR_BUSY when another process held it for the whole wait,
    // ERROR_BAD_FILE_TYPE when the lock's file is not a regular file (a
    // symbolic link, a folder), or the system's code for the file.
    LONG status() const { return status_; }
    // The file that stands for the lock.
    const std::string& file() const { return file_; }

private:
    std::string file_;
    int fd_ = -1;
    LONG status_;
};

} // namespace win
