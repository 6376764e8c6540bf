/*
 * Tests the error dialog end to end. The cases cover which action buttons show and are enabled,
 * the result each returns, the automatic retry countdown driven by the scripted clock, and
 * remarks. They also cover custom buttons, the About box, the sizing of the description box, and
 * the message-box answers used when asked for, when the dialog fails or when one is already
 * showing. Each test calls Show, which queues its checks on a zero-delay timer that runs inside
 * Display's modal loop and must end it. FakeOwner supplies the settings the dialog reads and
 * records custom clicks and internal errors. ScriptedServices supplies the clock and the scripted
 * message-box answers, and records each box shown.
 */
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using corvane::FError;

namespace {

class FErrorTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // The defaults -1 and "untouched" let a test see whether Display wrote the outputs; the
    // failing-dialog and message-box tests check that remarks stay "untouched".
    struct Outcome {
        std::int16_t result = -1;
        vb::String remarks = "untouched";
    };

    // Shows the dialog; `during` runs inside its modal loop and must end it.
    Outcome Show(std::function<void()> during, bool allowRetry = true, bool allowCancel = true,
                 const vb::String& text = "Something failed", bool messageBox = false) {
        Outcome out;
        // The timer fires inside Display's modal loop, before Show returns, so capturing `out` and
        // `during` by reference is sound; tying it to `dialog` drops it if the dialog is destroyed
        // first.
        QTimer::singleShot(0, &dialog, [&] {
            during();
            // A test that forgot to close the dialog fails instead of hanging.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "dialog still open";
                dialog.hide();
            }
        });
        dialog.Display("Comp", text, "", "", allowRetry, allowCancel, out.result, out.remarks,
                       messageBox);
        return out;
    }

    // Controls are found by VB control-array style names with the index in parentheses; a missing
    // index gives null.
    QPushButton* Button(int i) {
        return dialog.findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(i));
    }
    QPushButton* Custom(int i) {
        return dialog.findChild<QPushButton*>(QStringLiteral("cmdCustom(%1)").arg(i));
    }
    QGroupBox* Frame(int i) {
        return dialog.findChild<QGroupBox*>(QStringLiteral("fraFrame(%1)").arg(i));
    }
    QPlainTextEdit* Remarks() { return dialog.findChild<QPlainTextEdit*>("txtRemarks"); }

    QApplication& app = TestApp();
    testing_support::ScriptedServices services;
    FakeOwner owner;
    const corvane::VersionData version{"Corvane 3.1 Livefault Handling for VB6",
                                       "Copyright Mirrowen"};
    // Declared after `owner` and `version`, so both exist when the dialog is built from them.
    FError dialog{&owner, version};
};

TEST_F(FErrorTest, ActionButtonsFollowTheAllowedChoices) {
    struct Case {
        const char* name;
        // The first flag is the owner's retry setting and the second its automatic retry; the last
        // two are Display's allowRetry and allowCancel arguments.
        bool allowRetrySetting, autoRetry, ibAllowRetry, ibAllowCancel;
        bool enabled[4], visible[4];
    } cases[] = {
        {"normal", true, true, true, true, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"fatal", true, true, false, false, {1, 0, 0, 0}, {1, 1, 1, 1}},
        {"retry off", false, true, false, true, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"no auto retry", true, false, true, true, {1, 1, 1, 0}, {1, 1, 1, 0}},
    };
    // Taken from the first case and compared in every later one, so hiding buttons must never
    // change the frame's width.
    int actionWidth = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.allowRetry = c.allowRetrySetting;
        owner.autoRetry = c.autoRetry;
        Show(
            [&] {
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(Button(i)->isEnabled(), c.enabled[i]) << i;
                    EXPECT_EQ(Button(i)->isVisible(), c.visible[i]) << i;
                }
                // The row is laid out for all four buttons, shown or not.
                if (actionWidth < 0) actionWidth = Frame(3)->width();
                EXPECT_EQ(Frame(3)->width(), actionWidth);
                // Button 0 is enabled in every case, so it ends each run.
                Button(0)->click();
            },
            c.ibAllowRetry, c.ibAllowCancel);
    }
}

