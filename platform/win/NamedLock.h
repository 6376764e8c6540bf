#pragma once
// A lock that every process of the user shares by its name, as a named
// mutex is shared on the original platform: held from construction to
// destruction, by one process at a time. Steps that must not interleave
// with another process's (registering the add-in by one method and removing
// the other method's registration) run under one. Not re-entrant: a second
// lock of the same name in the same process waits for the first.

#include "platform/win/Types.h"

#include <string>

namespace win {

class NamedLock {
public:
    // Waits until no other process holds the lock of this name (letters,
    // digits, '.', '-' and '_').
    explicit NamedLock(const std::string& name);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // ERROR_SUCCESS while the lock is held; otherwise why it could not be
    // taken.
    LONG status() const { return status_; }

private:
    int fd_ = -1;
    LONG status_;
};

} // namespace win
