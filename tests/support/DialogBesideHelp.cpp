#include "support/DialogBesideHelp.h"

#include "support/X11Desktop.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace testing_support {
namespace {

// ms; each wait ends as soon as its condition holds, so the bound only has
// to hold on a machine whose cores are busy with other work, and a fault
// costs a test a few of them, well within its own bound.
constexpr int kTimeout = 8000;
constexpr int kSettle = 200; // ms

// The window is framed, and where the window manager put it: the server and
// the application agree where it stands, and it stays there a while (a
// window manager may move a window it has just framed once more).
bool Framed(X11Desktop& desktop, QWidget& w) {
    if (!QTest::qWaitForWindowExposed(&w, kTimeout) ||
        !QTest::qWaitFor([&] { return !w.windowHandle()->frameMargins().isNull(); }, kTimeout))
        return false;
    const auto placed = [&] { return desktop.Origin(w) == w.geometry().topLeft(); };
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!QTest::qWaitFor(placed, kTimeout)) return false;
        const QPoint at = w.geometry().topLeft();
        QTest::qWait(kSettle);
        if (placed() && w.geometry().topLeft() == at) return true;
    }
    return false;
}

// The window has the keyboard, as the server and the application see it;
// else which window has it instead.
testing::AssertionResult Active(X11Desktop& desktop, QWidget& w) {
    if (QTest::qWaitFor(
            [&] {
                return desktop.HasFocus(w) && QGuiApplication::focusWindow() == w.windowHandle();
            },
            kTimeout))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"" << w.windowTitle().toStdString()
           << "\" did not get the keyboard: " << desktop.KeyboardOwner();
}

// A point of the window outside the other where a click does nothing but
// bring the window forward: on a label, a frame or the bare window.
std::optional<QPoint> QuietSpot(X11Desktop& desktop, QWidget& window, const QWidget& other) {
    const QRect covered = desktop.FrameGeometry(other);
    for (int x = window.width() - 8; x > 0; x -= 8)
        for (int y = 8; y < window.height(); y += 8) {
            const QPoint global = window.mapToGlobal(QPoint(x, y));
            if (covered.contains(global)) continue;
            QWidget* under = window.childAt(x, y);
            if (!under || qobject_cast<QLabel*>(under) || qobject_cast<QGroupBox*>(under))
                return global;
        }
    return std::nullopt;
}

// "frame at x,y size wxh (inside at x,y size wxh, on the server at x,y)".
std::string Placement(X11Desktop& desktop, const QWidget& w) {
    const QRect frame = desktop.FrameGeometry(w), inner = w.geometry();
    const QPoint server = desktop.Origin(w);
    return "frame at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " size " +
           std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " (inside at " +
           std::to_string(inner.x()) + "," + std::to_string(inner.y()) + " size " +
           std::to_string(inner.width()) + "x" + std::to_string(inner.height()) +
           ", on the server at " + std::to_string(server.x()) + "," + std::to_string(server.y()) +
           ")";
}

} // namespace

testing::AssertionResult ShowHost(X11Desktop& desktop, QWidget& host) {
    host.setWindowTitle(QStringLiteral("Project1 - Development Environment"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    host.resize(area.width() * 2 / 3, area.height() * 2 / 3);
    host.show();
    if (!Framed(desktop, host))
        return testing::AssertionFailure()
               << "no window manager framed the host's window where it put it: its "
               << Placement(desktop, host) << "; " << desktop.KeyboardOwner();
    return Active(desktop, host);
}

void ExpectShownAsTheHostShowsIt(X11Desktop& desktop, const QWidget& host, const QWidget& window) {
    EXPECT_TRUE(window.isModal()) << "the window is not modal";
    EXPECT_EQ(desktop.TransientFor(window), std::uint32_t(host.winId()))
        << "the window does not belong to the host's";
}

testing::AssertionResult MoveToTopLeft(X11Desktop& desktop, QWidget& window, QSize size) {
    const auto framed = [&] { return !window.windowHandle()->frameMargins().isNull(); };
    if (!QTest::qWaitFor(framed, kTimeout))
        return testing::AssertionFailure() << "no window manager framed the window";
    const QPoint target = window.screen()->availableGeometry().topLeft();
    const auto there = [&] {
        return window.frameGeometry().topLeft() == target &&
               desktop.Origin(window) == window.geometry().topLeft() &&
               (!size.isValid() || window.size() == size);
    };
    // A window manager may still be placing (or sizing) a window it has
    // just framed, and put it where it wanted it after the move: the move is
    // made again until the window stays.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (size.isValid()) window.resize(size);
        window.move(target);
        if (!QTest::qWaitFor(there, kTimeout)) continue;
        QTest::qWait(kSettle);
        if (there()) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the window did not stay at the top left of the screen"
           << (size.isValid() ? " at its size" : "") << ": its " << Placement(desktop, window);
}

void ExpectDialogBesideHelp(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(desktop, dialog)) << "no window manager framed the dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(dialog, help); }, kTimeout))
        << "the dialog came up under the help window";
    EXPECT_TRUE(Active(desktop, dialog)) << "the dialog did not get the keyboard";
    ExpectClicksBringEitherForward(desktop, help, dialog);
}

void ExpectClicksBringEitherForward(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(desktop, dialog)) << "no window manager framed the dialog";
    ASSERT_TRUE(desktop.FrameGeometry(help).intersects(desktop.FrameGeometry(dialog)))
        << "the dialog does not overlap the help window";

    auto* filter = help.findChild<QLineEdit*>(QStringLiteral("indexFilter"));
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isVisible()) << "the help window shows another pane";
    const QPoint field = filter->mapToGlobal(filter->rect().center());
    const QRect frame = desktop.FrameGeometry(dialog);
    ASSERT_FALSE(frame.contains(field))
        << "the dialog covers the index: its frame at " << frame.x() << "," << frame.y() << " size "
        << frame.width() << "x" << frame.height() << ", the index at " << field.x() << ","
        << field.y();
    filter->clear();
    desktop.Click(field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(help, dialog); }, kTimeout))
        << "a click on the help window left it under the dialog";
    EXPECT_TRUE(Active(desktop, help) &&
                QTest::qWaitFor([&] { return filter->hasFocus(); }, kTimeout))
        << "a click on the help window did not give it the keyboard";
    desktop.Type("firewall");
    EXPECT_TRUE(QTest::qWaitFor([&] { return filter->text() == "firewall"; }, kTimeout))
        << "the keys did not reach the help window: " << filter->text().toStdString();

    ExpectClickBringsForward(desktop, dialog, help);
    EXPECT_TRUE(Active(desktop, dialog)) << "a click on the dialog did not give it the keyboard";
}

