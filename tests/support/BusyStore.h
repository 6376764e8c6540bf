#pragma once
// Another program holding the registry store: a child process that keeps an
// exclusive transaction open on the store's file for as long as the object
// lives, as the sqlite3 shell does after "BEGIN EXCLUSIVE". Readers still
// read; every write waits for it. The store must exist already.

#include "platform/registry/Registry.h"

#include <csignal>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class BusyStore {
public:
    BusyStore() {
        const std::string file = win::RegistryStoreFile();
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            const bool held =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char answer = held ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1 || !held) _exit(1);
            pause(); // until the test is done with it
            _exit(0);
        }
        close(ready[1]);
        char answer = 'n';
        held_ = pid_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~BusyStore() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    BusyStore(const BusyStore&) = delete;
    BusyStore& operator=(const BusyStore&) = delete;

    // Whether the child holds the store.
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

} // namespace testing_support
