/*
 * Tests the trace and diagnostics window against a temporary registry: the text AddTrace and
 * AddDiags put in its panes, when it shows, that closing it drops it, that its size and chosen
 * fonts are written under one key and reused, and how the splitter limits its bar. Each test gets
 * a fresh application, temporary registry and scripted services from the fixture. The helpers read
 * stored values back with marker defaults, so a test can tell a missing value from a stored one.
 */
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "runtime/MRegistry.h"
#include "runtime/ui/CSplit.h"
#include "runtime/ui/FDiags.h"
#include "runtime/ui/TextPane.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QFontDialog>
#include <QTimer>
#include <gtest/gtest.h>

using corvane::FDiags;

namespace {

// The key the window's settings are read back from, always under the current user.
constexpr const char* kKey = "SOFTWARE\\Mirrowen\\Corvane\\Corvane\\FDiags";

class FDiagsTest : public ::testing::Test {
protected:
    // Returns -12345 when the value is absent, so a test can tell "never written" from any stored
    // size or flag.
    std::int32_t Long(const char* name) {
        const win::HKEY key = corvane::OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
        const std::int32_t v = corvane::GetRegLong(key, name, -12345);
        corvane::CloseRegKey(key);
        return v;
    }
    // Returns "(missing)" when the value is absent, the string counterpart of the marker in Long.
    vb::String Text(const char* name) {
        const win::HKEY key = corvane::OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
        vb::String v = corvane::GetRegString(key, name, "(missing)");
        corvane::CloseRegKey(key);
        return v;
    }
    // Looks the pane up by object name anywhere under the window; null when no such pane exists.
    corvane::TextPane* Pane(FDiags& d, const char* name) {
        return d.Window()->findChild<corvane::TextPane*>(name);
    }
    // Answers the next font dialog: picks `font`, or cancels when null.
    void AnswerFontDialog(const QFont* font) {
        // The answer is queued on a zero-delay timer because triggering the menu action runs the
        // font dialog's own modal loop; the timer fires inside that loop and finds the dialog as
        // the active modal widget.
        QTimer::singleShot(0, [font] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (font) {
                dialog->setCurrentFont(*font);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }

    // Members are built in declaration order, so the application exists before the temporary
    // registry and scripted services are set up.
    QApplication& app = TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
};

TEST_F(FDiagsTest, TraceNeverShowsTheWindowButNewDiagnosticsDo) {
    FDiags diags;
    diags.ComponentName = "Comp";
    diags.AddTrace("enter M.P");
    diags.AddTrace("exit M.P");
    QCoreApplication::processEvents();
    ASSERT_NE(diags.Window(), nullptr);
    EXPECT_FALSE(diags.Window()->isVisible());
    EXPECT_EQ(Pane(diags, "txtTrace")->toPlainText(), "enter M.P\nexit M.P\n");
    EXPECT_EQ(diags.Window()->windowTitle(), "Comp - Corvane [Trace & Diagnostics]");

    // A true second argument shows the window and starts the diagnostics pane afresh, so "old" is
    // gone; the false call after it appends "more".
    diags.AddDiags("old", false);
    diags.AddDiags("report", true);
    diags.AddDiags("more", false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(diags.Window()->isVisible());
    EXPECT_EQ(Pane(diags, "txtDiags")->toPlainText(), "report\nmore\n");
}

// Closing drops the window at once (Window() turns null); the next AddTrace builds a new hidden
// one whose diagnostics pane is empty.
TEST_F(FDiagsTest, ClosingTheWindowUnloadsItAndTheNextUseStartsEmpty) {
    FDiags diags;
    diags.AddDiags("first", true);
    QCoreApplication::processEvents();
    diags.Window()->close();
    EXPECT_EQ(diags.Window(), nullptr);
    diags.AddTrace("again");
    QCoreApplication::processEvents();
    ASSERT_NE(diags.Window(), nullptr);
    EXPECT_FALSE(diags.Window()->isVisible());
    EXPECT_EQ(Pane(diags, "txtDiags")->toPlainText(), "");
}

TEST_F(FDiagsTest, SizeIsStoredAfterEveryResize) {
    FDiags diags;
    diags.Display();
    QWidget* w = diags.Window();
    w->resize(500, 400);
    // The resize event is delivered here, and the stored values must then match the window's size
    // in the forms helpers' units.
    QCoreApplication::processEvents();
    EXPECT_EQ(Long("Width"), forms::Width(w));
    EXPECT_EQ(Long("Height"), forms::Height(w));

    // A second window opens at the stored size.
    FDiags other;
    other.Display();
    EXPECT_EQ(forms::Width(other.Window()), forms::Width(w));
}

// Bold and italic are stored as -1, the VB value of True. Window two's pane gets the chosen font
// without a dialog of its own. Cancelling the diagnostics font dialog writes nothing, so both its
// values read back as the markers.
TEST_F(FDiagsTest, ChosenFontIsStoredAndSharedWithEveryWindowOfTheThread) {
    FDiags one, two;
    one.Display();
    two.Display();
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(11);
    chosen.setBold(true);
    chosen.setItalic(true);
    AnswerFontDialog(&chosen);
    one.Window()->findChild<QAction*>("mnuEditFontTrace")->trigger();

    EXPECT_EQ(Text("Trace Font Face"), Pane(one, "txtTrace")->font().family().toStdString());
    EXPECT_EQ(Long("Trace Font Size"), 11);
    EXPECT_EQ(Long("Trace Font Bold"), -1);
    EXPECT_EQ(Long("Trace Font Italic"), -1);
    EXPECT_EQ(Pane(two, "txtTrace")->font(), Pane(one, "txtTrace")->font());

    AnswerFontDialog(nullptr);
    one.Window()->findChild<QAction*>("mnuEditFontDiags")->trigger();
    EXPECT_EQ(Text("Diags Font Face"), "(missing)");
    EXPECT_EQ(Long("Diags Font Size"), -12345);
}

// Container 6000 high: upper 0–2000, bar 2000–2045, lower 2045–6000. Dragging up by 5000 would
// take the bar far above the top, so it stops at 600, leaving the upper pane 600 high while the
// lower pane's bottom stays at 6000. Dragging down stops at 6000 − 600 − 45 = 5355.
TEST_F(FDiagsTest, SplitterKeepsBothPanesAtLeast600TwipsHigh) {
    QWidget container;
    container.resize(forms::ToPixelsX(4000), forms::ToPixelsY(6000));
    QWidget upper(&container), bar(&container), lower(&container);
    forms::Move(&upper, 0, 0, 4000, 2000);
    forms::Move(&bar, 0, 2000, 4000, 45);
    forms::Move(&lower, 0, 2045, 4000, 3955);
    corvane::CSplit split;
    split.AddASide(&upper);
    split.AddBSide(&lower);
    split.Split(&bar);

    split.MouseDown();
    split.MouseMove(-5000);
    split.MouseUp();
    EXPECT_EQ(forms::Top(&bar), 600);
    EXPECT_EQ(forms::Height(&upper), 600);
    EXPECT_EQ(forms::Top(&lower) + forms::Height(&lower), 6000); // bottom stays

    split.MouseDown();
    split.MouseMove(10000);
    split.MouseUp();
    EXPECT_EQ(forms::Top(&bar), 6000 - 600 - forms::Height(&bar));
}

// Container 1200 high: the bar's lowest allowed top is 600 and its highest is 1200 − 600 − 45 =
// 555. Since 555 < 600 no position satisfies both, and a move leaves the bar where it was.
TEST_F(FDiagsTest, SplitterDoesNothingWhenTheBoundsCross) {
    QWidget container;
    container.resize(forms::ToPixelsX(4000), forms::ToPixelsY(1200));
    QWidget upper(&container), bar(&container), lower(&container);
    forms::Move(&upper, 0, 0, 4000, 600);
    forms::Move(&bar, 0, 600, 4000, 45);
    forms::Move(&lower, 0, 645, 4000, 555);
    corvane::CSplit split;
    split.AddASide(&upper);
    split.AddBSide(&lower);
    split.Split(&bar);
    const int before = forms::Top(&bar);
    split.MouseDown();
    split.MouseMove(300);
    split.MouseUp();
    EXPECT_EQ(forms::Top(&bar), before);
}

} // namespace
