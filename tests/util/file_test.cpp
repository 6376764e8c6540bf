#include "util/MXFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MXFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mxfile_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    vb::String Write(const char* name, const std::string& bytes,
                     fs::perms perms = fs::perms(0644)) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        fs::permissions(p, perms);
        return p.string();
    }
    fs::path dir;
};

TEST_F(MXFileTest, ExistenceTests) {
    const vb::String file = Write("a.dat", "x");
    const vb::String readOnly = Write("ro.dat", "x", fs::perms(0444));
    const vb::String folder = dir.string();
    fs::create_directory(dir / "ro");
    fs::permissions(dir / "ro", fs::perms(0555));
    struct Case {
        vb::String path;
        bool file, folder, readOnly;
    } cases[] = {
        {file, true, false, false},
        {readOnly, true, false, true},
        {folder, false, true, false},
        {(dir / "ro").string(), false, true, false}, // a read-only folder is no read-only file
        {(dir / "missing.dat").string(), false, false, false},
        {(dir / "missing" / "a.dat").string(), false, false, false},
        {"", false, false, false},
        {file + "/below", false, false, false}, // a file used as a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MXFile::FileExists(c.path), c.file);
        EXPECT_EQ(MXFile::PathExists(c.path), c.folder);
        EXPECT_EQ(MXFile::FileReadOnly(c.path), c.readOnly);
    }
}

TEST_F(MXFileTest, ReadKeepsEveryByte) {
    std::string bytes = "Line 1\r\nLine 2\n\r\n";
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    vb::String data = "stale";
    MXFile::FileBinaryRead(Write("all.dat", bytes), data);
    EXPECT_EQ(data, bytes);
    MXFile::FileBinaryRead(Write("empty.dat", ""), data);
    EXPECT_EQ(data, "");
}

TEST_F(MXFileTest, ReadRaisesTheFileErrors) {
    struct Case {
        vb::String path;
        std::int32_t number;
    } cases[] = {
        {(dir / "missing.dat").string(), 53},
        {(dir / "missing" / "a.dat").string(), 76},
        {dir.string(), 75},
        {"", 75},
        {"/dev/zero", 75}, // never ends: not a regular file
    };
    for (const auto& c : cases) {
        vb::String data;
        try {
            MXFile::FileBinaryRead(c.path, data);
            ADD_FAILURE() << c.path << " read without error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.path;
        }
    }
}

} // namespace
