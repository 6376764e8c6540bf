// Every writer of the platform under a file-size limit (ulimit -f): the
// write fails with an error the caller reports, the process lives on, the
// user's file keeps what it held, and no half-written temporary file is
// left beside it.

#include "platform/registry/Registry.h"
#include "platform/vb/Files.h"
#include "platform/vbide/model/FileIO.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/Profile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr rlim_t kLimit = 16 * 1024;
const std::string kBig(4 * kLimit, 'x');

// Runs `write` in a child process limited to kLimit bytes a file: what it
// returns (0 when it reported the failure), or 100 + the signal that ended it.
int UnderFileSizeLimit(const std::function<int()>& write) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
        int result = 98;
        try {
            result = write();
        } catch (const vb::Error&) {
            result = 0;
        }
        _exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(FileSizeLimit, AWriteBeyondItFailsAndLeavesTheFileAsItWas) {
    testing_support::TempDir dir;
    const std::string file = dir.file("a.bas");
    const std::string old = "[S]\r\nK=old\r\n";
    const struct {
        const char* what;
        std::function<int()> write; // 0 when the failure is reported
        bool appends;               // the writer adds to the file's end
    } cases[] = {
        {"the runtime's log",
         [&] {
             vb::AppendingFile log;
             log.Open(file);
             log.Write(kBig);
             return 1;
         },
         true},
        {"a module saved",
         [&] {
             vbide::ReplaceFileContents(file, kBig);
             return 1;
         },
         false},
        {"a profile file",
         [&] {
             // Refused with the reason: the file would be too large.
             return win::WritePrivateProfileStringA("S", "K", kBig.c_str(), file.c_str()) ||
                            win::GetLastError() != win::ERROR_FILE_SYSTEM_LIMITATION
                        ? 1
                        : 0;
         },
         false},
        {"the registry store",
         [&] {
             // Refused with the reason, which names the store.
             win::SetRegistryFolder(dir.file("store"));
             const win::LONG rc =
                 win::RegSetValueEx(win::HKEY_CURRENT_USER, "V", 0, win::REG_BINARY,
                                    reinterpret_cast<const win::BYTE*>(kBig.data()),
                                    static_cast<win::DWORD>(kBig.size()));
             return rc == win::ERROR_FILE_SYSTEM_LIMITATION &&
                            win::RegistryStoreProblem(rc) ==
                                "The registry store '" + win::RegistryStoreFile() +
                                    "' cannot be used: It is too large for the file-size "
                                    "limit. (error 665)"
                        ? 0
                        : 1;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.file("store"));
        { std::ofstream(file, std::ios::binary) << old; }
        EXPECT_EQ(UnderFileSizeLimit(c.write), 0);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.path() == file || entry.path().filename() == "store") << entry.path();
        std::ifstream in(file, std::ios::binary);
        const std::string now(std::istreambuf_iterator<char>(in), {});
        // A log keeps what it held in front of the lines that did not fit.
        EXPECT_EQ(c.appends ? now.substr(0, old.size()) : now, old);
    }

    // The store keeps what it held before the write it refused.
    win::SetRegistryFolder(dir.file("store"));
    const win::BYTE before[4] = {1, 2, 3, 4};
    ASSERT_EQ(win::RegSetValueEx(win::HKEY_CURRENT_USER, "Kept", 0, win::REG_BINARY, before, 4), 0);
    EXPECT_EQ(UnderFileSizeLimit([&] {
                  return win::RegSetValueEx(win::HKEY_CURRENT_USER, "Kept", 0, win::REG_BINARY,
                                            reinterpret_cast<const win::BYTE*>(kBig.data()),
                                            static_cast<win::DWORD>(kBig.size())) == 0;
              }),
              0);
    win::BYTE after[8] = {};
    win::DWORD size = sizeof after;
    EXPECT_EQ(win::RegQueryValueEx(win::HKEY_CURRENT_USER, "Kept", nullptr, nullptr, after, &size),
              0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(after), size),
              std::string(reinterpret_cast<const char*>(before), 4));
    win::SetRegistryFolder("");
}

} // namespace
