#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST_F(FormsTest, TwipsRoundTripThroughPixels) {
    const int tpp = forms::TwipsPerPixelX();
    ASSERT_GT(tpp, 0);
    for (int px : {0, 1, 7, 640})
        EXPECT_EQ(forms::ToPixelsX(forms::ToTwipsX(px)), px);
    QWidget parent;
    QWidget child(&parent);
    forms::Move(&child, 150, 120, 480, 480);
    EXPECT_EQ(forms::Left(&child), 150 / tpp * tpp);
    EXPECT_EQ(forms::Width(&child), 480 / tpp * tpp);
}

TEST_F(FormsTest, TextWidthIsTheWidestLine) {
    QFont f;
    const int one = forms::TextWidth(f, "Retry");
    EXPECT_GT(one, 0);
    EXPECT_EQ(forms::TextWidth(f, "Retry\r\nX"), one);
    EXPECT_EQ(forms::TextHeight(f, "a\r\nb"), 2 * forms::TextHeight(f, "a"));
}

TEST_F(FormsTest, ModalShowEndsWhenTheFormHidesItself) {
    forms::Form form("FTest");
    auto* ok = new QPushButton("OK", &form);
    ok->setObjectName(forms::ArrayName("cmdButton", 0));
    QObject::connect(ok, &QPushButton::clicked, &form, &QWidget::hide);
    QTimer::singleShot(0, ok, &QPushButton::click);
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.findChild<QPushButton*>("cmdButton(0)"), ok);
}

TEST_F(FormsTest, ButtonsOnlyFormIgnoresCloseAndEscape) {
    forms::Form form("FTest");
    form.SetClosableByButtonsOnly(true);
    form.ShowModeless();
    form.close();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    form.SetClosableByButtonsOnly(false);
    form.close();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
