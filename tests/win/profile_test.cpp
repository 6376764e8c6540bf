/*
 * Exercises the profile-file functions against real files. It reads a section into a
 * zero-separated buffer and writes keys or whole sections while every other byte stays as it was.
 * It also resolves bare file names in the Windows folder and refuses files that cannot or must not
 * be written. The fixture points the registry folder at one temporary folder and resets it
 * afterwards, while the file under test lives alone in a second one. Some tests fork children,
 * either to act as another user or to write at the same time.
 */
#include "platform/registry/Registry.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/Profile.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace win;
using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // nullopt lets tests tell a missing file apart from an empty one.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode writes CR LF pairs exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

class Profile : public testing::Test {
protected:
    void SetUp() override { SetRegistryFolder(store_.path()); }
    void TearDown() override { SetRegistryFolder(""); }

    // The file as the tests name it: an absolute path in a folder of its own.
    std::string file() const { return files_.file("test.ini"); }

    testing_support::TempDir store_;
    // Holds only the file under test, so the writing test can count directory entries to show that
    // no temporary file is left beside it.
    testing_support::TempDir files_;
};

TEST_F(Profile, ReadingASection) {
    // Section A shows the reading rules: spaces around key and value are trimmed ("  y = 2 "
    // becomes "y=2"), blank lines are dropped, comment lines are kept, and the section name
    // matches in any case.
    const std::string file = "[A]\r\nx=1\r\n  y = 2 \r\n\r\n;note\r\n[B]\r\nz=3";
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // nothing: no file
        const char* section;
        DWORD size;
        std::string buffer; // what the call leaves, up to and including the closing zeros
        // The result counts bytes written without the final zero. With size 12, "abc=1\0" takes 6
        // bytes, "def=" takes 4 and the two closing zeros take 2, giving 10. With size 4, only
        // "ab" fits, giving 2.
        DWORD result;
    } cases[] = {
        {"CR LF, entries trimmed", file, "a", 64, "x=1\0y=2\0;note\0\0"s, 14},
        {"no final line end", file, "B", 64, "z=3\0\0"s, 4},
        {"LF only", "[A]\nk=v\n[B]\n"s, "A", 64, "k=v\0\0"s, 4},
        {"exactly fits", file, "B", 5, "z=3\0\0"s, 4},
        {"cut short", "[A]\nabc=1\ndef=2\n"s, "A", 12, "abc=1\0def=\0\0"s, 10},
        {"cut inside the first", "[A]\nabc=1\n"s, "A", 4, "ab\0\0"s, 2},
        {"missing section", file, "C", 64, "\0\0"s, 0},
        {"empty section", "[A]\r\n\r\n[B]\r\n"s, "A", 64, "\0\0"s, 0},
        {"missing file", std::nullopt, "A", 64, "\0\0"s, 0},
    };
    for (const Case& c : cases) {
        // Removing the file each time keeps one case's contents out of the next, and leaves the
        // missing-file case with no file.
        fs::remove(this->file());
        if (c.bytes) WriteFile(this->file(), *c.bytes);
        // The buffer is filled with '#' so bytes the call did not write stay visible; only the
        // prefix up to the closing zeros is compared.
        std::string buffer(c.size, '#');
        EXPECT_EQ(GetPrivateProfileSectionA(c.section, buffer.data(), c.size, this->file().c_str()),
                  c.result)
            << c.what;
        EXPECT_EQ(buffer.substr(0, c.buffer.size()), c.buffer) << c.what;
    }
}

