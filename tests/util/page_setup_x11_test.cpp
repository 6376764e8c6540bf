// The page-setup dialog under a window manager is a fixed dialog like the
// program's own: the window manager offers neither to size nor to maximise
// it, and a request to maximise it leaves its size alone.

#include "forms/QtApp.h"
#include "support/RecordingPrinter.h"
#include "util/ui/CXChoosePage.h"
#include "util/ui/Printers.h"

#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// What the window manager lets the user do with the window, as it
// announces it on the window.
QString AllowedActions(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

TEST(PageSetupUnderAWindowManager, CanBeNeitherSizedNorMaximised) {
    TestApp();
    std::vector<std::unique_ptr<printing::PrinterSurface>> printers;
    printers.push_back(std::make_unique<testing_support::RecordingPrinter>("Office"));
    printing::InstallPrinters(std::move(printers), 0);

    QString actions;
    QSize shown, afterMaximise;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Framed, and the window manager has said what it allows.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            actions = AllowedActions(*dialog);
            return actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
        }));
        shown = dialog->size();
        dialog->windowHandle()->setWindowStates(Qt::WindowMaximized);
        QTest::qWait(300); // what the window manager does with it
        afterMaximise = dialog->size();
        dialog->reject();
    });
    CXChoosePage chooser;
    EXPECT_FALSE(chooser.Show());
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")))
        << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
        << actions.toStdString();
    EXPECT_EQ(afterMaximise, shown);
}

} // namespace
