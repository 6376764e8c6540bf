/*
 * Tests CXPrint, which lays out headers, body lines, columns and footers and sends them to a
 * RecordingPrinter, checked by text and position. A test sets margins, header, footer or columns,
 * prints lines or blanks, and calls Finish. It then reads printer.documents, where each document
 * is a list of pages and each page is a list of printed texts. In the recorder's measure each
 * character is 100 twips wide. Page breaks depend on FooterMargin. A failure either drops the
 * whole document or, with an error handler set, is resolved by that handler's answer.
 */
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedServices.h"
#include "util/CXPrint.h"

#include <gtest/gtest.h>

namespace {

using printing::PrintedPage;
using printing::PrintedText;

// Letter paper, margins of 500: the header prints at 500, the body starts at
// 1000, and the footer's lower edge is at 15340. Lines are 240 high.
class CXPrintTest : public ::testing::Test {
protected:
    // The body lines of a page: what is neither header (y 500) nor footer.
    static std::vector<PrintedText> Body(const PrintedPage& page) {
        std::vector<PrintedText> body;
        // 15100 is the footer line's top, one 240-high line above its lower edge at 15340; empty
        // texts are left out.
        for (const PrintedText& t : page)
            if (t.y != 500 && t.y != 15100 && !t.text.empty()) body.push_back(t);
        return body;
    }
    static std::vector<vb::String> Texts(const PrintedPage& page) {
        std::vector<vb::String> texts;
        for (const PrintedText& t : page)
            if (!t.text.empty()) texts.push_back(t.text);
        return texts;
    }
    // A FooterMargin that leaves room for exactly `lines` plain lines.
    static std::int32_t RoomFor(int lines) { return 15840 - 500 - (1000 + 240 * lines); }