TEST_F(Profile, WritingKeepsUntouchedLinesByteForByte) {
    const auto set = [](const char* section, const char* key, const char* value) {
        return [=](const char* f) { return WritePrivateProfileStringA(section, key, value, f); };
    };
    const auto replace = [](const char* section, std::string list) {
        // The list is captured as a std::string because it holds embedded zeros, which the s
        // literals keep.
        return [=](const char* f) { return WritePrivateProfileSectionA(section, list.c_str(), f); };
    };
    struct Case {
        const char* what;
        std::optional<std::string> before;
        std::function<BOOL(const char*)> write;
        // nullopt here means no file may exist afterwards.
        std::optional<std::string> after;
    } cases[] = {
        {"new file", std::nullopt, set("Add-Ins32", "CorvaneRizovar.Connect", "3"),
         "[Add-Ins32]\r\nCorvaneRizovar.Connect=3\r\n"},
        {"key replaced in place, LF kept",
         "; top\n[add-ins32]\nA=1\ncorvanerizovar.connect = 0\nB=2\n"s,
         set("Add-Ins32", "CorvaneRizovar.Connect", "3"),
         "; top\n[add-ins32]\nA=1\nCorvaneRizovar.Connect=3\nB=2\n"},
        {"key added after the section's last entry", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2"s,
         set("s", "C", "3"), "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2"},
        {"key added to a last line without line end", "[S]\r\nA=1"s, set("S", "C", "3"),
         "[S]\r\nA=1\r\nC=3\r\n"},
        {"section added at the end", "[S]\nA=1"s, set("T", "k", "v"), "[S]\nA=1\n\n[T]\nk=v\n"},
        {"same value: file untouched", "[S]\r\nA=1"s, set("S", "A", "1"), "[S]\r\nA=1"},
        {"key deleted", "[S]\r\nA=1\r\nB=2\r\n"s, set("S", "a", nullptr), "[S]\r\nB=2\r\n"},
        {"section deleted", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"s, set("s", nullptr, nullptr),
         "[T]\r\nB=2\r\n"},
        {"deleting from a missing file creates none", std::nullopt, set("S", "a", nullptr),
         std::nullopt},
        {"section replaced, others kept",
         "[X]\r\nq=1\r\n[Add-Ins32]\r\nA=1\r\nCorvaneRizovar.Connect=3\r\nB=2\r\n\r\n[Y]\r\n"s,
         replace("Add-Ins32", "A=1\0B=2\0\0"s),
         "[X]\r\nq=1\r\n[Add-Ins32]\r\nA=1\r\nB=2\r\n\r\n[Y]\r\n"},
        {"emptied section stays", "[Add-Ins32]\r\nCorvaneRizovar.Connect=3\r\n"s,
         replace("Add-Ins32", "\0"s), "[Add-Ins32]\r\n"},
        {"section written into a missing file", std::nullopt, replace("S", "a=1\0\0"s),
         "[S]\r\na=1\r\n"},
    };
    // Across the cases, a replaced key takes the caller's spelling with no spaces around '=' while
    // the file's line ends stay. A new key goes after the section's last entry, before any blank
    // lines. A new section follows one blank line. A null key deletes the whole section, and
    // writing an unchanged value leaves the bytes untouched, even a missing final line end.
    for (const Case& c : cases) {
        fs::remove(file());
        if (c.before) WriteFile(file(), *c.before);
        EXPECT_EQ(c.write(file().c_str()), 1) << c.what;
        EXPECT_EQ(ReadFile(file()), c.after) << c.what;
        // Nothing is left beside the file.
        const auto entries = std::distance(fs::directory_iterator(files_.path()), {});
        // Exactly one entry is allowed when the file should exist, and none when it should not.
        EXPECT_EQ(entries, c.after ? 1 : 0) << c.what;
    }
}

TEST_F(Profile, BareNamesLiveInTheWindowsFolder) {
    EXPECT_EQ(WritePrivateProfileStringA("Add-Ins32", "A", "1", "VBADDIN.INI"), 1);
    // A bare file name written above must land in WindowsFolder().
    const std::string ini = WindowsFolder() + "/VBADDIN.INI";
    EXPECT_EQ(ReadFile(ini), "[Add-Ins32]\r\nA=1\r\n");

    // An existing file is found whatever the case of its name.
    fs::rename(ini, WindowsFolder() + "/vbaddin.ini");
    EXPECT_EQ(WritePrivateProfileStringA("Add-Ins32", "B", "2", "VBADDIN.INI"), 1);
    char buffer[64];
    // 8 counts "A=1\0B=2\0" without the final zero, and the 9 bytes compared include it.
    EXPECT_EQ(GetPrivateProfileSectionA("Add-Ins32", buffer, sizeof buffer, "VbAddIn.ini"), 8u);
    EXPECT_EQ(std::string(buffer, 9), "A=1\0B=2\0\0"s);
    // The write went to the lower-case file instead of recreating the upper-case name.
    EXPECT_FALSE(fs::exists(ini));
}

TEST_F(Profile, ASectionIsReadWholeHoweverLong) {
    EXPECT_TRUE(ReadProfileSection("S", file().c_str()).empty()); // no file
    // Lists around the first buffer's size (4096 bytes, the last two for
    // the closing zeros) and far beyond it.
    for (std::size_t listSize : {4093u, 4094u, 4095u, 50000u}) {
        std::vector<std::string> entries;
        std::size_t size = 0; // entries and their zeros
        const auto add = [&](std::string entry) {
            size += entry.size() + 1;
            entries.push_back(std::move(entry));
        };
        // Filler entries of about 45 bytes each, zero included, are added until 60 or fewer bytes
        // remain.
        for (int i = 0; listSize - size > 60; ++i)
            add("K" + std::to_string(i) + "=" + std::string(40, 'v'));
        // "Z=" is 2 bytes and its zero is 1, hence minus 3, so the size ends exactly at listSize.
        // For example, with 50 bytes left, "Z=" plus 47 v's plus the zero adds 50.
        add("Z=" + std::string(listSize - size - 3, 'v'));
        std::string text = "[S]\r\n";
        for (const std::string& entry : entries)
            text += entry + "\r\n";
        ASSERT_EQ(size, listSize);
        // The following section checks that reading stops at [T].
        WriteFile(file(), text + "[T]\r\nx=1\r\n");
        // Asked for in lower case, so the section must also match regardless of case.
        EXPECT_EQ(ReadProfileSection("s", file().c_str()), entries) << listSize;
    }
}

