#include "support/DialogBesideHelp.h"

#include "support/X11Desktop.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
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

bool Active(QWidget& w) {
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w.windowHandle(); },
                           kTimeout);
}

// A point of the dialog outside the help window where a click does
// nothing but bring the dialog forward: on a label, a frame or the bare
// window.
std::optional<QPoint> QuietSpot(QWidget& dialog, const QWidget& help) {
    const QRect helpFrame = help.frameGeometry();
    for (int x = dialog.width() - 8; x > 0; x -= 8)
        for (int y = 8; y < dialog.height(); y += 8) {
            const QPoint global = dialog.mapToGlobal(QPoint(x, y));
            if (helpFrame.contains(global)) continue;
            QWidget* under = dialog.childAt(x, y);
            if (!under || qobject_cast<QLabel*>(under) || qobject_cast<QGroupBox*>(under))
                return global;
        }
    return std::nullopt;
}

} // namespace

void ExpectDialogBesideHelp(X11Desktop& desktop, QWidget& help, QWidget& dialog) {
    ASSERT_TRUE(Framed(dialog)) << "no window manager framed the dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(dialog, help); }, kTimeout))
        << "the dialog came up under the help window";
    EXPECT_TRUE(Active(dialog)) << "the dialog did not get the keyboard";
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
    EXPECT_TRUE(Active(help)) << "a click on the help window did not give it the keyboard";
    desktop.Type("firewall");
    EXPECT_TRUE(QTest::qWaitFor([&] { return filter->text() == "firewall"; }, kTimeout))
        << "the keys did not reach the help window: " << filter->text().toStdString();

    const std::optional<QPoint> spot = QuietSpot(dialog, help);
    ASSERT_TRUE(spot) << "the help window covers the whole dialog";
    desktop.Click(*spot);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(dialog, help); }, kTimeout))
        << "a click on the dialog left it under the help window";
    EXPECT_TRUE(Active(dialog)) << "a click on the dialog did not give it the keyboard";
}

} // namespace testing_support
