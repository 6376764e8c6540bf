// Window placement under a window manager: a window whose stored size is
// larger than today's screen (stored at a smaller font size or on a larger
// screen) opens wholly on the screen, title bar and close box included.

#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/MXRegistry.h"
#include "util/ui/MXForm.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Shown, and framed by the window manager.
bool ShownAndFramed(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w) &&
           QTest::qWaitFor([&] { return !w.windowHandle()->frameMargins().isNull(); });
}

TEST(MXFormUnderAWindowManager, AStoredSizeLargerThanTheScreenOpensWhollyOnIt) {
    TestApp();
    testing_support::TempRegistry store;
    ApiHandler handler;
    goErrorHandler = &handler;
    // The window the main window opens over, as the host's does.
    QWidget host;
    host.setWindowTitle(QStringLiteral("Host"));
    host.resize(400, 300);
    ASSERT_TRUE(ShownAndFramed(host));

    const win::HKEY hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\FMain",
                                                  win::KEY_ALL_ACCESS);
    // 2000 x 1225 pixels at 96 dpi, on a screen of 1600 x 1000.
    MXRegistry::SetRegLong(hKey, "Left", -300);
    MXRegistry::SetRegLong(hKey, "Top", -450);
    MXRegistry::SetRegLong(hKey, "Width", 30000);
    MXRegistry::SetRegLong(hKey, "Height", 18375);
    forms::Form form(QStringLiteral("FMain"));
    form.setWindowTitle(QStringLiteral("Corvane Rizovar"));
    form.SetLaysOutItself(true);
    MXForm::RestorePosition(&form, hKey, true);
    ASSERT_TRUE(ShownAndFramed(form));
    QTest::qWait(100); // the window manager may still be placing it

    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.windowHandle()->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " size "
                                      << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame, area);
    MXRegistry::CloseRegKey(hKey);
    goErrorHandler = nullptr;
}

} // namespace
