/*
 * Tests CXRecentFiles, which shows the recent-file list kept in a registry key as items of a menu
 * array. The fixture installs ApiHandler as the global error handler before opening the key, and
 * it closes the key before removing the handler. Touch creates real files because entries whose
 * files are gone are dropped. FakeMenu records each item's caption, tag and visibility.
 */
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/CXRecentFiles.h"
#include "util/FakeMenu.h"
#include "util/MXRegistry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class CXRecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        goErrorHandler = &handler;
        hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\Recent Files",
                                      win::KEY_ALL_ACCESS);
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(hKey);
        goErrorHandler = nullptr;
    }
    vb::String Touch(const std::string& name) {
        const std::string path = dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "x";
        return path;
    }

    testing_support::TempRegistry store;
    testing_support::TempDir dir;
    ApiHandler handler;
    win::HKEY hKey = 0;
};

TEST_F(CXRecentFilesTest, MenuItemsFollowTheList) {
    FakeMenu menu;
    CXRecentFiles files;
    files.Initialize(menu, hKey);
    // Initialize makes eleven items. Entries fill items 1 to 9 and item 10 is a separator, and all
    // of them stay hidden while the list is empty.
    ASSERT_EQ(menu.items.size(), 11u);
    EXPECT_EQ(menu.items[10].caption, "-");
    EXPECT_TRUE(menu.Shown().empty()); // the separator too

    // Short names, so that the folder's own path is all that is elided.
    const vb::String a = Touch("a.dat");
    const vb::String b = Touch("R&D.dat");
    files.Add(a);
    files.Add(b);
    // Two entries plus the separator are shown.
    ASSERT_EQ(menu.Shown().size(), 3u);
    // Each caption starts with a numbered access key. An ampersand in the file name is doubled so
    // it is drawn rather than taken as an access key.
    EXPECT_EQ(menu.items[1].caption.substr(0, 3), "&1 ");
    EXPECT_NE(menu.items[1].caption.find("R&&D.dat"), vb::String::npos);
    // The newest file comes first, both in the menu and at Item(1).
    EXPECT_EQ(menu.items[1].tag, b);
    EXPECT_EQ(menu.items[2].tag, a);
    EXPECT_TRUE(menu.items[10].visible);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Item(1), b);
}

TEST_F(CXRecentFilesTest, LongPathsAreElidedButNamesNeverCut) {
    FakeMenu menu;
    CXRecentFiles files;
    files.Initialize(menu, hKey);
    const vb::String shortName = Touch("one/two/three/four/t.dat");
    const vb::String longName = Touch("x/a_template_file_with_a_long_name.dat");
    files.Add(shortName);
    files.Add(longName);
    const vb::String elided = menu.items[2].caption.substr(3);
    // The path is cut to at most 27 characters by replacing middle folders with "/.../". The last
    // folder and the name are kept.
    EXPECT_LE(elided.size(), 27u) << elided;
    EXPECT_NE(elided.find("/.../"), vb::String::npos) << elided;
    EXPECT_TRUE(elided.ends_with("/four/t.dat")) << elided;
    // A name that is already too long is shown whole, without its folder, rather than cut.
    EXPECT_EQ(menu.items[1].caption, "&1 a_template_file_with_a_long_name.dat");
}

TEST_F(CXRecentFilesTest, FilesThatAreGoneLeaveMenuAndKey) {
    const vb::String kept = Touch("kept.dat");
    const vb::String gone = Touch("gone.dat");
    {
        FakeMenu menu;
        CXRecentFiles files;
        // A fresh list reads the key again and drops the entry whose file was removed.
        files.Initialize(menu, hKey);
        files.Add(kept);
        files.Add(gone);
        EXPECT_EQ(menu.Shown().size(), 3u);
    }
    std::filesystem::remove(gone);
    FakeMenu menu;
    CXRecentFiles files;
    files.Initialize(menu, hKey);
    EXPECT_EQ(files.Count(), 1);
    EXPECT_EQ(menu.items[1].tag, kept);
    // The key is rewritten to match: the survivor moves to value "1" and value "2" is deleted.
    EXPECT_EQ(MXRegistry::GetRegString(hKey, "1", ""), kept);
    EXPECT_FALSE(MXRegistry::RegValueExists(hKey, "2"));

    std::filesystem::remove(kept);
    // Add also rechecks the list, so the entry whose file was just removed goes as well, leaving
    // nothing shown.
    files.Add(gone + ".missing"); // a file that does not exist is dropped at once
    EXPECT_EQ(files.Count(), 0);
    EXPECT_TRUE(menu.Shown().empty());
}

} // namespace
