/*
 * Tests the VB-style message box, timer, sleep and clock services. Each ScriptedServices object
 * installs itself as what vb::services() returns while it lives, so MsgBox, Now and createTimer in
 * a test reach it. It answers boxes from queued answers or else from the default button, and it
 * records every box and every sleep. Its timers fire only when advance moves its clock. The last
 * test drives the same timer interface through vb::QtServices on a real Qt event loop.
 */
#include "platform/vb/App.h"
#include "platform/vb/QtServices.h"
#include "platform/vb/Services.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedServices;

TEST(VbMsgBox, AnswersFromTheScriptAndRecordsEachBox) {
    ScriptedServices services;
    // One queued answer serves only the first box. The second box has no answer left, so it gets
    // vbOK from its only button.
    services.answer(vb::vbNo);
    EXPECT_EQ(vb::MsgBox("Raise an Error?", vb::vbQuestion | vb::vbYesNo), vb::vbNo);
    EXPECT_EQ(vb::MsgBox("Done", vb::vbInformation, "Corvane"), vb::vbOK);
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(services.boxes()[0].prompt, "Raise an Error?");
    EXPECT_EQ(services.boxes()[0].style, vb::vbQuestion | vb::vbYesNo);
    // A box shown without a title is recorded with the application's title.
    EXPECT_EQ(services.boxes()[0].title, vb::App().Title); // no title: the application's
    EXPECT_EQ(services.boxes()[1].title, "Corvane");
    // Zero unused answers shows that the single queued vbNo was taken.
    EXPECT_EQ(services.unusedAnswers(), 0u);
}