    testing_support::ScriptedServices services; // the clock: 2026-12-14 09:48
    testing_support::RecordingPrinter printer;
};

TEST_F(CXPrintTest, HeaderAndFooterWithTheirCodesReplaced) {
    {
        CXPrint w(printer);
        w.Header("&[Date]", "Title", "Page &[Page]");
        w.Footer("left", "&[Time]", "&[page]");
        w.PrintLine("one");
        w.Finish();
    }
    // A single document was sent, and its first page is checked.
    ASSERT_EQ(printer.documents.size(), 1u);
    const PrintedPage& page = printer.documents[0][0];
    // The centre text is placed around 6120, halfway between margins 500 and 11740, so "Title"
    // (500 wide) starts at 5870. The right text ends at 11740, so "Page 1" (600 wide) starts at
    // 11140.
    const std::vector<std::tuple<vb::String, double, double>> expected = {
        {"14-Dec-26", 500, 500},   {"Title", 5870, 500}, {"Page 1", 11140, 500},
        {"one", 500, 1000},        {"left", 500, 15100}, {"09:48", 5870, 15100},
        {"&[page]", 11040, 15100}, // a code in lower case is no code
    };
    std::vector<std::tuple<vb::String, double, double>> printed;
    for (const PrintedText& t : page)
        if (!t.text.empty()) printed.emplace_back(t.text, t.x, t.y);
    EXPECT_EQ(printed, expected);
}

TEST_F(CXPrintTest, CentreTextWiderThanTheSpaceStartsLeftOfTheMargin) {
    {
        CXPrint w(printer);
        // 500 + (11240 - 12000) / 2 puts the start 380 left of the margin, at 120.
        w.Header("", vb::String(120, 'w'), ""); // 12000 wide, 11240 between the margins
        w.PrintLine("x");
        w.Finish();
    }
    const PrintedText& centre = printer.documents.at(0).at(0).at(1);
    EXPECT_EQ(centre.x, 500 - 380);
}

TEST_F(CXPrintTest, PageBreaksWhenALineWouldPassTheLimit) {
    struct Case {
        std::int32_t footerMargin;
        size_t linesOnFirstPage;
    };
    // RoomFor(10) is 11940, which leaves exactly ten lines; one twip more margin leaves room for
    // only nine.
    for (const Case c : {Case{RoomFor(10), 10}, Case{RoomFor(10) + 1, 9}}) {
        SCOPED_TRACE(c.footerMargin);
        // Clearing the recorder keeps each case's document separate.
        printer.documents.clear();
        {
            CXPrint w(printer);
            w.FooterMargin = c.footerMargin;
            w.Header("H", "", "");
            w.Footer("", "", "Page &[Page]");
            for (int i = 1; i <= 12; ++i)
                w.PrintLine("L" + std::to_string(i));
            w.Finish();
        }
        ASSERT_EQ(printer.documents.size(), 1u);
        const auto& pages = printer.documents[0];
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(Body(pages[0]).size(), c.linesOnFirstPage);
        // The old page's footer is printed before the break.
        EXPECT_EQ(Texts(pages[0]).back(), "Page 1"); // the old page's footer
        EXPECT_EQ(Texts(pages[1]).front(), "H");     // the new page's header
        const auto next = Body(pages[1]);
        EXPECT_EQ(next.front().text, "L" + std::to_string(c.linesOnFirstPage + 1));
        // After the break, the body starts again at 1000, right under the header.
        EXPECT_EQ(next.front().y, 1000);
        EXPECT_EQ(Texts(pages[1]).back(), "Page 2");
    }
}

TEST_F(CXPrintTest, BlankLineThatDoesNotFitIsDropped) {
    {
        CXPrint w(printer);
        // With room for two lines, "a" and "b" fill the first page. The blank is then dropped
        // instead of opening a page, so "c" starts the second page at 1000.
        w.FooterMargin = RoomFor(2);
        w.PrintLine("a");
        w.PrintLine("b");
        w.PrintBlank();
        w.PrintLine("c");
        w.Finish();
    }
    const auto& pages = printer.documents.at(0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Body(pages[1]).front().y, 1000); // right under the header
}

TEST_F(CXPrintTest, CheckPageKeepsABlockTogetherAndPrintsNothing) {
    {
        CXPrint w(printer);
        w.FooterMargin = RoomFor(10);
        for (int i = 0; i < 3; ++i)
            w.PrintLine("a");
        // Three lines are printed and seven more end exactly at the limit, so there is no break.
        w.CheckPage(7); // exactly fits: no break
        w.PrintLine("b");
        // "b" stays on the first page; the break comes before "c".
        w.CheckPage(7); // 4 + 7 lines do not
        w.PrintLine("c");
        w.Finish();
    }
    const auto& pages = printer.documents.at(0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Body(pages[0]).size(), 4u);
    ASSERT_EQ(Body(pages[1]).size(), 1u);
    EXPECT_EQ(Body(pages[1])[0].text, "c");
    EXPECT_EQ(Body(pages[1])[0].y, 1000);
}

TEST_F(CXPrintTest, FinishAloneGivesAFooterAndNoHeader) {
    {
        CXPrint w(printer);
        w.Header("Head", "", "");
        w.Footer("Foot", "", "");
        // No line was printed, so the header never printed, but Finish still puts out the footer.
        w.Finish();
    }
    EXPECT_EQ(Texts(printer.documents.at(0).at(0)), std::vector<vb::String>{"Foot"});
}

TEST_F(CXPrintTest, ColumnsAreCutToTheirWidths) {
    {
        CXPrint w(printer);
        // Lefts 500, 2500, 1500 (out of order), 5500: widths 1900, 0, 3900
        // and 6240 to the right margin.
        w.SetColumns({0, 2000, 1000, 5000});
        // A path column is shortened by putting "..." in place of its middle folders, keeping the
        // first separator and the file name.
        w.ColumnIsPath(0, true);
        EXPECT_TRUE(w.ColumnIsPath(0));
        // "x" falls in a column 0 wide and prints nothing; the fifth value has no column and is
        // dropped.
        w.PrintColumns({"/home/user/projects/deep/folder/File.cls", "x",
                        "abcdefghijklmnopqrstuvwxyz", "last", "beyond the last column"});
        // Fewer values than columns is allowed.
        w.PrintColumns({"only"});
        w.SetColumns({0, 2000});
        EXPECT_FALSE(w.ColumnIsPath(0)); // cleared by SetColumns
        // 30 n (3000) do not fit 1900, so they are cut to 16 n plus "..." (1900). The last column
        // runs from 2500 to 11740, so it is 9240 wide and takes 89 m plus "..." (9200).
        w.PrintColumns({vb::String(30, 'n'), vb::String(120, 'm')});
        w.Finish();
    }
    const auto body = Body(printer.documents.at(0).at(0));
    std::vector<std::tuple<vb::String, double, double>> printed;
    for (const PrintedText& t : body)
        printed.emplace_back(t.text, t.x, t.y);
    const std::vector<std::tuple<vb::String, double, double>> expected = {
        {"/.../File.cls", 500, 1000},
        {"abcdefghijklmnopqrstuvwxyz", 1500, 1000}, // 2600 fits in 3900
        {"last", 5500, 1000},
        {"only", 500, 1240},
        {"nnnnnnnnnnnnnnnn...", 500, 1480},        // 1900 wide
        {vb::String(89, 'm') + "...", 2500, 1480}, // the last runs to the margin: 9240
    };
    EXPECT_EQ(printed, expected);
}

TEST_F(CXPrintTest, MarginsAreNeverInsideTheUnprintableEdges) {
    // The margins start at the printable edges, rounded: 720.4 becomes 720, and 612.5 becomes 612.
    printer.printableLeft = 720.4;
    printer.printableTop = 612.5; // halves go to the even neighbour
    printer.printableWidth = 12240 - 720.4 - 900;
    printer.printableHeight = 15840 - 612.5 - 1000;
    CXPrint w(printer);
    EXPECT_EQ(w.LeftMargin(), 720);
    EXPECT_EQ(w.TopMargin(), 612);
    EXPECT_EQ(w.RightMargin(), 900);
    EXPECT_EQ(w.BottomMargin(), 1000);
    // A margin can be made wider, but a request below the unprintable edge (0 here) stays at that
    // edge, 1000.
    w.LeftMargin(1440);
    w.BottomMargin(0);
    EXPECT_EQ(w.LeftMargin(), 1440);
    EXPECT_EQ(w.BottomMargin(), 1000);
}

TEST_F(CXPrintTest, ColumnsOutsideTheRangeRaiseSubscriptOutOfRange) {
    CXPrint w(printer);
    // This gives the number of the vb::Error a call raises, or 0 if it raises none.
    const auto number = [](auto&& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e.number();
        }
        return 0;
    };
    // PrintColumns before any SetColumns raises 9.
    EXPECT_EQ(number([&] { w.PrintColumns({"a"}); }), 9);
    w.SetColumns({0, 1000});
    // With two columns, only indices 0 and 1 are valid.
    EXPECT_EQ(number([&] { w.ColumnIsPath(2, true); }), 9);
    EXPECT_EQ(number([&] { w.ColumnIsPath(-1); }), 9);
}