TEST_F(Profile, FilesThatCannotBeWrittenAreLeftAsTheyAre) {
    WriteFile(file(), "[S]\r\nA=1\r\n");
    // Made read-only, the file must make the write fail with ERROR_ACCESS_DENIED and keep its
    // bytes.
    chmod(file().c_str(), 0444);
    SetLastError(0);
    EXPECT_EQ(WritePrivateProfileStringA("S", "A", "2", file().c_str()), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadFile(file()), "[S]\r\nA=1\r\n");

    // A writable file keeps its permissions when it is replaced.
    chmod(file().c_str(), 0640);
    EXPECT_EQ(WritePrivateProfileStringA("S", "A", "2", file().c_str()), 1);
    struct stat info {};
    ASSERT_EQ(stat(file().c_str(), &info), 0);
    // 07777 keeps the permission bits, including setuid, setgid and sticky, and drops the
    // file-type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const std::string nowhere = files_.file("missing/test.ini");
    // The folder "missing" does not exist, so the write fails with ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(WritePrivateProfileStringA("S", "A", "2", nowhere.c_str()), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // A null section list is refused as an invalid parameter.
    EXPECT_EQ(WritePrivateProfileSectionA("S", nullptr, file().c_str()), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Whoever may write the folder could replace the file in it: the file's own
// permissions decide. The write runs as a user other than the file's owner
// (nobody, when the test runs as root).
TEST_F(Profile, AFileTheUserMayNotWriteIsNotReplacedThroughItsFolder) {
    WriteFile(file(), "[S]\r\nA=1\r\n");
    chmod(file().c_str(), 0464); // others may write, its owner may not
    // The folder is opened to everyone, so only the file's own bits stand between the child and a
    // replacement made through the folder.
    chmod(files_.path().c_str(), 0777);
    struct stat before {};
    ASSERT_EQ(stat(file().c_str(), &before), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Exit code 2 marks that switching to another user failed, kept apart from the write's
        // result.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        SetLastError(0);
        const BOOL written = WritePrivateProfileStringA("S", "A", "2", file().c_str());
        // The child exits 0 only when the write failed with access denied.
        _exit(!written && GetLastError() == DWORD(ERROR_ACCESS_DENIED) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    struct stat after {};
    ASSERT_EQ(stat(file().c_str(), &after), 0);
    // The same inode and owner show that the file was not swapped for a new one through the
    // writable folder.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(ReadFile(file()), "[S]\r\nA=1\r\n");
}

// Something else in the file's place is refused, read or written, with its
// own reason, and stays as it is.
TEST_F(Profile, WhatIsNoProfileFileIsRefusedWithItsReason) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        LONG code;
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, ERROR_BAD_FILE_TYPE,
         "It is not a regular file."},
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         ERROR_BAD_FILE_TYPE, "It is not a regular file."},
        {"a file larger than 64 MB",
         [](const std::string& f) {
             WriteFile(f, "[S]\r\n");
             // 64u << 20 is 67108864 bytes, the 64 MB limit, so one byte more is just over it.
             fs::resize_file(f, (64u << 20) + 1);
         },
         ERROR_FILE_TOO_LARGE, "It is larger than 64 MB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file());
        c.make(file());
        // Recorded before the calls, so the last check shows that whatever is in the file's place
        // was left as found.
        const auto type = fs::status(file()).type();
        SetLastError(0);
        EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", file().c_str()), 0);
        EXPECT_EQ(GetLastError(), DWORD(c.code));
        char buffer[16];
        SetLastError(0);
        // Reading fails with the same code that writing did.
        GetPrivateProfileSectionA("S", buffer, sizeof buffer, file().c_str());
        EXPECT_EQ(GetLastError(), DWORD(c.code));
        // The message quotes the path, gives the reason for the code and ends with the number.
        EXPECT_EQ(ProfileFileProblem(file().c_str(), GetLastError()),
                  "The file '" + file() + "' cannot be used: " + c.reason + " (error " +
                      std::to_string(c.code) + ")");
        EXPECT_EQ(fs::status(file()).type(), type);
    }
    fs::remove_all(file());
}

TEST_F(Profile, ConcurrentWritersLoseNoEntry) {
    // Four processes each write 25 keys of their own into one section. All 100 must be there at
    // the end, which holds only if no write overwrites another's result.
    constexpr int kProcesses = 4;
    constexpr int kKeys = 25;
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int key = 0; key < kKeys; ++key) {
                const std::string name = "P" + std::to_string(process) + "K" + std::to_string(key);
                ok &= WritePrivateProfileStringA("S", name.c_str(), "1", file().c_str()) == 1;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 8192 bytes is far above 100 entries of at most 8 bytes each, since "P3K24=1" plus its zero
    // is 8.
    std::string buffer(8192, '\0');
    GetPrivateProfileSectionA("S", buffer.data(), static_cast<DWORD>(buffer.size()),
                              file().c_str());
    int entries = 0;
    // Walks the zero-separated list up to the empty entry that ends it.
    for (const char* entry = buffer.c_str(); *entry; entry += std::strlen(entry) + 1)
        ++entries;
    EXPECT_EQ(entries, kProcesses * kKeys);
}

} // namespace