// vbDefaultButtonN picks the Nth button of the style. For example, vbYesNoCancel |
// vbDefaultButton2 gives vbNo. A default beyond the buttons present falls back to the first, as in
// the last case.
TEST(VbMsgBox, UnscriptedBoxesTakeTheirDefaultButton) {
    ScriptedServices services;
    const struct {
        int style;
        vb::MsgBoxResult result;
    } cases[] = {
        {vb::vbOKOnly, vb::vbOK},
        {vb::vbOKCancel | vb::vbDefaultButton2, vb::vbCancel},
        {vb::vbAbortRetryIgnore | vb::vbCritical, vb::vbAbort},
        {vb::vbAbortRetryIgnore | vb::vbDefaultButton3, vb::vbIgnore},
        {vb::vbYesNoCancel | vb::vbDefaultButton2, vb::vbNo},
        {vb::vbYesNo, vb::vbYes},
        {vb::vbRetryCancel, vb::vbRetry},
        {vb::vbYesNo | vb::vbDefaultButton3, vb::vbYes}, // no third button: the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::MsgBox("?", c.style), c.result) << c.style;
}

// Installing works like a stack: each object restores whatever was installed before it when it is
// destroyed.
TEST(VbServices, InstallingAndRemovingRestoresWhatWasThere) {
    vb::Services* const before = &vb::services();
    {
        ScriptedServices outer;
        EXPECT_EQ(&vb::services(), &outer);
        {
            ScriptedServices inner;
            EXPECT_EQ(&vb::services(), &inner);
        }
        EXPECT_EQ(&vb::services(), &outer);
    }
    EXPECT_EQ(&vb::services(), before);
}

TEST(VbServices, SleepMovesTheClockWithoutFiringTimers) {
    ScriptedServices services;
    // The two sleeps add up to 40000 ms, or 40 s, which moves 09:48:00 to 09:48:40. Sleep moves
    // the clock, yet the 100 ms timer never ticks.
    services.setNow({2026, 12, 14, 9, 48, 0});
    int ticks = 0;
    auto timer = vb::services().createTimer();
    timer->setHandler([&] { ++ticks; });
    timer->setInterval(100);
    timer->setEnabled(true);

    vb::services().sleep(500);
    vb::services().sleep(39500);
    EXPECT_EQ(services.sleeps(), (std::vector<int>{500, 39500}));
    EXPECT_EQ(vb::Format(vb::Now(), "hh:nn:ss"), "09:48:40");
    EXPECT_EQ(ticks, 0);
}

TEST(VbServices, TimersFireAsTimePasses) {
    ScriptedServices services;
    std::vector<std::string> fired;
    auto fast = vb::services().createTimer();
    auto slow = vb::services().createTimer();
    auto idle = vb::services().createTimer();
    fast->setHandler([&] { fired.push_back("fast " + vb::Format(vb::Now(), "s")); });
    slow->setHandler([&] { fired.push_back("slow " + vb::Format(vb::Now(), "s")); });
    idle->setHandler([&] { fired.push_back("idle"); });
    fast->setInterval(1000);
    fast->setEnabled(true);
    slow->setInterval(1500);
    slow->setEnabled(true);
    idle->setEnabled(true); // no interval: never fires

    // Over 3200 ms the fast timer is due at 1000, 2000 and 3000, and the slow one at 1500 and
    // 3000. Format "s" shows whole seconds, so 1500 prints as "1". At 3000 both are due, and fast,
    // created and enabled first, fires first. The idle timer has no interval, and it still counts
    // among the three timers.
    services.advance(3200);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast 1", "slow 1", "fast 2", "fast 3", "slow 3"}));
    EXPECT_EQ(vb::Format(vb::Now(), "s"), "3");
    EXPECT_EQ(services.timers().size(), 3u);
}

// Each handler changes its own timer from inside its callback.
TEST(VbServices, AHandlerMayStopOrDestroyItsTimer) {
    ScriptedServices services;
    // A countdown that stops itself at zero, as a retry dialog's does.
    int countdown = 3;
    auto countdownTimer = vb::services().createTimer();
    countdownTimer->setInterval(1000);
    countdownTimer->setHandler([&] {
        if (--countdown < 1) countdownTimer->setEnabled(false);
    });
    countdownTimer->setEnabled(true);
    // A one-shot timer that its handler destroys.
    int oneShots = 0;
    auto oneShot = vb::services().createTimer();
    oneShot->setInterval(100);
    oneShot->setHandler([&] {
        ++oneShots;
        oneShot.reset();
    });
    oneShot->setEnabled(true);

    // The countdown ticks at 1000, 2000 and 3000 ms and disables itself on reaching zero, so it
    // does not tick again. The one-shot fires once, at 100 ms, and drops the test's handle to it.
    // Only one timer remains registered after that.
    services.advance(10000);
    EXPECT_EQ(countdown, 0);
    EXPECT_FALSE(countdownTimer->enabled());
    EXPECT_EQ(oneShots, 1);
    EXPECT_EQ(oneShot, nullptr);
    EXPECT_EQ(services.timers().size(), 1u);
}

TEST(VbServices, ReenablingStartsANewPeriod) {
    ScriptedServices services;
    int ticks = 0;
    auto timer = vb::services().createTimer();
    timer->setHandler([&] { ++ticks; });
    timer->setInterval(1000);
    timer->setEnabled(true);
    // Disabling and re-enabling at 900 ms restarts the period. Nothing fires at the old 1000 ms
    // mark, and the first tick comes 1000 ms after the re-enable, at 900 + 100.
    services.advance(900);
    timer->setEnabled(false);
    timer->setEnabled(true); // the period starts again now
    services.advance(900);
    EXPECT_EQ(ticks, 0);
    services.advance(100);
    EXPECT_EQ(ticks, 1);
}

} // namespace

namespace {

TEST(VbQtServices, TimersRunOnTheEventLoopAndSleepBlocks) {
    int argc = 0;
    // QtServices timers need a QCoreApplication for their event loop.
    QCoreApplication app(argc, nullptr);
    vb::QtServices qt;
    int ticks = 0;
    auto timer = qt.createTimer();
    timer->setInterval(5);
    timer->setHandler([&] {
        // On the third tick the handler disables the timer and leaves exec. The 5 s singleShot
        // only ends the loop if the timer never ticks.
        if (++ticks == 3) {
            timer->setEnabled(false);
            QCoreApplication::quit();
        }
    });
    timer->setEnabled(true);
    QTimer::singleShot(5000, &app, &QCoreApplication::quit); // a guard, never reached
    QCoreApplication::exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer->enabled());

    QElapsedTimer clock;
    clock.start();
    // The Qt sleep blocks for real time, so at least 50 ms elapse.
    qt.sleep(50);
    EXPECT_GE(clock.elapsed(), 50);
}

} // namespace
