// The grid's rows, its tip table and the selected row, as the host sees them.

#include "controls/GridFixture.h"

#include <QSignalSpy>

namespace {

TEST_F(GridTest, NewAndClearedGridsHaveNoRowAndNoSelection) {
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
    FillPending();
    grid.Row(3);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Row(), 3);
    grid.Clear();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(Text()->isVisible());
    EXPECT_TRUE(Text()->text().isEmpty());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(TipLabel(0)->isVisible());
    EXPECT_TRUE(TipLabel(1)->text().isEmpty());
    EXPECT_TRUE(TipLabel(2)->text().isEmpty());
}

TEST_F(GridTest, RowsKeepWhatTheyWereAddedWith) {
    grid.AddHeading("Current");
    grid.AddRow("Retry", "Line", PropertyList::kListRow, false, severity);
    grid.AddRow("Template", "<b>Caf\xE9</b>", PropertyList::kTextRow, true, nullptr, "note", 11);
    grid.AddRow("Plain", "text", 7, true, nullptr);
    grid.ShowProperties();
    // A heading: bold, no value, locked.
    EXPECT_TRUE(Name(1)->font().bold());
    EXPECT_TRUE(Value(1)->text().isEmpty());
    EXPECT_FALSE(Value(1)->isEnabled());
    // Enabled False locks a row; a row without note shows none.
    EXPECT_FALSE(Name(2)->font().bold());
    EXPECT_FALSE(Value(2)->isEnabled());
    EXPECT_TRUE(Note(2)->text().isEmpty());
    // Texts are plain and come back byte for byte.
    EXPECT_EQ(Value(3)->textFormat(), Qt::PlainText);
    EXPECT_EQ(Value(3)->text(), QString::fromUtf8("<b>Café</b>"));
    EXPECT_EQ(Note(3)->text(), "note");
    EXPECT_FALSE(Note(3)->isEnabled()); // notes are always grey
    EXPECT_TRUE(Value(4)->isEnabled());
    // A row without a tip id shows no title and tip 0.
    grid.Tip(0, "general");
    grid.Row(2);
    EXPECT_TRUE(TipLabel(1)->text().isEmpty());
    EXPECT_EQ(TipLabel(2)->text(), "general");
}

TEST_F(GridTest, TipTableGrowsToItsLargestIdAndSurvivesClear) {
    grid.Tip(1, "Pending tip");
    grid.Tip(3, "Suggested tip");
    grid.Tip(16, "Trace tip");
    grid.Tip(2, "Current tip"); // never shrinks
    struct Case {
        std::int32_t id;
        vb::String tip;
    } cases[] = {{0, ""},           {1, "Pending tip"}, {2, "Current tip"}, {4, ""}, {15, ""},
                 {16, "Trace tip"}, {17, ""},           {100000, ""},       {-1, ""}};
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(grid.Tip(c.id), c.tip) << c.id;
        FillPending();
        grid.Clear();
    }
}

TEST_F(GridTest, RowSelectsOnlyZeroToRowCount) {
    FillPending();
    grid.Tip(0, "no row");
    grid.Tip(13, "Boundary tip");
    QSignalSpy changes(&grid, &PropertyList::PropertyChange);
    struct Case {
        int set;
        int want;
    } cases[] = {{2, 2}, {6, 2}, {-1, 2}, {5, 5}, {1000, 5}, {-1000, 5}, {0, 0}};
    for (const Case& c : cases) {
        grid.Row(c.set);
        EXPECT_EQ(grid.Row(), c.want) << c.set;
    }
    // Row 0: no editor, no highlight, no title, tip 0 as text.
    EXPECT_FALSE(Text()->isVisible());
    EXPECT_FALSE(Button()->isVisible());
    EXPECT_EQ(Name(5)->palette().color(QPalette::Window), forms::SysColor(5));
    EXPECT_TRUE(TipLabel(1)->text().isEmpty());
    EXPECT_EQ(TipLabel(2)->text(), "no row");
    // A row whose tip id lies beyond the table keeps the tip text shown.
    grid.Row(2);
    EXPECT_EQ(TipLabel(1)->text(), "Boundary");
    EXPECT_EQ(TipLabel(2)->text(), "Boundary tip");
    grid.Row(3); // tip 11 lies within the table, empty
    EXPECT_EQ(TipLabel(1)->text(), "Template");
    EXPECT_TRUE(TipLabel(2)->text().isEmpty());
    grid.Row(2);
    grid.Row(5); // tip 16 lies beyond it
    EXPECT_EQ(TipLabel(1)->text(), "Trace");
    EXPECT_EQ(TipLabel(2)->text(), "Boundary tip");
    EXPECT_EQ(changes.count(), 0); // selecting never reports a change
}

} // namespace