TEST_F(FErrorTest, ActionButtonsReturnTheirChoice) {
    // Button 0 gives 3, button 1 gives 2 and button 2 gives 4, the same value a finished countdown
    // returns.
    for (auto [button, want] : {std::pair{0, 3}, {1, 2}, {2, 4}}) {
        EXPECT_EQ(Show([&] { Button(button)->click(); }).result, want);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Interval 3: the first caption is padded with spaces, later ones are not; after one second it
// reads 2, and two more seconds reach zero and retry, giving 4.
TEST_F(FErrorTest, CountdownRetriesAtZero) {
    owner.autoRetry = true;
    owner.retryInterval = 3;
    const Outcome out = Show([&] {
        EXPECT_EQ(Button(3)->text(), " Don't Retry = 3 ");
        services.advance(1000);
        EXPECT_EQ(Button(3)->text(), "Don't Retry = 2");
        EXPECT_EQ(Button(3)->toolTip(), "Cancel Automatic Retry Timer");
        services.advance(2000);
    });
    EXPECT_EQ(out.result, 4);
}

// Interval 0 still waits a whole second: at 999 ms the dialog is open, and the 1000th ms retries.
TEST_F(FErrorTest, CountdownFromZeroRetriesAfterOneSecond) {
    owner.autoRetry = true;
    owner.retryInterval = 0;
    const Outcome out = Show([&] {
        EXPECT_EQ(Button(3)->text(), " Don't Retry = 0 ");
        services.advance(999);
        EXPECT_TRUE(dialog.isVisible());
        services.advance(1);
    });
    EXPECT_EQ(out.result, 4);
}

// Interval 2, one second in, leaves 1. Typing a remark pauses the countdown, so a further minute
// passes without a retry. Clicking button 3 resumes and takes a second off at once, reaching 0, so
// it retries. The remark comes back without its outer spaces.
TEST_F(FErrorTest, TypingARemarkPausesAndResumingAtOneRetriesAtOnce) {
    owner.autoRetry = true;
    owner.allowRemarks = true;
    owner.retryInterval = 2;
    const Outcome out = Show([&] {
        services.advance(1000); // 1 left
        QTest::keyClicks(Remarks(), "  disk was full  ");
        EXPECT_EQ(Button(3)->text(), "Retry = 1");
        EXPECT_EQ(Button(3)->toolTip(), "Resume Automatic Retry Timer");
        services.advance(60000);
        ASSERT_TRUE(dialog.isVisible());
        Button(3)->click(); // resuming costs a second: 0 left
    });
    EXPECT_EQ(out.result, 4);
    EXPECT_EQ(out.remarks, "disk was full");
}

// An empty caption hides its button (index 2), and buttons keep their order left to right. Clicks
// go to the owner in click order, {3, 1}, and leave the dialog open with the countdown paused.
TEST_F(FErrorTest, CustomButtonsCallTheClientAndKeepTheDialogOpen) {
    owner.autoRetry = true;
    owner.showCustom = true;
    owner.frameCaption = "Support";
    owner.captions = {"", "Send Report", "", "Call Help Desk"};
    Show([&] {
        EXPECT_EQ(Frame(2)->title(), "Support");
        EXPECT_TRUE(Custom(1)->isVisible());
        EXPECT_FALSE(Custom(2)->isVisible());
        EXPECT_LT(Custom(1)->x(), Custom(3)->x());
        Custom(3)->click();
        Custom(1)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Button(3)->text(), "Retry = 10"); // paused
        Button(1)->click();
    });
    EXPECT_EQ(owner.customClicks, (std::vector<int>{3, 1}));
}

// The inner timer is queued before cmdAbout is clicked, so it runs inside the About box's modal
// loop; ten seconds pass there without a retry. After OK the countdown stays paused at 4, offering
// to resume.
TEST_F(FErrorTest, AboutPausesTheCountdownAndShowsTheLibrarysAboutBox) {
    owner.autoRetry = true;
    owner.retryInterval = 5;
    Show([&] {
        services.advance(1000); // 4 left
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->objectName(), "FAbout");
            EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text().toStdString(),
                      version.fileDescription);
            EXPECT_EQ(about->findChild<QLabel*>("lblLegal")->text().toStdString(),
                      version.legalCopyright);
            services.advance(10000); // no retry while the box is open
            EXPECT_TRUE(dialog.isVisible());
            shown = true;
            about->findChild<QPushButton*>("cmdOK")->click();
        });
        dialog.findChild<QPushButton*>("cmdAbout")->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(Button(3)->text(), "Retry = 4");
        EXPECT_EQ(Button(3)->toolTip(), "Resume Automatic Retry Timer");
        Button(1)->click();
    });
}

// When the dialog itself fails, Display asks through one abort/retry/ignore box titled with the
// component. The scripted Retry maps to 4, remarks are left alone, and nothing is reported as an
// internal error.
TEST_F(FErrorTest, ADialogThatFailsAnswersThroughTheMessageBox) {
    owner.broken = true;
    services.answer(vb::vbRetry);
    const Outcome out = Show([] {});
    EXPECT_EQ(out.result, 4);
    EXPECT_EQ(out.remarks, "untouched");
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].title, "Error In Comp");
    EXPECT_EQ(services.boxes()[0].style, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_TRUE(owner.internalErrors.empty());
}

