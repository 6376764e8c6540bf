/*
 * Tests the forms layer over Qt: message boxes sized to fit their titles, conversion between twips
 * and pixels, outer sizes, text measurement, modal and modeless forms, drawn lines, drawing locks
 * and the list of loaded forms. The fixture's SetUp gets the shared application from TestApp, so
 * every test can build widgets. A call that would block, such as messageBox or ShowModal, is
 * answered by a zero-delay timer queued just before it. That timer only fires once the dialog's
 * own event loop is running.
 */
#include "forms/QtApp.h"
#include "platform/forms/DrawingLock.h"
#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"
#include "platform/forms/WidgetServices.h"
#include "support/CaptionCheck.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FormsTest : public ::testing::Test {
protected:
    // TestApp must run before any widget is built in a test, since Qt needs its application to
    // exist first.
    void SetUp() override { TestApp(); }
};

// A window manager cuts a title wider than its window: a message box is as
// wide as its title needs, whatever its text.
TEST_F(FormsTest, AMessageBoxIsAtLeastAsWideAsItsTitle) {
    const struct {
        const char* prompt;
        const char* title;
    } cases[] = {
        {"Raise an Error?", "CorvaneDemo"},
        {"OK", "Caught Async Error OK - a title longer than its text"},
        {"A prompt much longer than the box's title, wrapped by the box", "Demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        bool shown = false;
        // The timer fires only after messageBox has entered its modal loop, so the active modal
        // widget is the box. Closing the box lets messageBox return. The shown flag proves the
        // callback ran at all, because an ASSERT inside the lambda only leaves the lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = true;
            EXPECT_EQ(box->windowTitle(), c.title);
            testing_support::ExpectWholeTitle(box);
            box->close();
        });
        forms::WidgetServices().messageBox(c.prompt, vb::vbYesNo, c.title);
        EXPECT_TRUE(shown);
    }
}

TEST_F(FormsTest, TwipsRoundTripThroughPixels) {
    const int tpp = forms::TwipsPerPixelX();
    ASSERT_GT(tpp, 0);
    // Pixel values must come back exactly after a trip through twips. The value 0 covers the empty
    // edge.
    for (int px : {0, 1, 7, 640})
        EXPECT_EQ(forms::ToPixelsX(forms::ToTwipsX(px)), px);
    QWidget parent;
    QWidget child(&parent);
    // Move takes twips, and the expected values round down to whole pixels. At 15 twips per pixel,
    // 150 and 480 come back unchanged. At 16, 150 becomes 9 pixels, read back as 144, while 480
    // stays 480.
    forms::Move(&child, 150, 120, 480, 480);
    EXPECT_EQ(forms::Left(&child), 150 / tpp * tpp);
    EXPECT_EQ(forms::Width(&child), 480 / tpp * tpp);
}

TEST_F(FormsTest, AnOuterSizeSetBeforeTheFirstShowingHoldsOnceShown) {
    forms::Form seen("FSeen"); // a window on screen shows what frame windows get
    seen.show();
    // processEvents lets the first form's show be handled before the second form is built.
    QCoreApplication::processEvents();
    forms::Form form("FTest");
    // The outer size is set while the form has never been shown and its frame is still unknown.
    // The checks after showing require a non-zero border and still 6000 by 4500 twips.
    forms::SetOuterSize(&form, 6000, 4500);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_GT(forms::BorderWidth(&form), 0);
    EXPECT_EQ(forms::Width(&form), 6000);
    EXPECT_EQ(forms::Height(&form), 4500);
}

TEST_F(FormsTest, TextWidthIsTheWidestLine) {
    QFont f;
    const int one = forms::TextWidth(f, "Retry");
    EXPECT_GT(one, 0);
    // Lines are split at CRLF. The width is the widest line ("Retry" is wider than "X"), and the
    // height grows by one line height for each break.
    EXPECT_EQ(forms::TextWidth(f, "Retry\r\nX"), one);
    EXPECT_EQ(forms::TextHeight(f, "a\r\nb"), 2 * forms::TextHeight(f, "a"));
}

