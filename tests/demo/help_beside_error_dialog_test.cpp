// The runtime library's error dialog, the window every end user of a client
// program sees, beside the demo's open help window under a window manager:
// it comes up above the help window, and a click on either brings that one
// to the front. Help opened by F1 in the demo's window comes up beside it,
// and over it stays above that window after clicks into it and after the
// dialog closes.

#include "DemoFixture.h"
#include "support/BuildFiles.h"
#include "support/DialogBesideHelp.h"
#include "support/X11Desktop.h"

#include <QPushButton>
#include <QTest>

namespace demotest {
namespace {

class HelpBesideErrorDialogTest : public DemoTest {
protected:
    testing_support::X11Desktop desktop;
};

TEST_F(HelpBesideErrorDialogTest,
       HelpOpensBesideTheWindowAndTheErrorDialogComesUpAboveItAndAClickBringsEitherForward) {
    vb::App().HelpFile = testing_support::BuiltHelpFile();
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    // F1, then an error.
    Control("cmdFind")->setFocus();
    ASSERT_TRUE(testing_support::WaitForKeyboard(desktop, *Window()));
    desktop.Press(testing_support::X11Desktop::kF1);
    ASSERT_TRUE(QTest::qWaitFor([] { return help::CurrentHelpWindow() != nullptr; }, 20000))
        << "F1 opened no help";
    help::HelpWindow* help = help::CurrentHelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help, 20000));
    {
        SCOPED_TRACE("F1 in the window");
        testing_support::ExpectHelpBeside(desktop, *help, *Window());
    }
    help->ShowIndex();
    ASSERT_TRUE(testing_support::MoveToTopLeft(desktop, *help));
    {
        SCOPED_TRACE("a click into the window");
        testing_support::ExpectClickLeavesHelpAbove(
            desktop, *help, *Window(), testing_support::QuietSpotBeside(desktop, *Window(), *help));
    }

    bool checked = false;
    WhenShown([&] {
        QWidget* dialog = ShownWindow("FError", " Corvane");
        ASSERT_NE(dialog, nullptr);
        testing_support::ExpectDialogBesideHelp(desktop, *help, *dialog);
        checked = true;
        dialog->findChild<QPushButton*>("cmdButton(1)")->click(); // cancel
    });
    Click("cmdFind");
    EXPECT_TRUE(checked);
    EXPECT_TRUE(help->isVisible());

    SCOPED_TRACE("the dialog closed");
    testing_support::ExpectHelpAbove(desktop, *help, *Window());
    testing_support::ExpectClickLeavesHelpAbove(
        desktop, *help, *Window(), testing_support::QuietSpotBeside(desktop, *Window(), *help));
}

} // namespace
} // namespace demotest
