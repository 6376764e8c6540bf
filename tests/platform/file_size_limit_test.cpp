// Every writer of the platform under a file-size limit (ulimit -f): the
// write fails with an error the caller reports, the process lives on, and
// no half-written temporary file is left beside the user's file.

#include "platform/registry/Registry.h"
#include "platform/vb/Files.h"
#include "platform/vbide/model/FileIO.h"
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

TEST(FileSizeLimit, AWriteBeyondItFailsAndLeavesNoTemporaryFile) {
    testing_support::TempDir dir;
    const std::string file = dir.file("a.bas");
    const struct {
        const char* what;
        std::function<int()> write; // 0 when the failure is reported
    } cases[] = {
        {"the runtime's log",
         [&] {
             vb::AppendingFile log;
             log.Open(file);
             log.Write(kBig);
             return 1;
         }},
        {"a module saved",
         [&] {
             vbide::ReplaceFileContents(file, kBig);
             return 1;
         }},
        {"a profile file",
         [&] {
             return win::WritePrivateProfileStringA("S", "K", kBig.c_str(), file.c_str()) ? 1 : 0;
         }},
        {"the registry store",
         [&] {
             win::SetRegistryFolder(dir.file("store"));
             return win::RegSetValueEx(win::HKEY_CURRENT_USER, "V", 0, win::REG_BINARY,
                                       reinterpret_cast<const win::BYTE*>(kBig.data()),
                                       static_cast<win::DWORD>(kBig.size())) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.file("store"));
        { std::ofstream(file) << "old"; }
        EXPECT_EQ(UnderFileSizeLimit(c.write), 0);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.path() == file || entry.path().filename() == "store") << entry.path();
    }
}

} // namespace