void ExpectClickBringsForward(X11Desktop& desktop, QWidget& window, const QWidget& other) {
    // Where the server has the window now: a window manager under load may
    // still be placing it after the last look.
    ASSERT_TRUE(Framed(desktop, window)) << "the window does not stay where it was put";
    const std::optional<QPoint> spot = QuietSpot(desktop, window, other);
    ASSERT_TRUE(spot) << "the other window covers the whole window: the window's "
                      << Placement(desktop, window) << ", the other's "
                      << Placement(desktop, other);
    desktop.Click(*spot);
    const QRect frame = desktop.FrameGeometry(window), otherFrame = desktop.FrameGeometry(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(window, other); }, kTimeout))
        << "a click on the window left it under the other: the click at " << spot->x() << ","
        << spot->y() << ", the window's frame at " << frame.x() << "," << frame.y() << " size "
        << frame.width() << "x" << frame.height() << ", the other's at " << otherFrame.x() << ","
        << otherFrame.y() << " size " << otherFrame.width() << "x" << otherFrame.height();
}

QPoint QuietSpotBeside(X11Desktop& desktop, QWidget& window, const QWidget& other) {
    // Mapped from where the server has the window once it stays there.
    if (!Framed(desktop, window)) ADD_FAILURE() << "the window does not stay where it was put";
    const std::optional<QPoint> spot = QuietSpot(desktop, window, other);
    if (spot) return *spot;
    ADD_FAILURE() << "the other window covers the whole window: the window's "
                  << Placement(desktop, window) << ", the other's " << Placement(desktop, other);
    return window.mapToGlobal(QPoint(-100, -100));
}

void ExpectHelpBeside(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(desktop, help)) << "help does not stay where it was put";
    ASSERT_TRUE(Framed(desktop, dialog)) << "the dialog does not stay where it was put";
    const QRect area = help.screen()->availableGeometry();
    EXPECT_FALSE(desktop.FrameGeometry(help).intersects(desktop.FrameGeometry(dialog)))
        << "help covers the dialog: help's " << Placement(desktop, help) << ", the dialog's "
        << Placement(desktop, dialog);
    EXPECT_TRUE(area.contains(desktop.FrameGeometry(help)))
        << "help is off the work area of " << area.width() << "x" << area.height() << ": "
        << Placement(desktop, help);
}

void ExpectHelpLeavesTheDialogsClicks(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(desktop, help)) << "help does not stay where it was put";
    ASSERT_TRUE(Framed(desktop, dialog)) << "the dialog does not stay where it was put";
    const QRect area = help.screen()->availableGeometry(), frame = desktop.FrameGeometry(help);
    EXPECT_TRUE(area.contains(frame)) << "help is off the work area of " << area.width() << "x"
                                      << area.height() << ": " << Placement(desktop, help);
    const QRect dialogFrame = desktop.FrameGeometry(dialog);
    const QPoint title(dialogFrame.center().x(),
                       (dialogFrame.top() + desktop.Origin(dialog).y()) / 2);
    EXPECT_FALSE(frame.contains(title))
        << "help covers the dialog's title bar: help's " << Placement(desktop, help)
        << ", the dialog's " << Placement(desktop, dialog);
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_FALSE(frame.contains(button->mapToGlobal(button->rect().center())))
            << "help covers the button \"" << button->text().toStdString() << "\": help's "
            << Placement(desktop, help) << ", the dialog's " << Placement(desktop, dialog);
    }
}

testing::AssertionResult WaitForKeyboard(X11Desktop& desktop, QWidget& window) {
    return Active(desktop, window);
}

void ExpectHelpAbove(X11Desktop& desktop, const QWidget& help, QWidget& window) {
    ASSERT_TRUE(Active(desktop, window)) << "the window did not get the keyboard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(help, window); }, kTimeout))
        << "help went under the window";
    // The window manager may restack a little after it moves the focus.
    QTest::qWait(kSettle);
    EXPECT_TRUE(desktop.Above(help, window)) << "help went under the window";
}

void ExpectClickLeavesHelpAbove(X11Desktop& desktop, const QWidget& help, QWidget& window,
                                QPoint global) {
    ASSERT_TRUE(Framed(desktop, window)) << "the window does not stay where it was put";
    ASSERT_FALSE(desktop.FrameGeometry(help).contains(global)) << "help covers the point";
    ASSERT_TRUE(desktop.FrameGeometry(window).contains(global))
        << "the point " << global.x() << "," << global.y() << " is not on the window: its "
        << Placement(desktop, window);
    desktop.Click(global);
    ExpectHelpAbove(desktop, help, window);
}

} // namespace testing_support