TEST_F(FormsTest, ModalShowEndsWhenTheFormHidesItself) {
    forms::Form form("FTest");
    auto* ok = new QPushButton("OK", &form);
    ok->setObjectName(forms::ArrayName("cmdButton", 0));
    // Hiding the form from its button's clicked signal is what ends ShowModal. The queued click
    // runs once the modal loop has started.
    QObject::connect(ok, &QPushButton::clicked, &form, &QWidget::hide);
    QTimer::singleShot(0, ok, &QPushButton::click);
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    // ArrayName("cmdButton", 0) gives the object name "cmdButton(0)", as the lookup by that
    // literal name shows.
    EXPECT_EQ(form.findChild<QPushButton*>("cmdButton(0)"), ok);
}

TEST_F(FormsTest, ButtonsOnlyFormIgnoresCloseAndEscape) {
    forms::Form form("FTest");
    // While closing by buttons only is on, both close() and reject() (the Escape path of a dialog)
    // leave the form shown. Turning it off lets close() hide the form again.
    form.SetClosableByButtonsOnly(true);
    form.ShowModeless();
    form.close();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    form.SetClosableByButtonsOnly(false);
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormsTest, LineCoversItsPixelsUpToTheEndPoint) {
    const int px = forms::TwipsPerPixelX(), py = forms::TwipsPerPixelY();
    QWidget parent;
    forms::Line line(&parent, "linBorder(0)");
    struct Case {
        int x1, y1, x2, y2;
        QRect pixels;
    } cases[] = {
        {0, 0, 10 * px, 0, QRect(0, 0, 10, 1)},              // left to right
        {10 * px, 4 * py, 0, 4 * py, QRect(1, 4, 10, 1)},    // right to left
        {2 * px, 0, 2 * px, 5 * py, QRect(2, 0, 1, 5)},      // downwards
        {3 * px, 3 * py, 3 * px, 3 * py, QRect(3, 3, 0, 0)}, // no length: nothing
        {0, 0, 4 * px, 2 * py, QRect(0, 0, 4, 2)},           // slanting: its box
    };
    // End points are in twips, and the expected geometry is in pixels. The end pixel is left out
    // in either direction: 0 to 10 covers x 0 to 9, and 10 to 0 covers x 1 to 10. Straight lines
    // are one pixel thick, equal points give an empty rectangle, and a slanted line takes its
    // bounding box.
    for (const Case& c : cases) {
        line.SetPoints(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(line.geometry(), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // X2 returns the twip value as it was given, not one rounded through pixels.
        EXPECT_EQ(line.X2(), c.x2);
    }
    // Mouse events pass through the line to whatever lies beneath it.
    EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(FormsTest, DrawingLockIsReleasedOnEveryWayOut) {
    QWidget widget;
    try {
        // Locks nest: updates stay off until the outermost lock ends. The exception leaving the
        // try block still runs the destructor that turns them back on.
        const forms::DrawingLock outer(&widget);
        {
            const forms::DrawingLock inner(&widget);
            EXPECT_FALSE(widget.updatesEnabled());
        }
        EXPECT_FALSE(widget.updatesEnabled()); // still under the outer lock
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(widget.updatesEnabled());
    // A widget that goes while locked is simply gone.
    auto* child = new QWidget(&widget);
    {
        // The widget is deleted while its lock is alive, so the lock's destructor runs after the
        // widget is gone. The test only requires that this finishes.
        const forms::DrawingLock lock(child);
        delete child;
    }
}

TEST_F(FormsTest, TheFormsCollectionHoldsTheFormsThatExistInOrder) {
    // Forms from earlier tests or the application may still exist, so the count is taken first and
    // every check is relative to it.
    const auto before = forms::LoadedForms().size();
    auto* first = new forms::Form("FFirst");
    {
        forms::Form second("FSecond");
        auto loaded = forms::LoadedForms();
        ASSERT_EQ(loaded.size(), before + 2);
        // Forms are listed in creation order. A form leaves the list when it is destroyed, whether
        // it lived on the stack or was deleted.
        EXPECT_EQ(loaded[before], first);
        EXPECT_EQ(loaded[before + 1], &second);
    }
    delete first;
    EXPECT_EQ(forms::LoadedForms().size(), before);
}

} // namespace
