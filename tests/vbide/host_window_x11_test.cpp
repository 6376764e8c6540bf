// The host's window under a window manager opens wholly on the screen's
// work area, title bar included: at 144 dpi its design size would be
// taller than the screen, and it shrinks to fit; at 96 dpi it keeps it.

#include "forms/QtApp.h"
#include "platform/vbide/host/HostWindow.h"
#include "support/ScriptedServices.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Where the host's window lies once it is shown and framed, and the screen's
// work area, in device-independent pixels.
struct Placed {
    QRect frame;
    QRect area;
    QSize size;
};

Placed ShowHostWindow() {
    TestApp();
    testing_support::ScriptedServices services;
    vbide::Environment vbe;
    vbide::HostWindow window(vbe);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QWindow* handle = window.windowHandle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handle->frameMargins().isNull(); }));
    // The window is fitted again once its frame is known, and again when the
    // window manager changes the frame (one may add the title bar a moment
    // after the borders); on a busy machine that takes a while. It is read
    // once it has lain on the work area for a while; a window that never
    // fits, or does not stay fitted, is caught below.
    const auto fits = [&] {
        return window.screen()->availableGeometry().contains(handle->frameGeometry());
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!QTest::qWaitFor(fits, 5000)) break;
        QTest::qWait(300); // the window manager may still be placing it
        if (fits()) break;
    }
    return {handle->frameGeometry(), window.screen()->availableGeometry(), window.size()};
}

TEST(HostWindowUnderAWindowManager, At144DpiItFitsTheWorkArea) {
    // The ratio is fixed when the application starts; each test runs alone.
    qputenv("QT_SCALE_FACTOR", "1.5");
    const Placed placed = ShowHostWindow();
    EXPECT_TRUE(placed.area.contains(placed.frame))
        << "frame at " << placed.frame.x() << "," << placed.frame.y() << " size "
        << placed.frame.width() << "x" << placed.frame.height() << " on " << placed.area.width()
        << "x" << placed.area.height();
    EXPECT_EQ(placed.frame.height(), placed.area.height());
}

TEST(HostWindowUnderAWindowManager, At96DpiItKeepsItsSize) {
    const Placed placed = ShowHostWindow();
    EXPECT_TRUE(placed.area.contains(placed.frame));
    EXPECT_EQ(placed.size, QSize(1000, 700));
}

} // namespace
