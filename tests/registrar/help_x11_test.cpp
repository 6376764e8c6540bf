// The registration dialog, the program's only window, beside the help window
// F1 opens from it, under a window manager: help comes up above the
// dialog and beside it, covering none of it, and once moved over part of
// it a click on either brings that one to the front.

#include "DialogFixture.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "registrar/FRegister.h"
#include "registrar/MMain.h"
#include "support/BuildFiles.h"
#include "support/DialogBesideHelp.h"
#include "support/X11Desktop.h"
#include "util/ui/MXHTMLHelp.h"

#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace registrartest {
namespace {

using testing_support::X11Desktop;

class EnlistorHelpUnderAWindowManager : public DialogFixture {
protected:
    X11Desktop desktop;
};

TEST_F(EnlistorHelpUnderAWindowManager, F1InTheDialogOpensHelpBesideIt) {
    ASSERT_EQ(MMain::Main({}), 0);
    QPointer<FRegister> form = FRegister::Instance();
    ASSERT_NE(form, nullptr);
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile()); // the program's folder holds none here
    vb::App().HelpFile = testing_support::BuiltHelpFile();
    ASSERT_TRUE(testing_support::WaitForKeyboard(desktop, *form));
    form->findChild<QRadioButton*>("optRegistry")->setFocus();
    desktop.Press(X11Desktop::kF1);

    ASSERT_TRUE(QTest::qWaitFor([] { return help::CurrentHelpWindow() != nullptr; }, 20000))
        << "F1 opened no help";
    help::HelpWindow* help = help::CurrentHelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, *form); }, 20000))
        << "help came up under the dialog";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return help->CurrentPage().fileName() == "register.html"; }, 20000));
    testing_support::ExpectHelpBeside(desktop, *help, *form);

    // Help over the dialog's left part, the dialog's right part beside it.
    help->ShowIndex();
    const QRect area = help->screen()->availableGeometry();
    help->resize(area.width() / 2, area.height() * 3 / 5);
    ASSERT_TRUE(testing_support::MoveToTopLeft(desktop, *help));
    testing_support::ExpectClicksBringEitherForward(desktop, *help, *form);
    testing_support::ExpectClicksBringEitherForward(desktop, *help, *form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(help->isVisible());
}

} // namespace
} // namespace registrartest
