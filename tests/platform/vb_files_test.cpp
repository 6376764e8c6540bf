// Files as the language sees them: whole-file reads of regular files only,
// the language's file errors, and the small file-system calls.

#include "platform/vb/Files.h"
#include "support/TempDir.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(VbFiles, ReadsTheBytesAsTheyAre) {
    testing_support::TempDir dir;
    const std::string content("line 1\r\nline 2\n\x00\x81\xFF end", 22);
    std::ofstream(dir.file("t.dat"), std::ios::binary) << content;
    // An empty file reads as an empty string, not as an error.
    std::ofstream(dir.file("empty.dat"), std::ios::binary);
    EXPECT_EQ(vb::ReadAnsiFile(dir.file("t.dat")), content);
    EXPECT_EQ(vb::ReadAnsiFile(dir.file("empty.dat")), "");
}

TEST(VbFiles, NamesWithAccentsReachTheFileSystem) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("caf\xC3\xA9.dat"), std::ios::binary) << "x";
    // The file is created under its UTF-8 name (é as C3 A9) and read through the single byte E9,
    // so the path must be converted from the code page before it is opened.
    EXPECT_EQ(vb::ReadAnsiFile(dir.path() + "/caf\xE9.dat"), "x");
}

TEST(VbFiles, RaisesTheLanguagesFileErrors) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("plain"), std::ios::binary) << "x";
    std::ofstream(dir.file("locked"), std::ios::binary) << "x";
    // Mode 0 removes every permission, so reading gives 70; the loop skips that case for root.
    chmod(dir.file("locked").c_str(), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.file("missing.dat"), 53},
        {dir.file("no/such/folder.dat"), 76},
        {dir.file("plain/below.dat"), 76},
        {dir.path(), 75},
        {"", 75},
        {dir.file("locked"), 70},
    };
    for (const auto& c : cases) {
        // The cases split like this: a missing file gives 53, and a missing folder or a path below
        // a regular file gives 76. A folder or the empty path gives 75.
        if (c.error == 70 && geteuid() == 0) continue; // permissions do not stop root
        try {
            vb::ReadAnsiFile(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.path;
        }
    }
}

// The one place the system's error codes become the language's.
TEST(VbFiles, SystemErrorsBecomeTheLanguagesFileErrors) {
    const struct {
        int systemError;
        bool folderExists;
        std::int32_t number;
    } cases[] = {
        {ENOENT, true, 53}, {ENOENT, false, 76}, {ENOTDIR, true, 76}, {ENAMETOOLONG, true, 76},
        {EACCES, true, 70}, {EPERM, true, 70},   {EROFS, true, 70},   {ENOSPC, true, 61},
        {EDQUOT, true, 61}, {EIO, true, 57},     {EEXIST, true, 75},  {EISDIR, true, 75},
        {EMFILE, true, 75},
    };
    // folderExists decides ENOENT: 53 when the folder is there and only the file is missing, 76
    // when the folder is missing too.
    for (const auto& c : cases)
        EXPECT_EQ(vb::FileErrorNumber(c.systemError, c.folderExists), c.number) << c.systemError;
}

// Reads `path` on a thread of its own: a read that blocks fails the test
// instead of hanging it.
int ReadErrorWithin(const std::string& path, std::size_t maxBytes, std::string& description) {
    // The promise lives in a shared_ptr copied into the detached thread, so it outlives this
    // function when the wait times out.
    auto done = std::make_shared<std::promise<std::pair<int, std::string>>>();
    std::future<std::pair<int, std::string>> result = done->get_future();
    std::thread([path, maxBytes, done] {
        try {
            vb::ReadAnsiFile(path, maxBytes);
            done->set_value({0, {}});
        } catch (const vb::Error& e) {
            done->set_value({e.number(), e.err().Description});
        }
    }).detach();
    // After 10 seconds the test fails with -1 and leaves `description` unchanged; the reading
    // thread is left to run on.
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " does not return";
        return -1;
    }
    auto [number, text] = result.get();
    description = text;
    return number;
}

// A FIFO would block on open and /dev/zero never ends, so both must be refused before any read,
// like a folder. The eleven-byte file is refused under a limit of 10 and read under 11, so the
// limit counts bytes and allows a file of exactly that size.
TEST(VbFiles, OnlyRegularFilesUpToTheLimitAreRead) {
    testing_support::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::ofstream(dir.file("eleven"), std::ios::binary) << "eleven byte";
    const struct {
        std::string path;
        std::size_t maxBytes;
        std::string reason;
    } cases[] = {
        {dir.file("pipe"), vb::kMaxFileRead, "is not a regular file"},
        {"/dev/zero", vb::kMaxFileRead, "is not a regular file"},
        {dir.path(), vb::kMaxFileRead, "is not a regular file"},
        {dir.file("eleven"), 10, "is larger than 10 bytes"},
    };
    for (const auto& c : cases) {
        std::string description;
        EXPECT_EQ(ReadErrorWithin(c.path, c.maxBytes, description), 75) << c.path;
        EXPECT_EQ(description, "Path/File access error: '" + c.path + "' " + c.reason);
    }
    EXPECT_EQ(vb::ReadAnsiFile(dir.file("eleven"), 11), "eleven byte");
}

TEST(VbFiles, FoldersAndPermissions) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("file")) << "x";
    EXPECT_EQ(vb::KindOf(dir.file("file")), vb::PathKind::File);
    EXPECT_EQ(vb::KindOf(dir.path()), vb::PathKind::Folder);
    // A path below a regular file, and the empty path, both report Missing rather than raising.
    EXPECT_EQ(vb::KindOf(dir.file("file/below")), vb::PathKind::Missing);
    EXPECT_EQ(vb::KindOf(""), vb::PathKind::Missing);

    vb::MakeFolder(dir.file("new"));
    vb::MakeFolder(dir.file("new")); // an existing folder is fine
    EXPECT_EQ(vb::KindOf(dir.file("new")), vb::PathKind::Folder);
    // Returns the number of the vb::Error that `call` raises, or 0 when it returns normally.
    const auto raised = [](auto call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e.number();
        }
        return 0;
    };
    // MakeFolder over an existing file gives 75, and with a missing parent gives 76, so it creates
    // only the last folder.
    EXPECT_EQ(raised([&] { vb::MakeFolder(dir.file("file")); }), 75);
    EXPECT_EQ(raised([&] { vb::MakeFolder(dir.file("missing/new")); }), 76);

    chmod(dir.file("file").c_str(), 0444);
    EXPECT_TRUE(vb::IsReadOnlyFile(dir.file("file")));
    vb::MakeWritable(dir.file("file"));
    EXPECT_FALSE(vb::IsReadOnlyFile(dir.file("file")));
    // A folder is not reported as a read-only file.
    EXPECT_FALSE(vb::IsReadOnlyFile(dir.path()));
}

} // namespace
