// Where the grid puts its rows, lines, editors and tip panel, against the
// layout rules in twips.

#include "controls/GridFixture.h"
#include "controls/Twips.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <QRegularExpression>

namespace {

class GridLayoutTest : public GridTest {
protected:
    // Width and height of the grid's inner area in twips; all expected layouts below are built
    // from these.
    int W() { return forms::ScaleWidth(&grid); }
    int H() { return forms::ScaleHeight(&grid); }
    // Top of row i in twips: each row is 240 high plus a one-pixel line, after a 3-pixel top
    // margin; with py = 15, row 1 starts at 45 and row 2 at 300.
    int T(int i) { return (240 + py) * (i - 1) + 3 * py; }
    // Horizontal line under row i, one pixel above the next row's top; with py = 15, L(1) = 285
    // while T(2) = 300.
    int L(int i) { return (240 + py) * i + 2 * py; }
    // Widest name as drawn in the grid's font, bold where the pair says so (headings), plus 3
    // pixels of padding.
    int NameWidth(std::initializer_list<std::pair<const char*, bool>> names) {
        int widest = 0;
        for (const auto& [name, bold] : names) {
            QFont font = grid.font();
            font.setBold(bold);
            widest = std::max(widest, forms::TextWidth(font, name));
        }
        return widest + 3 * px;
    }
    int PendingNameWidth() {
        return NameWidth({{"Pending", true},
                          {"Boundary", false},
                          {"Template", false},
                          {"Severity", false},
                          {"Trace", false}});
    }
    // Tip panel for n rows: it starts 45 twips below the last row's band, and every width and
    // height is clamped at 0 so that a short or overfull grid gives an empty panel, not a negative
    // one.
    void ExpectTipPanel(int n) {
        const int tipTop = (240 + py) * n + 45;
        const int w0 = std::max(W() - 4 * px, 0), h0 = std::max(H() - tipTop - 2 * py, 0);
        EXPECT_EQ(TipLabel(0)->geometry(), PixelsOf(2 * px, tipTop, w0, h0));
        // The title is set one pixel in, and only its corner is checked.
        EXPECT_EQ(TipLabel(1)->pos(), PixelsOf(3 * px, tipTop + py, 0, 0).topLeft());
        // The tip text starts 255 twips below the panel top and is 2 pixels narrower than it.
        EXPECT_EQ(TipLabel(2)->geometry(),
                  PixelsOf(3 * px, tipTop + 255, std::max(w0 - 2 * px, 0), std::max(h0 - 255, 0)));
    }
    // Eight lines form a two-pixel frame: the outer lines use 16 on the left and top and 20 on the
    // right and bottom, and the inner lines use 21 and 15.
    void ExpectBorder() {
        const int w = W(), h = H();
        const struct {
            QRect ends;
            int colour;
        } lines[] = {
            {Ends(0, 0, 0, h - py), 16},
            {Ends(px, py, px, h - 2 * py), 21},
            {Ends(w - 2 * px, py, w - 2 * px, h - 2 * py), 15},
            {Ends(w - px, 0, w - px, h - py), 20},
            {Ends(px, 0, w - px, 0), 16},
            {Ends(px, py, w - 2 * px, py), 21},
            {Ends(px, h - 2 * py, w - px, h - 2 * py), 15},
            {Ends(0, h - py, w, h - py), 20},
        };
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(EndsOf(Line("linBorder", i)), lines[i].ends) << i;
            EXPECT_EQ(Line("linBorder", i)->BorderColor(), forms::SysColor(lines[i].colour)) << i;
        }
    }
};

TEST_F(GridLayoutTest, ShowPropertiesPlacesEveryRowByTheRules) {
    FillPending();
    const int nw = PendingNameWidth();
    // With W = 4500, nw = 900 and px = 15, values start at 960 and are 3510 wide; the column line
    // sits between them at nw + 2px = 930.
    const int vl = nw + 4 * px, vw = W() - nw - 6 * px;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Name(i)->geometry(), PixelsOf(2 * px, T(i), nw, 240));
        EXPECT_EQ(Value(i)->geometry(), PixelsOf(vl, T(i), vw, 240));
        // The note starts 1000 twips into the value column and has a fixed width of 1500.
        EXPECT_EQ(Note(i)->geometry(), PixelsOf(vl + 1000, T(i), 1500, 240));
        EXPECT_EQ(EndsOf(Line("linHorz", i)), Ends(0, L(i), W(), L(i)));
        EXPECT_EQ(Name(i)->palette().color(QPalette::Window), forms::SysColor(5));
        EXPECT_EQ(Name(i)->palette().color(QPalette::WindowText), forms::SysColor(8));
    }
    forms::Line* column = Child<forms::Line>("linVert");
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(EndsOf(column), Ends(nw + 2 * px, 0, nw + 2 * px, L(5)));
    // The editors wait above the visible area.
    EXPECT_EQ(Text()->geometry(), PixelsOf(vl, -1000, vw, 240));
    EXPECT_EQ(Button()->geometry(), PixelsOf(vl + vw - 255, -1000, 255, 240));
    // The list is 2 pixels left of the value and 2 pixels wider than it; its height depends on the
    // row, so it is not checked here.
    EXPECT_EQ(List()->geometry().topLeft(), PixelsOf(vl - 2 * px, -1000, 0, 0).topLeft());
    EXPECT_EQ(List()->width(), forms::ToPixelsX(vw + 2 * px));
    ExpectTipPanel(5);
    EXPECT_TRUE(TipLabel(0)->isVisible());
    EXPECT_EQ(TipLabel(0)->palette().color(QPalette::Window), forms::SysColor(15));
    EXPECT_TRUE(TipLabel(1)->font().bold());
    EXPECT_TRUE(TipLabel(2)->wordWrap());
    ExpectBorder();
}