// 20000 characters push the description frame to its limit: no wider than 80% of the screen, and
// at most one pixel narrower.
TEST_F(FErrorTest, VeryLongTextIsClampedToFourFifthsOfTheScreen) {
    const vb::String text(20000, 'x');
    Show(
        [&] {
            const int limit = static_cast<int>(0.8 * forms::ScreenWidth());
            EXPECT_LE(forms::Width(Frame(0)), limit);
            EXPECT_GE(forms::Width(Frame(0)), limit - forms::TwipsPerPixelX());
            Button(1)->click();
        },
        true, true, text);
}

// The description box shows whole lines only, and never scrolls sideways:
// a text that fits keeps its lines, a longer one wraps.
TEST_F(FErrorTest, TheDescriptionShowsWholeLinesWithoutScrollingSideways) {
    const struct {
        const char* what;
        vb::String text;
        // False for the single 3000-character word, which cannot fit one line and so must wrap.
        bool fits; // every line shown on one line
    } cases[] = {
        {"one line", "Division by zero", true},
        {"five lines", "Division by zero\r\n\r\nCheck the divisor.\r\n\r\nError 11", true},
        {"many lines", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11", true},
        {"one long word", vb::String(3000, 'w'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(
            [&] {
                auto* box = dialog.findChild<QPlainTextEdit*>("txtError");
                ASSERT_NE(box, nullptr);
                EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
                // Each block's first line must lie wholly above the viewport's foot or start at or
                // below it; at least one must lie wholly within.
                const int shown = box->viewport()->height();
                int whole = 0;
                for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next()) {
                    // (Lines out of sight are not laid out yet: 0.)
                    EXPECT_EQ(b.layout()->lineCount() <= 1, c.fits) << b.blockNumber();
                    const QRect line = box->cursorRect(QTextCursor(b));
                    EXPECT_TRUE(line.top() >= shown || line.bottom() < shown)
                        << "line " << b.blockNumber() + 1 << " is cut: " << line.top() << "-"
                        << line.bottom() << " of " << shown;
                    whole += line.bottom() < shown;
                }
                EXPECT_GE(whole, 1);
                Button(1)->click();
            },
            true, true, c.text);
    }
}

// With retry off in the owner and cancel refused by the caller, the scripted Retry and Ignore each
// bring an information box and then the main box again; Abort finally gives 3. That makes five
// boxes: main, refusal, main, refusal, main.
TEST_F(FErrorTest, MessageBoxModeRefusesWhatIsNotAllowed) {
    owner.allowRetry = false;
    services.answer(vb::vbRetry);
    services.answer(vb::vbOK);
    services.answer(vb::vbIgnore);
    services.answer(vb::vbOK);
    services.answer(vb::vbAbort);
    const Outcome out = Show([] {}, true, false, "Disk full", true);
    EXPECT_EQ(out.result, 3);
    EXPECT_EQ(out.remarks, "untouched");
    const auto& boxes = services.boxes();
    ASSERT_EQ(boxes.size(), 5u);
    // The main prompt is the text followed by lines naming each unavailable choice.
    EXPECT_EQ(boxes[0].prompt, "Disk full\r\n\r\n\r\n\r\n\r\n\r\nRetry is not available\r\n"
                               "Ignore is not available\r\nClick Abort to End the Application");
    EXPECT_EQ(boxes[0].title, "Error In Comp");
    EXPECT_EQ(boxes[0].style, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_EQ(boxes[1].prompt, "Retry is not Available\r\nPlease make another selection");
    EXPECT_EQ(boxes[1].style, vb::vbInformation);
    EXPECT_EQ(boxes[3].prompt, "Ignore is not Available\r\nPlease make another selection");
}

TEST_F(FErrorTest, MessageBoxAnswersMapToResults) {
    // Abort, Retry and Ignore map to 3, 4 and 2, the values of buttons 0, 3 and 2.
    for (auto [answer, want] : {std::pair{vb::vbAbort, 3}, {vb::vbRetry, 4}, {vb::vbIgnore, 2}}) {
        services.answer(answer);
        EXPECT_EQ(Show([] {}, true, true, "x", true).result, want);
    }
}

// A Display call while the dialog is showing answers through a message box instead: the scripted
// Ignore gives 2, and the showing dialog keeps its typed remark and stays open.
TEST_F(FErrorTest, NestedDisplayAnswersThroughTheMessageBoxAndLeavesTheDialogAlone) {
    owner.allowRemarks = true;
    services.answer(vb::vbIgnore);
    Show([&] {
        QTest::keyClicks(Remarks(), "half typed");
        std::int16_t nested = -1;
        vb::String nestedRemarks;
        dialog.Display("Comp", "Second error", "", "", true, true, nested, nestedRemarks, false);
        EXPECT_EQ(nested, 2);
        EXPECT_EQ(Remarks()->toPlainText(), "half typed");
        EXPECT_TRUE(dialog.isVisible());
        Button(1)->click();
    });
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt.substr(0, 12), "Second error");
}

// Services whose message box itself fails.
class BrokenBoxes : public testing_support::ScriptedServices {
public:
    // Raises error 7 on every call, so no answer ever comes back.
    vb::MsgBoxResult messageBox(const vb::String&, int, const vb::String&) override {
        vb::Raise(7);
    }
};

// Built with empty version data. In message-box mode a failing box ends with 3, and the raised
// error reaches the owner's internal errors exactly once, with its number kept.
TEST(FErrorFailure, AFailingMessageBoxEndsTheApplicationAndIsReported) {
    TestApp();
    BrokenBoxes services;
    FakeOwner owner;
    FError dialog(&owner, {});
    std::int16_t result = 0;
    vb::String remarks;
    dialog.Display("Comp", "x", "", "", true, true, result, remarks, true);
    EXPECT_EQ(result, 3);
    ASSERT_EQ(owner.internalErrors.size(), 1u);
    EXPECT_EQ(owner.internalErrors[0].Number, 7);
}

// A description of a few short lines shows whole, without a scroll bar:
// the box, its frame and the window grow for it, and the frames below keep
// their places below it. A long one scrolls in a box of whole lines.
TEST_F(FErrorTest, TheDescriptionBoxGrowsToShowAFewLinesWhole) {
    vb::String thirty;
    // Thirty lines joined by CRLF with no break after the last.
    for (int i = 1; i <= 30; ++i)
        thirty += "line " + std::to_string(i) + (i < 30 ? "\r\n" : "");
    const struct {
        const char* what;
        vb::String text;
        bool whole;
    } cases[] = {
        {"three paragraphs",
         "Disk or Device Not Ready\r\n\r\nCheck that a disk is in the drive and that the drive "
         "door is closed, then retry.\r\n\r\nThe diagnostics of the failing call are in the log "
         "file.",
         true},
        {"six short lines", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix", true},
        {"thirty lines", thirty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.allowRemarks = true;
        Show(
            [&] {
                auto* box = dialog.findChild<QPlainTextEdit*>("txtError");
                QCoreApplication::processEvents();
                QScrollBar* bar = box->verticalScrollBar();
                // A scroll maximum of 0 means the text fits with no range to scroll; the next line
                // polls, processing events, for up to 10 s until the bar's visibility agrees.
                EXPECT_EQ(bar->maximum() == 0, c.whole) << bar->maximum();
                QTRY_COMPARE_WITH_TIMEOUT(bar->isVisible(), !c.whole, 10000);
                // At least 1200 in the forms units, less one pixel for rounding.
                EXPECT_GE(forms::Height(box), 1200 - forms::TwipsPerPixelY());
                EXPECT_LE(box->geometry().bottom(), Frame(0)->height());
                EXPECT_GT(Frame(1)->y(), Frame(0)->y() + Frame(0)->height());
                EXPECT_GT(Frame(3)->y(), Frame(1)->y() + Frame(1)->height());
                EXPECT_LE(Frame(3)->y() + Frame(3)->height(), dialog.height());
                if (!c.whole) {
                    // Whole lines, no more than a few of them.
                    const int line = box->fontMetrics().lineSpacing();
                    // At most nine line spacings plus 2 × 4 px and one pixel; with a 16 px spacing
                    // that is 153 px.
                    EXPECT_LE(box->viewport()->height(), 9 * line + 2 * 4 + 1);
                    // Below the document's top margin the box holds a whole
                    // number of lines, so that none shows cut at its foot at
                    // any scroll position (the box scrolls by lines).
                    const double exact = QFontMetricsF(box->font()).lineSpacing();
                    const double room =
                        box->viewport()->height() - box->document()->documentMargin();
                    // For example, 99.5 px of room with lines of 16.5 px gives 6.03, rounded to 6
                    // lines, which fill 99 px, within 1 px of the room.
                    const double lines = std::round(room / exact);
                    EXPECT_GE(lines, 2);
                    EXPECT_NEAR(room, lines * exact, 1.0)
                        << room << " px for lines of " << exact << " px";
                }
                Button(1)->click();
            },
            true, true, c.text);
    }
}

} // namespace
