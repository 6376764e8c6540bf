#include "support/DialogBesideHelp.h"

#include "support/X11Desktop.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace testing_support {
namespace {

constexpr int kTimeout = 5000; // ms; each wait ends as soon as its condition holds

bool Framed(QWidget& w) {
    return QTest::qWaitForWindowExposed(&w) &&
           QTest::qWaitFor([&] { return !w.windowHandle()->frameMargins().isNull(); }, kTimeout);
}

// The window has the keyboard, as the server and the application see it.
bool Active(X11Desktop& desktop, QWidget& w) {
    return QTest::qWaitFor(
        [&] { return desktop.HasFocus(w) && QGuiApplication::focusWindow() == w.windowHandle(); },
        kTimeout);
}

// A point of the window outside the other where a click does nothing but
// bring the window forward: on a label, a frame or the bare window.
std::optional<QPoint> QuietSpot(QWidget& window, const QWidget& other) {
    const QRect covered = other.frameGeometry();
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

} // namespace

bool MoveToTopLeft(X11Desktop& desktop, QWidget& window) {
    const auto framed = [&] { return !window.windowHandle()->frameMargins().isNull(); };
    if (!QTest::qWaitFor(framed, kTimeout)) return false;
    window.move(window.screen()->availableGeometry().topLeft());
    return QTest::qWaitFor([&] { return desktop.Origin(window) == window.geometry().topLeft(); },
                           kTimeout);
}

void ExpectDialogBesideHelp(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(dialog)) << "no window manager framed the dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(dialog, help); }, kTimeout))
        << "the dialog came up under the help window";
    EXPECT_TRUE(Active(desktop, dialog)) << "the dialog did not get the keyboard";
    ExpectClicksBringEitherForward(desktop, help, dialog);
}

void ExpectClicksBringEitherForward(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(dialog)) << "no window manager framed the dialog";
    ASSERT_TRUE(help.frameGeometry().intersects(dialog.frameGeometry()))
        << "the dialog does not overlap the help window";

    auto* filter = help.findChild<QLineEdit*>(QStringLiteral("indexFilter"));
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isVisible()) << "the help window shows another pane";
    const QPoint field = filter->mapToGlobal(filter->rect().center());
    ASSERT_FALSE(dialog.frameGeometry().contains(field)) << "the dialog covers the index";
    filter->clear();
    desktop.Click(field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(help, dialog); }, kTimeout))
        << "a click on the help window left it under the dialog";
    EXPECT_TRUE(Active(desktop, help) && QTest::qWaitFor([&] { return filter->hasFocus(); }))
        << "a click on the help window did not give it the keyboard";
    desktop.Type("firewall");
    EXPECT_TRUE(QTest::qWaitFor([&] { return filter->text() == "firewall"; }, kTimeout))
        << "the keys did not reach the help window: " << filter->text().toStdString();

    ExpectClickBringsForward(desktop, dialog, help);
    EXPECT_TRUE(Active(desktop, dialog)) << "a click on the dialog did not give it the keyboard";
}

void ExpectClickBringsForward(X11Desktop& desktop, QWidget& window, const QWidget& other) {
    const std::optional<QPoint> spot = QuietSpot(window, other);
    ASSERT_TRUE(spot) << "the other window covers the whole window";
    desktop.Click(*spot);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(window, other); }, kTimeout))
        << "a click on the window left it under the other";
}

} // namespace testing_support
