// The add-in's dialogs and message boxes beside its open help window, under
// a window manager, with the main window modal over the host's window as
// the host shows it: each comes up above the help window, a click on either
// brings that one to the front, and help stays above the main window.

#include "DialogFixture.h"
#include "platform/forms/WidgetServices.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "support/BuildFiles.h"
#include "support/DialogBesideHelp.h"
#include "support/X11Desktop.h"
#include "templates/MRules.h"
#include "templates/TemplateHarness.h"
#include "templates/ui/FRules.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace dialogtest {
namespace {

class HelpBesideDialogsTest : public DialogTest {
protected:
    HelpBesideDialogsTest() : scripted(vb::setServices(&widgets)) { UseRulesWithoutTemplates(); }
    ~HelpBesideDialogsTest() override { vb::setServices(scripted); }

    // The main window shown, nearly as large as the screen's work area, as
    // the add-in's is on a first start, modal over the host's window and
    // belonging to it: the dialogs and message boxes over it are centred on
    // the screen.
    void ShowMainWindow() {
        ASSERT_TRUE(testing_support::ShowHost(desktop, host));
        const QRect area = mainWindow.screen()->availableGeometry();
        mainWindow.move(area.topLeft());
        mainWindow.resize(area.width() - 40, area.height() - 80);
        mainWindow.setWindowFlags(Qt::Dialog); // a form
        mainWindow.setWindowModality(Qt::ApplicationModal);
        mainWindow.winId();
        mainWindow.windowHandle()->setTransientParent(host.windowHandle());
        mainWindow.show();
        ASSERT_TRUE(testing_support::WaitForKeyboard(desktop, mainWindow));
        testing_support::ExpectShownAsTheHostShowsIt(desktop, host, mainWindow);
    }

    // The help window open on its index at the top left of the screen, as
    // the add-in opens it: owned by the main window.
    QWidget* OpenHelp() {
        ShowMainWindow();
        if (HasFatalFailure()) return nullptr;
        MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
        MXHTMLHelp::ShowHelpIndex();
        QWidget* help = help::CurrentHelpWindow();
        if (!help) {
            ADD_FAILURE() << "no help window opened";
            return nullptr;
        }
        if (!QTest::qWaitForWindowExposed(help)) {
            ADD_FAILURE() << "the help window did not show: " << desktop.KeyboardOwner();
            return nullptr;
        }
        const testing::AssertionResult placed = testing_support::MoveToTopLeft(desktop, *help);
        if (!placed) {
            ADD_FAILURE() << "help: " << placed.message();
            return nullptr;
        }
        return help;
    }

    static void CloseBox(QWidget& box) {
        static_cast<QMessageBox&>(box).buttons().first()->click();
    }

    forms::WidgetServices widgets; // real message boxes
    vb::Services* scripted;
    testing_support::X11Desktop desktop;
    QMainWindow host; // the development environment's window
};

TEST_F(HelpBesideDialogsTest, EachDialogComesUpAboveHelpAndAClickBringsEitherForward) {
    QWidget* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    using Check = std::function<void(QWidget&)>;
    const struct {
        const char* name;
        // Shows the dialog, runs the check on it once shown, and closes it.
        std::function<void(const Check&)> run;
    } cases[] = {
        {"a message box",
         [](const Check& check) {
             WhenShown("MsgBox", [&](QWidget& box) {
                 check(box);
                 CloseBox(box);
             });
             vb::MsgBox("Corvane Rizovar Registered as a Visual Basic Add-In", vb::vbInformation);
         }},
        {"the Rules dialog",
         [](const Check& check) {
             WhenShown("FRules", [&](QWidget& form) {
                 check(form);
                 static_cast<QDialog&>(form).reject();
             });
             FRules::Display();
         }},
        {"the Rules dialog's warning box",
         [](const Check& check) {
             WhenShown("FRules", [&](QWidget& form) {
                 auto* expert = Child<QCheckBox>(form, "chkBoundaryExpert");
                 expert->setChecked(true);
                 WhenShown("MsgBox", [&](QWidget& box) {
                     check(box);
                     CloseBox(box);
                 });
                 expert->setChecked(false); // "Property Expert" unticked: the warning
                 static_cast<QDialog&>(form).reject();
             });
             FRules::Display();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool checked = false;
        c.run([&](QWidget& dialog) {
            testing_support::ExpectDialogBesideHelp(desktop, *help, dialog);
            EXPECT_TRUE(desktop.Above(*help, mainWindow))
                << "a click on the dialog put help under the main window";
            checked = true;
        });
        EXPECT_TRUE(checked);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, mainWindow); }, 8000))
            << "help went under the main window";
        if (HasFailure()) break; // the rest would only fail the same way
    }
}

// Help asked for from a dialog comes to the front, yet the window manager
// does not keep it there: a click on the dialog brings the dialog forward,
// and a message box the dialog shows next comes up above help.
TEST_F(HelpBesideDialogsTest, HelpAskedForInADialogStaysBesideIt) {
    ShowMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    bool boxShown = false;
    WhenShown("FRules", [&](QWidget& form) {
        ASSERT_TRUE(testing_support::WaitForKeyboard(desktop, form));
        Click(form, "cmdHelp");
        help::HelpWindow* help = help::CurrentHelpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help))
            << "the help window did not show: " << desktop.KeyboardOwner();
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, form); }, 5000))
            << "help came up under the dialog it was asked for from";
        help->ShowIndex();
        // Over the dialog's left part, whatever size it stood at beside it.
        const QRect area = help->screen()->availableGeometry();
        ASSERT_TRUE(testing_support::MoveToTopLeft(
            desktop, *help, QSize(area.width() * 9 / 20, area.height() * 3 / 5)));
        testing_support::ExpectClicksBringEitherForward(desktop, *help, form);
        EXPECT_TRUE(desktop.Above(*help, mainWindow))
            << "a click on the dialog put help under the main window";

        WhenShown("MsgBox", [&](QWidget& box) {
            testing_support::ExpectDialogBesideHelp(desktop, *help, box);
            boxShown = true;
            CloseBox(box);
        });
        auto* expert = Child<QCheckBox>(form, "chkBoundaryExpert");
        expert->setChecked(true);
        expert->setChecked(false); // "Property Expert" unticked: the warning
        static_cast<QDialog&>(form).reject();
    });
    FRules::Display();
    EXPECT_TRUE(boxShown);
    if (help::HelpWindow* help = help::CurrentHelpWindow()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, mainWindow); }, 8000))
            << "help went under the main window";
    }
}

} // namespace
} // namespace dialogtest
