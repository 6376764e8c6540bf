// The lock processes share by name: one holder at a time, a bounded wait, a
// holder that dies lets it go, and a file in the lock's place that is not a
// plain file of the lock is refused with the reason.

#include "platform/win/ErrorCodes.h"
#include "platform/win/Folders.h"
#include "platform/win/NamedLock.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const char* const kName = "Test.Lock";

class NamedLockTest : public ::testing::Test {
protected:
    void SetUp() override { win::SetRegistryFolder(store.path()); }
    void TearDown() override { win::SetRegistryFolder(""); }

    std::string lockFile() const { return store.file(std::string(kName) + ".lock"); }

    // A child process that takes the lock and keeps it until it is killed,
    // or for `hold` when given.
    pid_t holder(std::chrono::milliseconds hold = 0ms) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            const win::NamedLock lock(kName, 0ms);
            const char taken = lock.status() == win::ERROR_SUCCESS ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1) _exit(1);
            if (hold > 0ms)
                usleep(static_cast<useconds_t>(hold.count() * 1000));
            else
                pause();
            _exit(0);
        }
        // Its own end closed, a child that ends without a word ends the read.
        close(ready[1]);
        char taken = 'n';
        EXPECT_EQ(read(ready[0], &taken, 1), 1);
        EXPECT_EQ(taken, 'y');
        close(ready[0]);
        return pid;
    }

    testing_support::TempDir store;
};

// The status of a lock taken without waiting in a child process, run as
// another user when the test runs as root.
win::LONG StatusAsAnotherUser() {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        const win::NamedLock lock(kName, 0ms);
        _exit(static_cast<int>(lock.status()) & 0xFF);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(NamedLockTest, OneHolderAtATimeAndAWaitThatEnds) {
    const pid_t pid = holder();
    {
        const auto start = Clock::now();
        const win::NamedLock lock(kName, 300ms);
        EXPECT_EQ(lock.status(), win::ERROR_BUSY);
        EXPECT_EQ(lock.file(), lockFile());
        EXPECT_GE(Clock::now() - start, 300ms);
        EXPECT_LT(Clock::now() - start, 3s);
    }
    {
        // Tests shorten the wait through the environment.
        setenv("CORVANE_LOCK_WAIT_MS", "50", 1);
        const auto start = Clock::now();
        const win::NamedLock lock(kName, 60s);
        unsetenv("CORVANE_LOCK_WAIT_MS");
        EXPECT_EQ(lock.status(), win::ERROR_BUSY);
        EXPECT_LT(Clock::now() - start, 3s);
    }

    // A holder that is killed lets the lock go at once.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    {
        const win::NamedLock lock(kName, 0ms);
        EXPECT_EQ(lock.status(), win::ERROR_SUCCESS);
    }

    // One that finishes while another waits hands it over.
    const pid_t brief = holder(200ms);
    {
        const win::NamedLock lock(kName, 10s);
        EXPECT_EQ(lock.status(), win::ERROR_SUCCESS);
    }
    waitpid(brief, nullptr, 0);
}

TEST_F(NamedLockTest, SomethingElseInTheFilesPlaceIsRefusedAndLeftAlone) {
    const std::string target = store.file("target");
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a symbolic link to a file",
         [&] {
             std::ofstream(target) << "kept";
             fs::create_symlink(target, lockFile());
         }},
        {"a symbolic link to nothing", [&] { fs::create_symlink(target, lockFile()); }},
        {"a folder", [&] { fs::create_directory(lockFile()); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lockFile().c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(lockFile());
        fs::remove(target);
        c.make();
        const auto type = fs::symlink_status(lockFile()).type();
        const win::NamedLock lock(kName, 0ms);
        EXPECT_EQ(lock.status(), win::ERROR_BAD_FILE_TYPE);
        EXPECT_EQ(fs::symlink_status(lockFile()).type(), type);
        if (fs::exists(target)) {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        }
    }
    fs::remove_all(lockFile());
}

// A lock file left by another user, which this user may read but not
// write, still serves: an advisory lock needs no right to write. One the
// user may not even read is refused as access denied.
TEST_F(NamedLockTest, AFileTheUserMayOnlyReadStillServes) {
    ASSERT_EQ(chmod(store.path().c_str(), 0755), 0);
    std::ofstream(lockFile()) << "";
    // Owned by root when the test runs as root (the child is another user).
    ASSERT_EQ(chmod(lockFile().c_str(), geteuid() == 0 ? 0644 : 0444), 0);
    {
        const win::NamedLock held(kName, 0ms);
        ASSERT_EQ(held.status(), win::ERROR_SUCCESS);
        EXPECT_EQ(StatusAsAnotherUser(), win::ERROR_BUSY);
    }
    EXPECT_EQ(StatusAsAnotherUser(), win::ERROR_SUCCESS);

    ASSERT_EQ(chmod(lockFile().c_str(), 0), 0);
    EXPECT_EQ(StatusAsAnotherUser(), win::ERROR_ACCESS_DENIED);
}

} // namespace
