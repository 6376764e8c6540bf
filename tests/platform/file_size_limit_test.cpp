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

// Runs `write` in a child process limited to `bytes` a file: what it
// returns (0 when it reported the failure), or 100 + the signal that ended it.
int UnderFileSizeLimit(const std::function<int()>& write, rlim_t bytes = kLimit) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{bytes, bytes};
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

// A store whose main file is below the limit: the write is refused
// where it first goes, the store's journal, and is named for the limit all
// the same; the store keeps what it held and takes the next write.
TEST(FileSizeLimit, AStoreWriteItsJournalCannotTakeIsRefusedForTheLimit) {
    const win::BYTE small[4] = {1, 2, 3, 4};
    const std::string kept(200, 'k');
    for (const rlim_t limit : {32 * 1024, 48 * 1024, 64 * 1024}) {
        SCOPED_TRACE(limit);
        testing_support::TempDir dir;
        const std::string store = dir.file("store/registry.db");
        win::SetRegistryFolder(dir.file("store"));
        auto set = [](const char* name, const void* data, std::size_t size) {
            return win::RegSetValueEx(win::HKEY_CURRENT_USER, name, 0, win::REG_BINARY,
                                      static_cast<const win::BYTE*>(data),
                                      static_cast<win::DWORD>(size));
        };
        ASSERT_EQ(set("Small", small, sizeof small), 0);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(set(("Kept" + std::to_string(i)).c_str(), kept.data(), kept.size()), 0);
        // Closed, so that everything is in the main file and the journal
        // is empty.
        win::SetRegistryFolder(dir.file("elsewhere"));
        ASSERT_EQ(win::RegistryStoreStatus(), 0);
        const auto mainFile = fs::file_size(store);
        ASSERT_LT(mainFile, limit);

        const std::string big(2 * limit, 'x');
        EXPECT_EQ(UnderFileSizeLimit(
                      [&] {
                          win::SetRegistryFolder(dir.file("store"));
                          const win::LONG rc = set("Small", big.data(), big.size());
                          return rc == win::ERROR_FILE_SYSTEM_LIMITATION &&
                                         win::RegistryStoreProblem(rc) ==
                                             "The registry store '" + store +
                                                 "' cannot be used: It is too large for the "
                                                 "file-size limit. (error 665)"
                                     ? 0
                                     : 1;
                      },
                      limit),
                  0)
            << "not refused with the file-size limit named";
        EXPECT_EQ(fs::file_size(store), mainFile); // not the file that met the limit

        win::SetRegistryFolder(dir.file("store"));
        auto read = [](const char* name) {
            std::string data(4096, '\0');
            win::DWORD size = static_cast<win::DWORD>(data.size());
            const win::LONG rc =
                win::RegQueryValueEx(win::HKEY_CURRENT_USER, name, nullptr, nullptr,
                                     reinterpret_cast<win::BYTE*>(data.data()), &size);
            return rc == 0 ? data.substr(0, size) : "error " + std::to_string(rc);
        };
        EXPECT_EQ(read("Small"), std::string(reinterpret_cast<const char*>(small), sizeof small));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(read(("Kept" + std::to_string(i)).c_str()), kept) << i;
        EXPECT_EQ(set("Small", kept.data(), kept.size()), 0);
        EXPECT_EQ(read("Small"), kept);
        win::SetRegistryFolder("");
    }
}

} // namespace
