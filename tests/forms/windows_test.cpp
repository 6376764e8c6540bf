// The window functions over the program's own windows, and the KeyPress
// event of a control.

#include "forms/QtApp.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/TopLevelWindows.h"
#include "platform/win/LastError.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace win;

// The object name acts as the window class and the title as the caption. The window is shown
// unless asked otherwise. The unique_ptr lets a test destroy it at a chosen moment.
std::unique_ptr<QWidget> Window(const char* name, const char* caption, bool shown = true) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->setWindowTitle(caption);
    if (shown) window->show();
    return window;
}

TEST(FindWindow, ByClassOrCaptionLetterCaseIgnoredHiddenWindowsToo) {
    TestApp();
    auto notes = Window("FNotes", "Notes - Today");
    auto hidden = Window("FHidden", "Hidden", false);
    QMenu menu; // a pop-up, no window of its own
    menu.setObjectName("FMenu");

    // Class and caption match ignoring letter case, and a null or empty caption matches any
    // caption. A hidden window is found too, under its own handle.
    const HWND found = FindWindowA("FNotes", nullptr);
    EXPECT_NE(found, 0);
    EXPECT_EQ(FindWindowA("fnotes", ""), found);
    EXPECT_EQ(FindWindowA(nullptr, "NOTES - today"), found);
    EXPECT_EQ(FindWindowA("FNotes", "Notes - Today"), found);
    EXPECT_NE(FindWindowA("FHidden", nullptr), 0);
    EXPECT_NE(FindWindowA("FHidden", nullptr), found);

    const struct {
        const char* windowClass;
        const char* caption;
    } missing[] = {
        {"Notepad", nullptr}, {"FNotes", "Other"}, {"FNote", nullptr}, {"FMenu", nullptr}};
    // Each miss returns 0 and sets the last error to 2. The misses are an unknown class, a wrong
    // caption, a class name that is only a prefix ("FNote"), and a pop-up menu with no window of
    // its own.
    for (const auto& m : missing) {
        SetLastError(0);
        EXPECT_EQ(FindWindowA(m.windowClass, m.caption), 0) << m.windowClass;
        EXPECT_EQ(GetLastError(), 2u) << m.windowClass;
    }
    // A window found leaves the last error alone.
    SetLastError(87);
    EXPECT_EQ(FindWindowA("FNotes", nullptr), found);
    EXPECT_EQ(GetLastError(), 87u);
}

TEST(FindWindow, AHandleStaysWithItsWindow) {
    TestApp();
    auto first = Window("FTwin", "One");
    const HWND one = FindWindowA("FTwin", nullptr);
    {
        auto second = Window("FTwin", "Two");
        EXPECT_EQ(FindWindowA("FTwin", nullptr), one); // the one that got its handle first
        const HWND two = FindWindowA(nullptr, "Two");
        EXPECT_NE(two, one);
        // Once the first window is destroyed, the class lookup returns the second window's handle.
        // Once both are gone, it returns 0.
        first.reset();
        EXPECT_EQ(FindWindowA("FTwin", nullptr), two);
    }
    EXPECT_EQ(FindWindowA("FTwin", nullptr), 0);
}

TEST(SetForegroundWindow, ActivatesAShownWindowOnly) {
    TestApp();
    auto back = Window("FBack", "Back");
    auto front = Window("FFront", "Front");
    auto hidden = Window("FAway", "Away", false);
    front->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front.get()));

    // Only a shown window is activated, with a non-zero result. A hidden window, handle 0, a
    // negative handle and the handle of a destroyed window all return 0.
    EXPECT_NE(SetForegroundWindow(FindWindowA("FBack", nullptr)), 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(back.get()));
    EXPECT_EQ(SetForegroundWindow(FindWindowA("FAway", nullptr)), 0);
    EXPECT_EQ(SetForegroundWindow(0), 0);
    EXPECT_EQ(SetForegroundWindow(-3), 0);
    const HWND gone = FindWindowA("FFront", nullptr);
    front.reset();
    EXPECT_EQ(SetForegroundWindow(gone), 0);
}

TEST(KeyPress, TheHandlerSeesEachCharacterAndZeroDiscardsIt) {
    TestApp();
    QLineEdit box;
    std::vector<int> seen;
    // The handler gets KeyAscii by reference, and setting it to 0 drops the character. Tracing
    // "axb": a is typed, x is dropped, b is typed, then Backspace (8) removes b, leaving "a". Left
    // and Tab reach no handler, and Ctrl+V arrives as 22.
    forms::OnKeyPress(&box, [&](std::int16_t& KeyAscii) {
        seen.push_back(KeyAscii);
        if (KeyAscii == 'x') KeyAscii = 0;
    });
    QTest::keyClicks(&box, "axb");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Left); // types nothing
    QTest::keyClick(&box, Qt::Key_Tab);  // the window's
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'b', 8, 22}));
    EXPECT_EQ(box.text(), "a");
}

} // namespace
