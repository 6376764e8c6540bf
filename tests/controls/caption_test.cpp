#include "controls/Caption.h"
#include "controls/Twips.h"
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class CaptionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    // A hidden widget learns its size only when shown.
    void SetUp() override { bar.show(); }

    QLabel* Label() { return bar.findChild<QLabel*>("lblCaption"); }
    forms::Line* Border(int i) {
        return bar.findChild<forms::Line*>(forms::ArrayName("linBorder", i));
    }

    Caption bar;
    const int px = forms::TwipsPerPixelX();
    const int py = forms::TwipsPerPixelY();
};

TEST_F(CaptionTest, LabelSitsLeftAndCentredInsideTheFrame) {
    bar.Text("Projects");
    ASSERT_NE(Label(), nullptr);
    const int labelHeight = forms::Height(Label());
    ASSERT_GT(labelHeight, 0);
    // Heights around the label's own: roomy, exact, and too low (the text is
    // then cut at the top).
    for (int h : {600, 285, labelHeight + 2 * py, labelHeight, 4 * py}) {
        SCOPED_TRACE(h);
        forms::Move(&bar, 0, 0, 3000, h);
        const int height = forms::ScaleHeight(&bar);
        const int width = forms::ScaleWidth(&bar);
        EXPECT_EQ(forms::Left(Label()), 45 / px * px);
        EXPECT_EQ(Label()->y(), forms::ToPixelsY((height - labelHeight - 2 * py) / 2));
        EXPECT_EQ(EndsOf(Border(0)), Ends(0, 0, 0, height - py));
        EXPECT_EQ(EndsOf(Border(1)), Ends(px, 0, width - px, 0));
        EXPECT_EQ(EndsOf(Border(2)), Ends(width - px, 0, width - px, height - py));
        EXPECT_EQ(EndsOf(Border(3)), Ends(0, height - py, width, height - py));
    }
    EXPECT_LT(Label()->y(), 0);
    // Sunken: shadow on the left and top, highlight on the right and bottom.
    EXPECT_EQ(Border(0)->BorderColor(), forms::SysColor(16));
    EXPECT_EQ(Border(1)->BorderColor(), forms::SysColor(16));
    EXPECT_EQ(Border(2)->BorderColor(), forms::SysColor(20));
    EXPECT_EQ(Border(3)->BorderColor(), forms::SysColor(20));
    // One pixel drawn along the bottom edge, the end point left out.
    EXPECT_EQ(Border(3)->geometry(), QRect(0, bar.height() - 1, bar.width(), 1));
}

TEST_F(CaptionTest, BorderShowsAndHidesAllFourLines) {
    EXPECT_TRUE(bar.Border());
    bar.Border(false);
    EXPECT_FALSE(bar.Border());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Border(i)->isHidden()) << i;
    // Hidden lines keep following the size.
    forms::Move(&bar, 0, 0, 1500, 300);
    EXPECT_EQ(EndsOf(Border(3)).right(), forms::ScaleWidth(&bar));
    bar.Border(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Border(i)->isHidden()) << i;
}

TEST_F(CaptionTest, TextIsPlainAndKeptByteForByte) {
    for (const vb::String text : {"Module1.Main", "<b>bold</b>", "Caf\xE9 & \x80", ""}) {
        bar.Text(text);
        EXPECT_EQ(bar.Text(), text);
        EXPECT_EQ(Label()->textFormat(), Qt::PlainText);
    }
    // An empty caption still leaves the frame.
    EXPECT_TRUE(bar.Border());
    const int before = Label()->width();
    bar.Text("A much longer caption than before");
    EXPECT_GT(Label()->width(), before);
}

} // namespace
