#include "util/CXLookup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A list control that remembers what was done to it.
class FakeList : public ListControl {
public:
    std::vector<vb::String> rows;
    std::vector<std::int32_t> data;
    std::int32_t index = -1;
    int clicks = 0;

    void Clear() override {
        rows.clear();
        data.clear();
        index = -1;
    }
    void AddItem(const vb::String& sItem) override {
        rows.push_back(sItem);
        data.push_back(0);
    }
    std::int32_t NewIndex() override { return static_cast<std::int32_t>(rows.size()) - 1; }
    std::int32_t ItemData(std::int32_t iRow) override { return data.at(iRow); }
    void ItemData(std::int32_t iRow, std::int32_t lValue) override { data.at(iRow) = lValue; }
    std::int32_t ListIndex() override { return index; }
    void ListIndex(std::int32_t iRow) override {
        index = iRow;
        ++clicks;
    }
};

// The procedure-template table as the main window builds it.
CXLookup Templates() {
    CXLookup table;
    table.Add("(none)", 0);
    table.Add("Standard", 3, "Standard");
    table.Add("Tracing", 4, "Tracing");
    return table;
}

TEST(CXLookupTest, EmptyTableAnswersNothing) {
    CXLookup table;
    FakeList list;
    list.rows = {"stale"};
    list.data = {7};
    table.LoadListBox(list, "x", 0);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Item(1), "");
    EXPECT_EQ(table.ItemData(1), "");
    EXPECT_EQ(table.LookupItem(0), "");
    EXPECT_EQ(table.LookupDisplayName(0), "");
    EXPECT_EQ(table.LookupItemData("x"), 0);
    EXPECT_FALSE(table.ItemExists(""));
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.index, -1);
    EXPECT_EQ(list.clicks, 0);
}

TEST(CXLookupTest, Lookups) {
    CXLookup table;
    table.Add("True", 2, "Trace");
    table.Add("False", 1);
    table.Add("(none)", 0, "nothing");
    table.Add("Again", 2, "second");
    table.Add("\xDC"
              "n"
              "\xEF"
              "code",
              5); // Windows-1252 capitals

    EXPECT_EQ(table.Count(), 5);
    EXPECT_EQ(table.Item(0), "");
    EXPECT_EQ(table.Item(1), "True");
    EXPECT_EQ(table.Item(6), "");
    EXPECT_EQ(table.ItemData(1), "2");
    EXPECT_EQ(table.ItemData(-3), "");
    // By number: the first entry wins, and "(none)" reads as no value.
    EXPECT_EQ(table.LookupItem(2), "True");
    EXPECT_EQ(table.LookupDisplayName(2), "Trace");
    EXPECT_EQ(table.LookupItem(0), "");
    EXPECT_EQ(table.LookupDisplayName(0), "nothing");
    EXPECT_EQ(table.LookupItem(9), "");
    // By text, ignoring case also beyond ASCII.
    EXPECT_EQ(table.LookupItemData("true"), 2);
    EXPECT_EQ(table.LookupItemData("\xFC"
                                   "N"
                                   "\xCF"
                                   "CODE"),
              5);
    EXPECT_EQ(table.LookupItemData("Tru"), 0);
    EXPECT_TRUE(table.ItemExists("FALSE"));
    EXPECT_FALSE(table.ItemExists("Trace")); // display names are not items
}

TEST(CXLookupTest, LoadListBoxSelectsTheLastMatch) {
    struct Case {
        const char* defaultItem;
        std::int32_t defaultData;
        std::int32_t wantIndex;
    } cases[] = {
        {"", 0, 0},          // the "(none)" entry matches by number
        {"tracing", 0, 2},   // a later match by name wins over "(none)"
        {"", 3, 1},          // by number only, as the rules dialog calls it
        {"", 99, -1},        // no match: nothing selected
        {"STANDARD", -1, 1}, // the property grid's call
        {"Tracing", 3, 2},   // name and number match different entries: the later one
    };
    const CXLookup table = Templates();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.defaultItem) + "/" + std::to_string(c.defaultData));
        FakeList list;
        table.LoadListBox(list, c.defaultItem, c.defaultData);
        EXPECT_EQ(list.rows, (std::vector<vb::String>{"(none)", "Standard", "Tracing"}));
        EXPECT_EQ(list.data, (std::vector<std::int32_t>{0, 3, 4}));
        EXPECT_EQ(list.index, c.wantIndex);
        EXPECT_EQ(list.clicks, c.wantIndex == -1 ? 0 : 1);
    }
}

} // namespace