// A document that fails part-way never reaches the printer, and the
// failure still reaches the caller.
TEST_F(CXPrintTest, FailedDocumentIsDroppedAndTheErrorRaised) {
    // The recorder fails when asked to print this text.
    printer.failOnText = "bad";
    {
        CXPrint w(printer);
        w.PrintLine("good");
        EXPECT_THROW(w.PrintLine("bad"), vb::Error);
        // The failure ends the print job as well as raising the error.
        EXPECT_FALSE(printer.Printing());
    }
    {
        // Destroying a writer without Finish abandons its document, so nothing is sent.
        CXPrint w(printer); // the caller fails between calls: the writer goes
        w.PrintLine("good");
        EXPECT_TRUE(printer.Printing());
    }
    EXPECT_FALSE(printer.Printing());
    // failOutput makes the final output fail, so Finish raises and again nothing reaches the
    // recorder.
    printer.failOutput = true;
    {
        CXPrint w(printer);
        w.PrintLine("good");
        EXPECT_THROW(w.Finish(), vb::Error);
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(CXPrintTest, HandledFailureDecidesWhetherTheDocumentGoesOn) {
    ScriptedHandler handler;
    // With a handler set, each failure takes the next answer from handler.results.
    goErrorHandler = &handler;
    printer.failOnText = "bad";
    {
        CXPrint w(printer);
        w.PrintLine("good");
        handler.results.push_back(5); // ignore: the line is skipped
        w.PrintLine("bad");
        w.PrintLine("after");
        handler.results.push_back(2); // leave: the collapse error goes on
        EXPECT_THROW(w.PrintLine("bad"), vb::Error);
        EXPECT_FALSE(printer.Printing());
    }
    goErrorHandler = nullptr;
    // The second failure collapsed the document, so even the lines printed earlier were never
    // sent.
    EXPECT_TRUE(printer.documents.empty());
}

} // namespace
