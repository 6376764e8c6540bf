/*
 * Tests CXRecent, a recent list kept in a registry key. Entries are stored as the values "1" to
 * "n", properties as "n_PropString" and the limit as "MaxCount". Every change writes the whole
 * list back, renumbering values and deleting leftovers. Stored() reads through a fresh instance,
 * so the checks see what was saved rather than the in-memory list. SetUp installs the error
 * handler before the key is opened, and TearDown closes the key first.
 */
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/CXRecent.h"
#include "util/MXRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace MXRegistry;

namespace {

class CXRecentTest : public ::testing::Test {
protected:
    void SetUp() override {
        goErrorHandler = &handler;
        hKey = OpenRegKey(win::HKEY_CURRENT_USER,
                          "Software\\Mirrowen\\Corvane\\Rizovar\\FMain\\Recent Files",
                          win::KEY_ALL_ACCESS);
    }
    void TearDown() override {
        CloseRegKey(hKey);
        goErrorHandler = nullptr;
    }
    // The entries as a fresh list reads them from the key.
    std::vector<vb::String> Stored() {
        // A second instance over the same key shows exactly what the last save wrote.
        CXRecent reread;
        reread.Initialize(hKey);
        return {reread.begin(), reread.end()};
    }
    std::vector<vb::String> Entries(const CXRecent& list) { return {list.begin(), list.end()}; }

    testing_support::TempRegistry store;
    ApiHandler handler;
    win::HKEY hKey = 0;
};

TEST_F(CXRecentTest, EmptyKeyGivesAnEmptyList) {
    CXRecent list;
    list.Initialize(hKey);
    EXPECT_EQ(list.Count(), 0);
    // An empty key gives the default limit of 9.
    EXPECT_EQ(list.MaxCount(), 9);
    // Positions are 1-based. Reading past the end gives an empty string, while position 0 or
    // removing from an empty list raises.
    EXPECT_EQ(list.Item(1), "");
    EXPECT_EQ(list.Property(1, "a"), "");
    EXPECT_THROW(list.Item(0), vb::Error);
    EXPECT_THROW(list.Remove(1), vb::Error);
}

TEST_F(CXRecentTest, AddPutsTheEntryFirstAndSaves) {
    CXRecent list;
    list.Initialize(hKey);
    // Add returns the new entry's position, which is always the top.
    EXPECT_EQ(list.Add("/t/a.dat"), 1);
    list.Add("/t/b.dat");
    list.Add("/t/c.dat");
    list.Property(3, "DefaultModTemplate", "Module");
    EXPECT_EQ(Entries(list), (std::vector<vb::String>{"/t/c.dat", "/t/b.dat", "/t/a.dat"}));

    // An entry equal to the new one ignoring case moves with its properties.
    list.Add("/T/A.dat");
    // "/T/A.dat" matches "/t/a.dat" ignoring case. The entry moves to the top with the new
    // spelling and keeps its property, and "/t/b.dat" still fits within the limit.
    EXPECT_EQ(Entries(list), (std::vector<vb::String>{"/T/A.dat", "/t/c.dat", "/t/b.dat"}));
    EXPECT_EQ(list.Property(1, "DefaultModTemplate"), "Module");
    EXPECT_EQ(list.Property(3, "DefaultModTemplate"), "");
    EXPECT_EQ(Stored(), Entries(list));
    // Properties are saved as name=value pairs, each ended by an ampersand. The position the entry
    // left keeps no stale value.
    EXPECT_EQ(GetRegString(hKey, "1_PropString", ""), "DefaultModTemplate=Module&");
    EXPECT_FALSE(RegValueExists(hKey, "3_PropString"));
}

TEST_F(CXRecentTest, AFullListDropsItsOldestEntry) {
    CXRecent list;
    list.Initialize(hKey);
    for (int i = 1; i <= 9; ++i)
        list.Add("/f" + std::to_string(i));
    list.Property(9, "p", "oldest");
    // The tenth Add drops the oldest entry, "/f1", together with its property. The entries below
    // shift so "/f2" ends at position 9.
    list.Add("/f10");
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(list.Item(1), "/f10");
    EXPECT_EQ(list.Item(9), "/f2");
    EXPECT_EQ(list.Property(9, "p"), "");
    // Neither a value "10" nor the dropped entry's old property value survives the save.
    EXPECT_FALSE(RegValueExists(hKey, "10"));
    EXPECT_FALSE(RegValueExists(hKey, "9_PropString"));
}

TEST_F(CXRecentTest, GapsCloseAndLeftoverValuesGo) {
    // The stored list has a gap at "3". Reading closes it, so "/d" and its property become entry
    // 3.
    SetRegLong(hKey, "MaxCount", 9);
    SetRegString(hKey, "1", "/a");
    SetRegString(hKey, "2", "/b");
    SetRegString(hKey, "4", "/d");
    SetRegString(hKey, "4_PropString", "x=1&");
    CXRecent list;
    list.Initialize(hKey);
    EXPECT_EQ(Entries(list), (std::vector<vb::String>{"/a", "/b", "/d"}));
    EXPECT_EQ(list.Property(3, "x"), "1");
    // Setting a property saves the list, which renumbers "4" to "3" and deletes the old "4"
    // values.
    list.Property(1, "y", "2"); // any change saves
    EXPECT_EQ(GetRegString(hKey, "3", ""), "/d");
    EXPECT_EQ(GetRegString(hKey, "3_PropString", ""), "x=1&");
    EXPECT_FALSE(RegValueExists(hKey, "4"));
    EXPECT_FALSE(RegValueExists(hKey, "4_PropString"));
}

TEST_F(CXRecentTest, StoredMaxCountIsKeptWithinOneToNine) {
    for (int i = 1; i <= 12; ++i)
        SetRegString(hKey, std::to_string(i), "/f" + std::to_string(i));
    struct Case {
        std::int32_t stored;
        std::int32_t want;
    } cases[] = {{0, 1}, {-5, 1}, {3, 3}, {1000000000, 9}};
    for (const auto& c : cases) {
        SetRegLong(hKey, "MaxCount", c.stored);
        CXRecent list;
        list.Initialize(hKey);
        EXPECT_EQ(list.MaxCount(), c.want) << c.stored;
        EXPECT_EQ(list.Count(), c.want) << c.stored;
    }
}

TEST_F(CXRecentTest, RemoveAndMaxCount) {
    CXRecent list;
    list.Initialize(hKey);
    for (const char* f : {"/a", "/b", "/c", "/d"})
        list.Add(f);
    list.Property(4, "p", "a");
    // From /d, /c, /b, /a, Remove(2) drops /c. The property of /a moves with it from position 4 to
    // 3.
    list.Remove(2);
    EXPECT_EQ(Stored(), (std::vector<vb::String>{"/d", "/b", "/a"}));
    EXPECT_EQ(GetRegString(hKey, "3_PropString", ""), "p=a&");
    EXPECT_FALSE(RegValueExists(hKey, "4_PropString"));
    // Setting a property past the end raises, although reading there gives an empty string.
    EXPECT_THROW(list.Property(4, "p", "x"), vb::Error);

    // Lowering the limit trims the list to it and stores the new MaxCount.
    list.MaxCount(2);
    EXPECT_EQ(Stored(), (std::vector<vb::String>{"/d", "/b"}));
    EXPECT_EQ(GetRegLong(hKey, "MaxCount", 0), 2);
    EXPECT_FALSE(RegValueExists(hKey, "3"));
}

} // namespace
