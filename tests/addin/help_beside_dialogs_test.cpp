// The add-in's dialogs and message boxes beside its open help window, under
// a window manager: each comes up above the help window, and a click on
// either brings that one to the front.

#include "DialogFixture.h"
#include "platform/forms/WidgetServices.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "support/DialogBesideHelp.h"
#include "support/X11Desktop.h"
#include "templates/MRules.h"
#include "templates/TemplateHarness.h"
#include "templates/ui/FRules.h"

#include <QCheckBox>
#include <QDialog>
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
    // the add-in's is on a first start: the dialogs and message boxes over
    // it are centred on the screen.
    void ShowMainWindow() {
        const QRect area = mainWindow.screen()->availableGeometry();
        mainWindow.move(area.topLeft());
        mainWindow.resize(area.width() - 40, area.height() - 80);
        mainWindow.show();
    }

    // The help window open on its index at the top left of the screen, as
    // the add-in opens it: owned by the main window.
    QWidget* OpenHelp() {
        ShowMainWindow();
        MXHTMLHelp::HelpFile(CORVANE_HELP_FILE);
        MXHTMLHelp::ShowHelpIndex();
        QWidget* help = help::CurrentHelpWindow();
        if (!help || !QTest::qWaitForWindowExposed(help) ||
            !testing_support::MoveToTopLeft(desktop, *help))
            return nullptr;
        return help;
    }

    static void CloseBox(QWidget& box) {
        static_cast<QMessageBox&>(box).buttons().first()->click();
    }

    forms::WidgetServices widgets; // real message boxes
    vb::Services* scripted;
    testing_support::X11Desktop desktop;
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
            checked = true;
        });
        EXPECT_TRUE(checked);
        EXPECT_TRUE(help->isVisible());
    }
}

// Help asked for from a dialog comes to the front, yet the window manager
// does not keep it there: a click on the dialog brings the dialog forward,
// and a message box the dialog shows next comes up above help.
TEST_F(HelpBesideDialogsTest, HelpAskedForInADialogStaysBesideIt) {
    ShowMainWindow();
    MXHTMLHelp::HelpFile(CORVANE_HELP_FILE);
    bool boxShown = false;
    WhenShown("FRules", [&](QWidget& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        Click(form, "cmdHelp");
        help::HelpWindow* help = help::CurrentHelpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, form); }, 5000))
            << "help came up under the dialog it was asked for from";
        help->ShowIndex();
        ASSERT_TRUE(testing_support::MoveToTopLeft(desktop, *help));
        testing_support::ExpectClicksBringEitherForward(desktop, *help, form);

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
}

} // namespace
} // namespace dialogtest
