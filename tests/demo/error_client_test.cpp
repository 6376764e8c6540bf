// The demo's error client: its error texts, its replacement dialog taking
// the decision from the library, and the library dialog's custom buttons.

#include "DemoFixture.h"
#include "demo/FError.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace demotest {
namespace {

using Lines = std::vector<std::string>;

// Every case starts with description "as passed" and suggestion "in", so an error with no friendly
// text (5, 56, 60 and the like) comes back with both untouched, while notes, seeded with "old", is
// replaced by the same sentence for every error.
TEST(ErrorClient, FriendlyTextsForCommonErrorsAndOneNoteForAll) {
    const char* const access = "Disk Access Error";
    const char* const admin = "Contact your system administrator";
    const struct {
        std::int32_t error;
        const char* description;
        const char* suggestion;
    } cases[] = {
        {53, access, admin},
        {75, access, admin},
        {61, "Disk Full", "Free some disk space and try again"},
        {3336, "Disk Full", "Free some disk space and try again"},
        {68, "Disk or Device Not Ready",
         "Ensure a Disk is Inserted and Check the Device is Attached"},
        {71, "Disk or Device Not Ready",
         "Ensure a Disk is Inserted and Check the Device is Attached"},
        {70, "File Permissions Error", admin},
        {483, "Printer Error", admin},
        {56, "as passed", "in"},
        {60, "as passed", "in"},
        {64, "as passed", "in"},
        {66, "as passed", "in"},
        {72, "as passed", "in"},
        {73, "as passed", "in"},
        {5, "as passed", "in"},
    };
    // A plain test with no fixture: GetErrorText is called on a bare client, with no registry,
    // library or demo window set up.
    CErrorClient client;
    for (const auto& c : cases) {
        // Fresh values for each case, so a text written for one error cannot carry over into the
        // next case's check.
        vb::String description = "as passed", suggestion = "in", notes = "old";
        client.GetErrorText(c.error, description, suggestion, notes);
        EXPECT_EQ(description, c.description) << c.error;
        EXPECT_EQ(suggestion, c.suggestion) << c.error;
        EXPECT_EQ(notes, "Detailed diagnostics for this error have been logged, if the problem "
                         "persists contact technical support")
            << c.error;
    }
}

// Drives the demo's error client as the library would, with the demo window loaded by
// DemoTest::SetUp.
class ErrorClientTest : public DemoTest {
protected:
    // NotifyError as the library calls it, for error 68 in DoProvokeAsync.
    std::int16_t Notify(std::int16_t action, std::int32_t severity = cvnSeverityNormal) {
        // The action goes in by reference and NotifyError may rewrite it; the value returned is
        // whatever the client left there, for example 4 after a Retry click.
        MMain::goErrorClient->NotifyError("frmDemo", "DoProvokeAsync", "", cvnBoundaryNone,
                                          severity, 0, 68, "Device unavailable", "CorvaneDemo",
                                          action);
        return action;
    }
    // The caption tells the replacement dialog apart from the library's own FError window, whose
    // caption is " Corvane".
    static QWidget* Replacement() { return ShownWindow("FError", "Replacement Error Dialogue"); }
    static void Press(const char* button) {
        // This must be called before the call that shows the dialog, because NotifyError blocks in
        // the dialog's modal loop and only a queued timer can reach it.
        WhenShown([button] { Replacement()->findChild<QPushButton*>(button)->click(); });
    }
};

TEST_F(ErrorClientTest, WithoutTheReplacementDialogTheLibraryDecides) {
    // With pbReplacementDialog off, the client hands the action back as given (0 stays 0, 5 stays
    // 5) and never creates a dialog.
    for (std::int16_t action : {0, 5})
        EXPECT_EQ(Notify(action), action);
    EXPECT_EQ(MMain::goErrorClient->ReplacementDialog(), nullptr);
}

TEST_F(ErrorClientTest, TheReplacementDialogShowsTheErrorAndAnswersAsTheLibraryDoes) {
    MMain::goErrorClient->pbReplacementDialog = true;
    std::string text, focus;
    WhenShown([&] {
        QWidget* dialog = Replacement();
        ASSERT_NE(dialog, nullptr);
        text = dialog->findChild<QPlainTextEdit*>("txtError")->toPlainText().toStdString();
        focus = dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : "";
        dialog->findChild<QPushButton*>("cmdRetry")->click();
    });
    // Retry maps to 4, and the next checks map Cancel to 2 and Abort to 3.
    EXPECT_EQ(Notify(0), 4);
    EXPECT_EQ(text, "Error in " + vb::App().EXEName +
                        "\n\nat frmDemo.DoProvokeAsync\n\n68\nDevice unavailable");
    EXPECT_EQ(focus, "cmdAbort");
    Press("cmdCancel");
    EXPECT_EQ(Notify(0), 2);
    Press("cmdAbort");
    // The severity does not let the dialog be skipped: the cosmetic error still waits for Abort
    // and returns 3.
    EXPECT_EQ(Notify(0, cvnSeverityCosmetic), 3); // even a cosmetic error asks
    // One dialog, hidden between errors.
    ASSERT_NE(MMain::goErrorClient->ReplacementDialog(), nullptr);
    // The same dialog object is reused across errors and only hidden between them.
    EXPECT_FALSE(MMain::goErrorClient->ReplacementDialog()->isVisible());
}

// Each Display starts without an answer: closing the dialog is a cancel,
// never the answer given to the error before.
TEST_F(ErrorClientTest, ClosingTheReplacementDialogCancelsWhateverWasAnsweredBefore) {
    MMain::goErrorClient->pbReplacementDialog = true;
    const struct {
        const char* way;
        std::function<void(QWidget*)> close;
    } ways[] = {
        {"close box", [](QWidget* d) { d->close(); }},
        {"Escape", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        Press("cmdRetry");
        // Leaves the dialog having last answered Retry (4), so a stale answer would show up as 4
        // below.
        ASSERT_EQ(Notify(0), 4);
        WhenShown([&] { way.close(Replacement()); });
        // Closing by either way must give 2, the Cancel value, not the Retry that came before.
        EXPECT_EQ(Notify(0), 2) << way.way;
    }
}

TEST_F(ErrorClientTest, TheReplacementDialogDecidesInsteadOfTheLibrary) {
    SetCheck("chkReplacement", true);
    auto* drives = Control<QComboBox>("cboDrive");
    drives->setCurrentIndex(drives->findText("Q"));
    // The procedure fails on drive Q, the dialog appears and Retry runs it again, which fails a
    // second time.
    Press("cmdRetry"); // "Try It Again Please": the whole procedure again
    // The zero timer delays the scheduling of the Cancel press by one turn of the loop, so it is
    // aimed at the second showing of the dialog rather than the first.
    QTimer::singleShot(0, [] { Press("cmdCancel"); });
    Click("cmdChange");
    EXPECT_TRUE(services.boxes().empty()); // the library showed nothing of its own
    // Each attempt leaves one error report and one collapse of the call stack, so two attempts
    // give four blocks.
    EXPECT_EQ(Summaries(),
              (Lines{"Error Report frmDemo.DoSwitchDrive [Changing Drive] 68",
                     "Collapsing Call Stack frmDemo.cmdChange_Click [Changing Drive]",
                     "Error Report frmDemo.DoSwitchDrive [Changing Drive] 68",
                     "Collapsing Call Stack frmDemo.cmdChange_Click [Changing Drive]"}));
}

TEST_F(ErrorClientTest, CustomButtonsMailTheSupportOpenTheWebPageOrDoNothing) {
    const struct {
        std::int16_t index;
        Lines opened;
    } cases[] = {
        {1, {"mailto:support@corvane.dev"}},
        {2, {"https://corvane.dev/"}},
        {0, {}},
        {4, {}},
    };
    for (const auto& c : cases) {
        // Only the URLs recorded after this point belong to the current case.
        const size_t before = opened.urls().size();
        std::int16_t index = c.index;
        MMain::goErrorClient->CustomClick(index);
        Lines now;
        for (size_t i = before; i < opened.urls().size(); ++i)
            now.push_back(opened.urls()[i].toString().toStdString());
        // Index 1 opens a mail address and index 2 a web page; indexes 0 and 4 open nothing.
        EXPECT_EQ(now, c.opened) << c.index;
    }
}

// The third custom button of the library's own dialog opens the help-desk
// form over it; Submit returns to the dialog, which still waits.
TEST_F(ErrorClientTest, TheHelpDeskOpensOverTheLibrarysDialog) {
    // Turns on the custom buttons of the library's own error dialog before the error is provoked.
    SetCheck("chkCustom", true);
    std::vector<std::string> seen;
    WhenShown([&] {
        QWidget* dialog = ShownWindow("FError", " Corvane");
        ASSERT_NE(dialog, nullptr);
        auto* help = dialog->findChild<QPushButton*>("cmdCustom(3)");
        seen.push_back(dialog->findChild<QGroupBox*>("fraFrame(2)")->title().toStdString());
        seen.push_back(help->text().toStdString() + " / " + help->toolTip().toStdString());
        // Queued before help->click, so it runs once the help-desk form's modal loop has started.
        WhenShown([&, dialog] {
            QWidget* form = ShownWindow("FCustom");
            ASSERT_NE(form, nullptr);
            seen.push_back(form->windowTitle().toStdString());
            for (int i = 0; i < 4; ++i) {
                QWidget* field = form->findChild<QWidget*>(QStringLiteral("Text1(%1)").arg(i));
                ASSERT_NE(field, nullptr) << i;
                // Text1(3) is a plain-text box and the other three are line edits; the form must
                // open with all four empty.
                const QString text = i == 3 ? static_cast<QPlainTextEdit*>(field)->toPlainText()
                                            : static_cast<QLineEdit*>(field)->text();
                EXPECT_TRUE(text.isEmpty()) << i;
            }
            EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->count(), 0);
            form->findChild<QPushButton*>("cmdOK")->click();
            // Queued before the OK click, so it runs after the form has closed, to check that the
            // library's dialog is still waiting in its own loop.
            WhenShown([&, dialog] {
                seen.push_back(dialog->isVisible() ? "dialog waits" : "dialog gone");
                EXPECT_EQ(ShownWindow("FCustom"), nullptr);
                dialog->findChild<QPushButton*>("cmdButton(1)")->click(); // cancel
            });
        });
        help->click();
    });
    // The error provoked here opens the library's dialog, and the queued callbacks then do their
    // work inside its modal loop.
    Click("cmdFind");
    EXPECT_EQ(seen, (Lines{"XYZ Corporation Custom Actions",
                           "XYZ Help Desk / Submit Problem Report to XYZ Help Desk System",
                           "XYZ Corporation Help Desk System", "dialog waits"}));
    EXPECT_TRUE(opened.urls().empty());
    // One help-desk visit adds no block of its own: only the two written for the cancelled error
    // remain.
    EXPECT_EQ(Blocks(Log()).size(), 2u);
}

// A help window opened from the demo window keeps taking input while the
// library's error dialog is shown, standing on its own throughout.
TEST_F(ErrorClientTest, HelpOpenedBeforeTheLibrarysDialogTakesInputWhileItIsShown) {
    Click("cmdHelp");
    QPointer<help::HelpWindow> window = help::CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    // The help window must be exposed before the dialog opens, so it exists on its own and not
    // under the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    int tab = -1;
    WhenShown([&] {
        QWidget* dialog = ShownWindow("FError", " Corvane");
        ASSERT_NE(dialog, nullptr);
        // (No assertion here that would leave the dialog open.)
        static_cast<void>(
            QTest::qWaitFor(
                [&] { return window->windowHandle()->transientParent() == dialog->windowHandle(); },
                2000) &&
            QTest::qWaitForWindowExposed(window));
        // Through the window system's input, which a blocked window does
        // not get.
        QTabBar* tabs = window->findChild<QTabWidget*>("panes")->tabBar();
        // The click goes through the window handle in the help window's coordinates, so it reaches
        // the tab only if the help window is not blocked by the modal dialog.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          tabs->mapTo(window.data(), tabs->tabRect(2).center()));
        tab = tabs->currentIndex();
        // Cancels the library's dialog; the tab index was read before this so it reflects input
        // taken while the dialog was shown.
        dialog->findChild<QPushButton*>("cmdButton(1)")->click(); // cancel
    });
    Click("cmdFind");
    EXPECT_EQ(tab, 2);
    ASSERT_FALSE(window.isNull());
    // After the dialog has gone, the help window is still top-level and visible rather than closed
    // or reparented under it.
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace demotest