TEST_F(GridLayoutTest, ResizeMovesOnlyTheValueColumnAndTheRightEdges) {
    FillPending();
    const int nw = PendingNameWidth();
    const int vl = nw + 4 * px;
    // Taken before resizing, so the loop can show that names and notes do not move.
    const QRect name = Name(2)->geometry(), note = Note(2)->geometry();
    // Wide, then so narrow that the value column keeps its 300 twips.
    for (int width : {6000, nw + 200}) {
        SCOPED_TRACE(width);
        forms::Move(&grid, 0, 0, width, 3000);
        // On resize the value width never drops below 300; at width nw + 200 with px = 15, 200 -
        // 90 = 110 becomes 300.
        const int vw = std::max(W() - nw - 6 * px, 300);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(Value(i)->geometry(), PixelsOf(vl, T(i), vw, 240));
            EXPECT_EQ(EndsOf(Line("linHorz", i)), Ends(0, L(i), W(), L(i)));
        }
        EXPECT_EQ(Name(2)->geometry(), name);
        EXPECT_EQ(Note(2)->geometry(), note);
        EXPECT_EQ(Text()->width(), forms::ToPixelsX(vw));
        EXPECT_EQ(Button()->x(), forms::ToPixelsX(vl + vw - 255));
        EXPECT_EQ(List()->width(), forms::ToPixelsX(vw + 2 * px));
        ExpectTipPanel(5);
        ExpectBorder();
    }
    // ShowProperties at such a width gives the values what is left, or 0.
    grid.Clear();
    forms::Move(&grid, 0, 0, 1200, 3000);
    FillPending();
    // Unlike a resize, ShowProperties clamps the value width at 0, not 300.
    EXPECT_EQ(Value(2)->width(), forms::ToPixelsX(std::max(W() - PendingNameWidth() - 6 * px, 0)));
}

TEST_F(GridLayoutTest, NameColumnFitsTheWidestNameUntilClear) {
    grid.AddHeading("Suggested");
    grid.AddRow("Retry", "Line", 0, true, nullptr);
    grid.ShowProperties();
    // The bold heading is what sets the width here, so it must beat the same text in plain weight.
    const int withHeading = NameWidth({{"Suggested", true}, {"Retry", false}});
    EXPECT_EQ(Name(2)->width(), forms::ToPixelsX(withHeading));
    EXPECT_GT(withHeading, NameWidth({{"Suggested", false}}));
    grid.Clear();
    grid.AddRow("Retry", "Line", 0, true, nullptr);
    grid.ShowProperties();
    // After Clear the width comes from the remaining names alone.
    EXPECT_EQ(Name(1)->width(), forms::ToPixelsX(NameWidth({{"Retry", false}})));
}

TEST_F(GridLayoutTest, EmptyAndOverfullGrids) {
    // No rows: the column line stays hidden, the tip panel fills from 45.
    grid.ShowProperties();
    EXPECT_FALSE(Child<forms::Line>("linVert")->isVisible());
    ExpectTipPanel(0);
    // More rows than fit: those below are cut off and the panel has no
    // height. 200 rows lie beyond what 16-bit positions could hold.
    grid.Clear();
    for (int i = 1; i <= 200; ++i)
        grid.AddRow("Row " + std::to_string(i), "v", 1, true, nullptr);
    grid.ShowProperties();
    // With py = 15, T(200) is 50790 twips, which is past 32767; the x and width are taken from the
    // widget and scaled back to twips.
    EXPECT_EQ(Value(200)->geometry(),
              PixelsOf(Value(200)->x() * px, T(200), Value(1)->width() * px, 240));
    EXPECT_GT(Value(200)->y(), grid.height());
    EXPECT_EQ(TipLabel(0)->height(), 0);
    EXPECT_EQ(TipLabel(2)->height(), 0);
    ExpectTipPanel(200);
    grid.Row(200);
    EXPECT_EQ(grid.Row(), 200);
}

TEST_F(GridLayoutTest, RebuildsLeaveNoWidgetsBehind) {
    FillPending();
    grid.Row(2);
    // Counted after a first fill, so the loop checks that rebuilding neither adds nor leaks
    // children.
    const int children = int(grid.findChildren<QObject*>().size());
    for (int i = 0; i < 1000; ++i) {
        const int saved = grid.Row();
        FillPending();
        // The selection alternates between a saved row and row 3 across the refills.
        grid.Row(i % 2 ? saved : 3);
    }
    EXPECT_EQ(int(grid.findChildren<QObject*>().size()), children);
    // Five name labels, the count of a single Pending fill.
    EXPECT_EQ(int(grid.findChildren<QLabel*>(QRegularExpression("^lblName")).size()), 5);
}

TEST_F(GridLayoutTest, ResizeWhileRowsAreAddedLaysOutOnlyShownRows) {
    ScriptedHandler handler;
    goErrorHandler = &handler;
    FillPending();
    grid.Clear();
    for (int i = 1; i <= 8; ++i)
        grid.AddRow("Row " + std::to_string(i), "v", 1, true, nullptr);
    // This resize runs while rows have been added but not yet shown.
    forms::Move(&grid, 0, 0, 5000, 4000); // before ShowProperties
    grid.ShowProperties();
    goErrorHandler = nullptr;
    for (const std::string& call : handler.calls)
        EXPECT_EQ(call.rfind("handle", 0), std::string::npos) << call;
    EXPECT_EQ(Value(8)->geometry(),
              PixelsOf(Value(1)->x() * px, T(8), Value(1)->width() * px, 240));
}

} // namespace
