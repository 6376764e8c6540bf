/*
 * Checks how DescribeText renders a string. Printable text of up to 60 characters comes back
 * quoted on one line. Longer text, or text with a control character, becomes a hex dump of
 * 20-character rows under a fixed header. Lines splits the output on CRLF so that each row can be
 * checked by its position and layout.
 */
#include "runtime/HexDump.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

using corvane::DescribeText;

namespace {

// When find returns npos, substr takes the rest, so text without a trailing CRLF gives exactly one
// entry per row.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

const std::string kHeader = "Hex Dump:addr +hex_____ ________ ________ ________ ________+    "
                            "+char________________+";

TEST(DescribeText, ShortPrintableTextIsQuoted) {
    EXPECT_EQ(DescribeText(""), "Value   :\"\"");
    const std::string sixty(60, 'a');
    EXPECT_EQ(DescribeText(sixty), "Value   :\"" + sixty + "\"");
}

// 61 characters give three rows of 20 and a fourth row of 1. The 40- and 20-character cases fill
// whole rows, so no short row follows them.
TEST(DescribeText, RowsOfTwentyCharactersThenTheRest) {
    const struct {
        std::string text;
        size_t lines; // header included
    } cases[] = {
        {std::string(61, 'a'), 1 + 3 + 1},    // three full rows and one of one
        {std::string(39, 'a') + "\t", 1 + 2}, // a control character forces a dump
        {std::string(19, 'a') + "\x01", 1 + 1},
    };
    for (const auto& c : cases) {
        const auto lines = Lines(DescribeText(c.text));
        EXPECT_EQ(lines.size(), c.lines) << c.text.size();
        EXPECT_EQ(lines[0], kHeader);
    }
}

// Row addresses count from 1 and are printed in hex, right-aligned: the second row starts at
// character 21, shown as 15. The tab keeps its code 09 in the hex columns but appears as the
// replacement character in the character column.
TEST(DescribeText, RowLayout) {
    std::string text;
    for (int i = 0; i < 23; ++i)
        text += static_cast<char>('A' + i);
    text[1] = '\t';
    const auto lines = Lines(DescribeText(text));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "            1 +41094344 45464748 494A4B4C 4D4E4F50 51525354+    "
                        "+A\x7F"
                        "CDEFGHIJKLMNOPQRST+");
    // Three characters: "+", six digits, "+" and 38 spaces.
    EXPECT_EQ(lines[2], "           15 +555657+" + std::string(38, ' ') + "    +UVW+");
}

TEST(DescribeText, TheCloseMarkSitsAfterTheLastDigit) {
    // 4 characters fill a group exactly: the mark takes the group's gap.
    auto row = Lines(DescribeText(std::string(20, 'a') + "\x01\x02\x03\x04"))[2];
    // Characters 0 to 12 hold the address and 13 is a space, so the plus sign at 14 opens the hex
    // column.
    EXPECT_EQ(row.substr(14, 12), "+01020304+  ");
    row = Lines(DescribeText(std::string(20, 'a') + "\x01\x02\x03\x04\x05"))[2];
    EXPECT_EQ(row.substr(14, 14), "+01020304 05+ ");
}

// 1100 characters make 55 rows, and above 50 rows only the first and last 25 are kept, leaving 5
// omitted. Row n starts at character 20 × (n − 1) + 1, printed in hex.
TEST(DescribeText, LongDumpsShowTwentyFiveRowsAtEachEnd) {
    const auto lines = Lines(DescribeText(std::string(1100, '\x01')));
    // header, 25 rows, empty, omitted, empty, 25 rows
    ASSERT_EQ(lines.size(), 1u + 25 + 3 + 25);
    EXPECT_EQ(lines[25].substr(0, 13), std::string(10, ' ') + "1E1"); // row 25 at 481
    EXPECT_EQ(lines[26], "");
    EXPECT_EQ(lines[27], "          ... 5 Rows Omitted");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29].substr(0, 13), std::string(10, ' ') + "259");    // row 31 at 601
    EXPECT_EQ(lines.back().substr(0, 13), std::string(10, ' ') + "439"); // row 55 at 1081
}

TEST(DescribeText, FiftyFullRowsAreAllShown) {
    EXPECT_EQ(Lines(DescribeText(std::string(1000, '\x01'))).size(), 1u + 50);
}

} // namespace
