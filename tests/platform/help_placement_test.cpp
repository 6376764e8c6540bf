// Where help goes beside the dialog it was asked from, on a 1600 x 1000
// desktop unless a case says otherwise (1067 x 667 is that desktop at 1.5
// times scale): help's frame is 762 x 545 as it opens, and at least
// 322 x 265 to be of use.

#include "platform/help/HelpPlacement.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// Renders a rectangle as "x,y wxh", so a mismatch shows all four numbers at once, e.g. "508,100
// 762x545" for the first case.
std::string Text(const QRect& r) {
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// In the first case the dialog ends at x = 100 + 400 = 500, and help sits 8 further at x = 508,
// top-aligned with the dialog at full size; 508 + 762 = 1270 stays inside 1600. In the
// bottom-right case help goes left with the same 8 gap (330 + 762 = 1092 against 1100), and y =
// 455 makes its bottom 455 + 545 = 1000, the desktop's edge.
TEST(HelpPlacement, BesideTheDialogAtTheLargestSizeTheRoomAllows) {
    const QRect desktop(0, 0, 1600, 1000);
    const QSize wanted(762, 545), least(322, 265);
    const struct {
        const char* name;
        QRect area;
        std::vector<QRect> keepClear;
        // Parts of the first keep-clear rectangle that the least-size fallback must leave
        // uncovered, which is how the file-dialog case ends in the bottom-left corner and not the
        // top-left.
        std::vector<QRect> controls; // of the first: its title bar and buttons
        QRect expected;
    } cases[] = {
        {"room for the whole of it to the right",
         desktop,
         {{100, 100, 400, 300}},
         {},
         {508, 100, 762, 545}},
        {"a dialog centred on the screen: the strip beside it that holds the most",
         desktop,
         {{583, 215, 434, 365}},
         {},
         {583, 588, 762, 412}},
        {"a message box over a dialog: beside both",
         desktop,
         {{650, 400, 300, 150}, {500, 200, 600, 500}},
         {},
         {1108, 200, 492, 545}},
        {"a dialog at the bottom right: to its left, kept on the screen",
         desktop,
         {{1100, 700, 400, 250}},
         {},
         {330, 455, 762, 545}},
        {"a panel over the desktop's top: below the dialog",
         {0, 40, 1600, 960},
         {{200, 60, 1200, 300}},
         {},
         {200, 368, 762, 545}},
        {"no strip of use: at its least size where it covers least of the dialog",
         {0, 0, 1000, 700},
         {{100, 100, 800, 500}},
         {},
         {0, 0, 322, 265}},
        {"Options centred at 1.5 times scale: a strip too narrow, help at its least size",
         {0, 0, 1067, 667},
         {{321, 171, 425, 325}},
         {},
         {0, 0, 322, 265}},
        {"no strip of use beside a dialog over the left: the corner it covers least of",
         {0, 0, 1067, 667},
         {{10, 10, 900, 600}},
         {},
         {745, 402, 322, 265}},
        {"no strip of use beside a file dialog: the corner that leaves its buttons uncovered",
         {0, 0, 1067, 667},
         {{219, 106, 626, 429}},
         {{219, 106, 626, 13}, {690, 500, 70, 24}, {766, 500, 70, 24}},
         {0, 402, 322, 265}},
        {"no strip of use beside a message box: covering least of the box, then the dialog",
         {0, 0, 1067, 667},
         {{300, 150, 470, 380}, {60, 40, 950, 600}},
         {},
         {0, 0, 322, 265}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = help::PlaceBeside(c.area, c.keepClear, wanted, least, c.controls);
        EXPECT_EQ(Text(placed), Text(c.expected));
        EXPECT_TRUE(c.area.contains(placed)) << "off the work area";
        // Fallback cases expect help to overlap the first dialog, so the no-overlap check runs
        // only when the expected rectangle clears it; the work-area check above applies to every
        // case.
        if (c.expected.intersects(c.keepClear.front())) continue;
        for (const QRect& dialog : c.keepClear)
            EXPECT_FALSE(placed.intersects(dialog)) << "covers " << Text(dialog);
    }
}

} // namespace
