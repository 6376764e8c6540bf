// Several processes writing and reading one store at the same time.

#include "platform/registry/Registry.h"
#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace win;

namespace {

constexpr int kProcesses = 32;
constexpr int kRounds = 150;

std::string Name(int process, int round) {
    return "P" + std::to_string(process) + "R" + std::to_string(round);
}

// One writer: every round races the others to create a shared key, writes a
// value there and reads back what it wrote. Returns the number of failures.
int Writer(int process) {
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string path = "Software\\Shared\\K" + std::to_string(round % 10);
        HKEY key = 0;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr) != ERROR_SUCCESS) {
            ++failures;
            continue;
        }
        const std::string name = Name(process, round);
        if (RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                          static_cast<DWORD>(name.size() + 1)) != ERROR_SUCCESS)
            ++failures;
        char back[32] = {};
        DWORD size = sizeof back;
        if (RegQueryValueEx(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(back),
                            &size) != ERROR_SUCCESS ||
            name != back)
            ++failures;
        // Somebody else's value: present or not yet written, never an error.
        const std::string other = Name((process + 1) % kProcesses, round);
        const LONG rc = RegQueryValueEx(key, other.c_str(), nullptr, nullptr, nullptr, &size);
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) ++failures;
        if (RegCloseKey(key) != ERROR_SUCCESS) ++failures;
    }
    return failures;
}

TEST(RegistryProcesses, ConcurrentWritersLoseNothing) {
    testing_support::TempDir store;
    SetRegistryFolder(store.path());
    // The parent's store is open before the fork: children must not share it.
    HKEY root = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &root, nullptr),
              ERROR_SUCCESS);

    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(Writer(process) == 0 ? 0 : 1);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid;
    }

    for (int process = 0; process < kProcesses; ++process)
        for (int round = 0; round < kRounds; ++round) {
            const std::string path = "Software\\Shared\\K" + std::to_string(round % 10);
            const std::string name = Name(process, round);
            HKEY key = 0;
            ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key),
                      ERROR_SUCCESS);
            char value[32] = {};
            DWORD size = sizeof value;
            EXPECT_EQ(RegQueryValueEx(key, name.c_str(), nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(value), &size),
                      ERROR_SUCCESS)
                << name;
            EXPECT_EQ(name, value);
            RegCloseKey(key);
        }

    // Ten shared keys, each created once whoever got there first.
    char name[16];
    DWORD size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(root, 9, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(root, 10, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(root);
    SetRegistryFolder("");
}

// Another program holds the store's write lock for as long as it likes: the
// first write gives up within seconds, saying so with the store's name, and
// the writes after it do not wait again until a write gets through, whatever
// reads (which the lock does not block) do meanwhile. The give-ups are
// counted, so that what is checked is which calls waited, not how long a
// loaded machine took.
TEST(RegistryProcesses, AStoreThatStaysLockedIsGivenUpQuicklyAndOnce) {
    using Clock = std::chrono::steady_clock;
    testing_support::TempDir store;
    SetRegistryFolder(store.path());
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Busy", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const auto write = [&](const char* name) {
        const BYTE data[4] = {1, 0, 0, 0};
        return RegSetValueEx(key, name, 0, REG_DWORD, data, sizeof data);
    };
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(RegistryStoreFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const DWORD giveUps = RegistryStoreGiveUps();
    auto start = Clock::now();
    EXPECT_EQ(write("First"), ERROR_BUSY);
    EXPECT_EQ(RegistryStoreGiveUps(), giveUps + 1);
    // It gives up after 5 s, with room for a loaded machine.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
    const auto read = [&] {
        DWORD size = 0;
        HKEY opened = 0;
        const LONG rc = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Busy", 0, KEY_READ, &opened);
        RegCloseKey(opened);
        return rc == ERROR_SUCCESS
                   ? RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size)
                   : rc;
    };
    const auto create = [&] {
        HKEY created = 0;
        const LONG rc = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Busy\\New", 0, nullptr, 0,
                                       KEY_ALL_ACCESS, nullptr, &created, nullptr);
        RegCloseKey(created);
        return rc;
    };
    start = Clock::now();
    EXPECT_EQ(read(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(write("Second"), ERROR_BUSY);
    EXPECT_EQ(read(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(create(), ERROR_BUSY);
    EXPECT_EQ(read(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(write("Third"), ERROR_BUSY);
    // None of them waited until it gave up, nor for one statement's busy
    // timeout of 1 s: the three writes would have taken 3 s.
    EXPECT_EQ(RegistryStoreGiveUps(), giveUps + 1);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(RegistryStoreStatus(), ERROR_BUSY);
    EXPECT_EQ(RegistryStoreProblem(), "The registry store '" + RegistryStoreFile() +
                                          "' cannot be used: It is in use by another program. "
                                          "(error 170)");

    // Given up, a write tries once without waiting; once the other program
    // lets go, the next one succeeds.
    EXPECT_EQ(write("Fourth"), ERROR_BUSY);
    EXPECT_EQ(RegistryStoreGiveUps(), giveUps + 1);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(write("Fourth"), ERROR_SUCCESS);
    EXPECT_EQ(RegistryStoreProblem(), "");

    // The store answered: a short lock is waited for again.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(write("Fifth"), ERROR_SUCCESS);
    release.join();
    EXPECT_EQ(RegistryStoreGiveUps(), giveUps + 1);
    sqlite3_close(other);
    RegCloseKey(key);
    SetRegistryFolder("");
}

} // namespace
