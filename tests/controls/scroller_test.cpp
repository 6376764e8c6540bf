#include "controls/Scroller.h"
#include "forms/QtApp.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Lines whose pane text (each line plus CR LF) is exactly `length`
// characters long, added without any trimming on the way: up to 30,000 in
// short lines, the rest in one long last line. Each line repeats its own
// letter, so where a trimmed pane starts can be told.
Lines Filler(int length) {
    Lines lines;
    int left = length > 30000 ? 30000 : length;
    for (int k = 0; left > 0; ++k) {
        int size = std::min(left, 100);
        if (left - size == 1) --size; // never leave a remainder too short for a line
        lines.push_back(std::string(size - 2, char('a' + k % 26)));
        left -= size;
    }
    if (length > 30000) lines.push_back(std::string(length - 30000 - 2, 'Z'));
    return lines;
}

std::string PaneText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

class ScrollerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    QPlainTextEdit* Box() { return pane.findChild<QPlainTextEdit*>("txtScroller"); }

    // The whole text as the pane hands it out, and its count.
    std::string AllText(std::int32_t* count) {
        Box()->selectAll();
        *count = pane.SelLength();
        const std::string text = pane.SelText();
        QTextCursor end = Box()->textCursor();
        end.clearSelection();
        Box()->setTextCursor(end);
        return text;
    }

    Scroller pane;
};

TEST_F(ScrollerTest, AddAppendsLinesAndTrimsAroundTheCap) {
    const Lines crSplit = [] {
        // The first line's CR is character 1,023: a cut of 1,024 would fall
        // between it and its LF.
        Lines lines{std::string(1023, 'c')};
        for (const std::string& line : Filler(32001 - 1025))
            lines.push_back(line);
        return lines;
    }();
    struct Case {
        const char* name;
        Lines before;
        std::string text;
        int dropped; // characters trimmed from the front before appending
    } cases[] = {
        {"empty text on an empty pane", {}, "", 0},
        {"a line", Filler(300), "Applied 3 procedures", 0},
        {"exactly at the cap", Filler(32000), "x", 0},
        {"one over the cap", Filler(32001), "x", 1024},
        {"far over the cap, trimmed until under it", Filler(40000), "x", 8192},
        {"a cut between CR and LF takes the LF", crSplit, "x", 1025},
        {"a long text over the cap", Filler(32500), std::string(5000, 'L'), 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.Clear();
        for (const std::string& line : c.before)
            pane.Add(line);
        const std::string before = PaneText(c.before);
        pane.Add(c.text);
        std::int32_t count = 0;
        const std::string text = AllText(&count);
        const std::string want = before.substr(c.dropped) + c.text + "\r\n";
        EXPECT_EQ(text.size(), want.size());
        EXPECT_TRUE(text == want) << "starts with " << text.substr(0, 40);
        EXPECT_EQ(count, std::int32_t(want.size()));
    }
}

TEST_F(ScrollerTest, LongTextsNeverLetThePaneGrowPastTheCapAndTheirOwnLength) {
    const std::string text(3000, 'w');
    std::int32_t count = 0;
    for (int i = 0; i < 100; ++i) {
        pane.Add(text);
        AllText(&count);
        ASSERT_LE(count, Scroller::kMaxLength + 3002) << i;
    }
    pane.Clear();
    pane.Add("x");
    EXPECT_EQ(AllText(&count), "x\r\n");
    EXPECT_EQ(count, 3);
}

TEST_F(ScrollerTest, LineEndsInsideATextStartNewLines) {
    pane.Add("first\r\nsecond");
    pane.Add("lone\nfeed");
    std::int32_t count = 0;
    EXPECT_EQ(AllText(&count), "first\r\nsecond\r\nlone\r\nfeed\r\n");
    EXPECT_EQ(count, 27);
    EXPECT_EQ(Box()->document()->blockCount(), 5); // four lines and the empty end
}

TEST_F(ScrollerTest, SelectionIsReadOnlyAndCountsLineEnds) {
    pane.Add("abc");
    pane.Add("Caf\xE9 <b>x</b>");
    // The user selects "c", the line end and "Ca".
    QTextCursor cursor = Box()->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Box()->setTextCursor(cursor);
    EXPECT_EQ(pane.SelStart(), 2);
    EXPECT_EQ(pane.SelLength(), 5);
    EXPECT_EQ(pane.SelText(), "c\r\nCa");
    // Writing the selection changes nothing.
    pane.SelStart(5);
    pane.SelLength(0);
    pane.SelText("zzz");
    EXPECT_EQ(pane.SelStart(), 2);
    EXPECT_EQ(pane.SelLength(), 5);
    std::int32_t count = 0;
    EXPECT_EQ(AllText(&count), "abc\r\nCaf\xE9 <b>x</b>\r\n");
    // Nor can the user type into it.
    Box()->setFocus();
    QTest::keyClicks(Box(), "typed");
    EXPECT_EQ(AllText(&count), "abc\r\nCaf\xE9 <b>x</b>\r\n");
}

TEST_F(ScrollerTest, BoxCoversThePaneWithBothScrollBarsAndNoWrapping) {
    pane.resize(200, 120);
    pane.show(); // a hidden widget learns its size when shown
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 200, 120));
    EXPECT_EQ(Box()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(Box()->isReadOnly());
    // The end stays in view as lines come.
    for (int i = 0; i < 200; ++i)
        pane.Add("line " + std::to_string(i));
    EXPECT_GT(Box()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Box()->viewport()->rect().contains(Box()->cursorRect()));
}

TEST_F(ScrollerTest, FontPropertiesSetOneAttributeEach) {
    pane.FontName("Courier New");
    pane.FontSize(11);
    pane.FontBold(-1);
    pane.FontItalic(1);
    QFont font = Box()->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    pane.FontBold(0);
    pane.FontBold(1);
    pane.FontItalic(0);
    font = Box()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.pointSize(), 11);
    // A size the font cannot take goes through the error block and leaves
    // the font as it was.
    ScriptedHandler handler;
    goErrorHandler = &handler;
    EXPECT_THROW(pane.FontSize(0), vb::Error);
    goErrorHandler = nullptr;
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"enter Scroller.FontSize [Let]",
                                        "handle Scroller.FontSize [Let] 380",
                                        "exit Scroller.FontSize [Let]", "propagate 1"}));
    EXPECT_EQ(Box()->font().pointSize(), 11);
}

} // namespace
