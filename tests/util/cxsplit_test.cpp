#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ApiHandler.h"
#include "util/ui/CXSplit.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A vertical bar between two controls on each side, in a container 6000
// twips wide. The A side's nearest edge is a2's left (600): the bar stops
// 300 to its right. The B side's nearest far edge is b2's right (4500): the
// bar stops 300 plus its width before it.
class CXSplitTest : public ::testing::Test {
protected:
    void SetUp() override {
        goErrorHandler = &handler;
        container.resize(400, 400); // 6000 x 6000 twips
        forms::Move(&a1, 0, 0, 1995, 3000);
        forms::Move(&a2, 600, 3000, 1395, 3000);
        forms::Move(&bar, 1995, 0, 60, 6000);
        forms::Move(&b1, 2055, 0, 3945, 3000);
        forms::Move(&b2, 2055, 3000, 2445, 3000);
        container.show();
        split.AddASide(&a1);
        split.AddASide(&a2);
        split.AddBSide(&b1);
        split.AddBSide(&b2);
        split.AfterSplit.Connect([this] { ++layouts; });
    }
    void TearDown() override { goErrorHandler = nullptr; }

    // Drags the bar with the mouse so that it would come to `target`.
    void Drag(int target, bool release = true) {
        const int y = 150;
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(2, y));
        QTest::mouseMove(&bar, QPoint((target - forms::Left(&bar)) / 15, y));
        if (release) QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(2, y));
    }
    static int Right(const QWidget& w) { return forms::Left(&w) + forms::Width(&w); }

    QApplication& app = TestApp();
    ApiHandler handler;
    QWidget container;
    QWidget a1{&container}, a2{&container}, bar{&container}, b1{&container}, b2{&container};
    CXSplit split;
    int layouts = 0;
};

TEST_F(CXSplitTest, DragsBetweenTheBoundsAndSnapsSidesShut) {
    split.Split(&bar, 0);
    EXPECT_EQ(layouts, 2); // Split plays a press, a move by 0 and a release

    struct Case {
        bool snap;
        int target;
        int bar;
        bool a2Shown, b2Shown;
    };
    const Case cases[] = {
        {false, 105, 900, true, true}, // no snap: stops at the bound
        {false, 5900, 4140, true, true}, {true, 3000, 3000, true, true},
        {true, 615, 600, false, true},   // past the A bound: onto a2's edge
        {true, 3000, 3000, true, true},  // dragged back: shown again
        {true, 4500, 4440, true, false}, // past the B bound: b2 closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        split.MarginSnap(c.snap);
        Drag(c.target);
        EXPECT_EQ(forms::Left(&bar), c.bar);
        EXPECT_EQ(Right(a1), c.bar);
        EXPECT_EQ(forms::Width(&a2), c.bar - 600);
        EXPECT_EQ(forms::Left(&b1), c.bar + 60);
        EXPECT_EQ(Right(b1), 6000); // far edges stay
        EXPECT_EQ(Right(b2), 4500);
        EXPECT_EQ(!a2.isHidden(), c.a2Shown);
        EXPECT_EQ(!b2.isHidden(), c.b2Shown);
        EXPECT_FALSE(a1.isHidden());
        EXPECT_FALSE(b1.isHidden());
    }
    EXPECT_EQ(layouts, 2 + 6 * 2); // each drag: the move and the release
}

TEST_F(CXSplitTest, WithoutRealTimeTheSidesFollowOnRelease) {
    split.Split(&bar, 0);
    split.RealTime(false);
    Drag(3000, false);
    EXPECT_EQ(forms::Left(&bar), 3000);
    EXPECT_EQ(Right(a1), 1995);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(2, 150));
    EXPECT_EQ(Right(a1), 3000);
    EXPECT_EQ(forms::Left(&b2), 3060);
}

TEST_F(CXSplitTest, NoRoomMeansNoDragAndNoLayout) {
    split.Margin(2000); // lowest 2600, highest 2440
    split.Split(&bar, 0);
    EXPECT_EQ(layouts, 0);
    Drag(3000);
    EXPECT_EQ(forms::Left(&bar), 1995);
    EXPECT_EQ(layouts, 0);
}

TEST_F(CXSplitTest, MarginIgnoresValuesBelowOne) {
    split.Margin(450);
    split.Margin(0);
    split.Margin(-5);
    EXPECT_EQ(split.Margin(), 450);
}

TEST_F(CXSplitTest, HorizontalBarMovesUpAndDown) {
    QWidget top(&container), hbar(&container), bottom(&container);
    forms::Move(&top, 0, 0, 6000, 2000);
    forms::Move(&hbar, 0, 2010, 6000, 45);
    forms::Move(&bottom, 0, 2055, 6000, 3945);
    for (QWidget* w : {&top, &hbar, &bottom})
        w->show();
    CXSplit hsplit;
    hsplit.AddASide(&top);
    hsplit.AddBSide(&bottom);
    hsplit.Split(&hbar, 1);
    EXPECT_EQ(forms::Height(&top), 2010);
    QTest::mousePress(&hbar, Qt::LeftButton, {}, QPoint(10, 1));
    QTest::mouseMove(&hbar, QPoint(10, 200)); // 3000 twips down
    QTest::mouseRelease(&hbar, Qt::LeftButton, {}, QPoint(10, 1));
    EXPECT_EQ(forms::Top(&hbar), 5010);
    EXPECT_EQ(forms::Height(&top), 5010);
    EXPECT_EQ(forms::Top(&bottom) + forms::Height(&bottom), 6000);
}

TEST_F(CXSplitTest, SidesNeverGetANegativeSize) {
    split.Split(&bar, 0);
    // The owner moves the bar itself, past a2's left and b2's right edge.
    forms::Move(&bar, 300, 0);
    split.DoSplit();
    EXPECT_EQ(forms::Width(&a2), 0);
    EXPECT_TRUE(a2.isHidden());
    forms::Move(&bar, 4605, 0);
    split.DoSplit();
    EXPECT_EQ(forms::Width(&b2), 0);
    EXPECT_EQ(forms::Left(&b2), 4665); // right after the bar, not before its end
    EXPECT_TRUE(b2.isHidden());
}

} // namespace
