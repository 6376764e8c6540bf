// The Error tab: each demonstration driven through its button, the end
// user's answers scripted, and the log blocks the library wrote checked.

#include "DemoFixture.h"
#include "platform/exceptions/Exceptions.h"
#include "platform/vb/LastError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace demotest {
namespace {

using Lines = std::vector<std::string>;

// Each Error tab test starts with the message-box option checked, so the library's questions reach
// the scripted services, which answer from the queued answers and record each box, pause and log
// block for the checks.
class ErrorTabTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The library asks through message boxes the test can answer.
        SetCheck("chkMsgBox", true);
    }
    // findText gives -1 for a letter the list lacks, and setCurrentIndex(-1) then leaves the list
    // with no current item rather than failing.
    void SelectDrive(const char* letter) {
        auto* list = Control<QComboBox>("cboDrive");
        list->setCurrentIndex(list->findText(letter));
    }
    // setText emits textChanged, so the Find buttons' enabled state is worked out again before the
    // next line runs.
    void SetClass(const char* text) { Control<QLineEdit>("txtClass")->setText(text); }
    bool Enabled(const char* name) { return Control(name)->isEnabled(); }
};

// The starting state is the first tab, a drive list of 26 letters showing A, all four Change and
// Find buttons enabled, Notepad as the class and exception handling on.
TEST_F(ErrorTabTest, TheWindowOpensOnTheErrorTabReadyToDemonstrate) {
    EXPECT_EQ(Window()->windowTitle(), "Corvane Demo");
    EXPECT_EQ(Control<QTabWidget>("tabDemo")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cboDrive")->currentText(), "A");
    EXPECT_EQ(Control<QComboBox>("cboDrive")->count(), 26);
    for (const char* button : {"cmdChange", "cmdChangeInline", "cmdFind", "cmdFindInline"})
        EXPECT_TRUE(Enabled(button)) << button;
    EXPECT_EQ(Control<QLineEdit>("txtClass")->text(), "Notepad");
    EXPECT_TRUE(Control<QCheckBox>("chkHandleExceptions")->isChecked());
}

TEST_F(ErrorTabTest, TheFindButtonsNeedAClassThatIsNotBlank) {
    // Each case pairs a class text with the enabled state expected for both Find buttons. Empty
    // text and text made only of spaces disable them, while a word with spaces around it, such as
    // " Edit ", does not.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"   ", false}, {"", false}, {" ", false}, {" Edit ", true}, {"x", true}};
    for (const auto& c : cases) {
        SetClass(c.text);
        EXPECT_EQ(Enabled("cmdFind"), c.enabled) << '"' << c.text << '"';
        EXPECT_EQ(Enabled("cmdFindInline"), c.enabled) << '"' << c.text << '"';
    }
}

// C is the drive that exists, so both Change buttons finish without a box or a log entry. Only one
// pause is recorded across the two clicks.
TEST_F(ErrorTabTest, ChangingToTheDriveThatExistsShowsNothing) {
    SelectDrive("C");
    Click("cmdChange");
    Click("cmdChangeInline");
    EXPECT_TRUE(services.boxes().empty());
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(services.sleeps(), std::vector<int>{500});
}

// The answers are queued before the click. The first box gets Retry and runs the procedure again,
// and the second gets Ignore, which cancels. That gives two boxes and two report-and-collapse
// pairs.
TEST_F(ErrorTabTest, AMissingDriveIsReportedAndARetryRepeatsTheWholeProcedure) {
    SelectDrive("Q");
    services.answer(vb::vbRetry);  // the procedure again
    services.answer(vb::vbIgnore); // then cancel
    Click("cmdChange");

    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(services.boxes()[0].title, "Error In " + vb::App().EXEName);
    EXPECT_TRUE(services.boxes()[0].prompt.starts_with(
        "Disk or Device Not Ready\r\n\r\n"
        "Ensure a Disk is Inserted and Check the Device is Attached\r\n\r\n"
        "Detailed diagnostics for this error have been logged, if the problem persists contact "
        "technical support\r\n\r\n"))
        << services.boxes()[0].prompt;
    // Each run writes a report for DoSwitchDrive followed by a collapse of cmdChange_Click, so the
    // retry doubles the pair.
    EXPECT_EQ(Summaries(),
              (Lines{"Error Report frmDemo.DoSwitchDrive [Changing Drive] 68",
                     "Collapsing Call Stack frmDemo.cmdChange_Click [Changing Drive]",
                     "Error Report frmDemo.DoSwitchDrive [Changing Drive] 68",
                     "Collapsing Call Stack frmDemo.cmdChange_Click [Changing Drive]"}));
    // Only the failing call was repeated, not the pause before it.
    EXPECT_EQ(services.sleeps(), std::vector<int>{500});
    // After the cancel, the button is enabled again and the pointer is back to default, so the
    // window can be used again.
    EXPECT_TRUE(Enabled("cmdChange"));
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

// The inline path reports with a single OK box titled with the application title and writes
// nothing to the log.
TEST_F(ErrorTabTest, TheInlineChangeOfAMissingDriveOnlySaysSo) {
    SelectDrive("Q");
    Click("cmdChangeInline");
    EXPECT_EQ(Prompts(), Lines{"Can't Find Drive 'Q'"});
    EXPECT_EQ(services.boxes()[0].style, vb::vbOKOnly);
    EXPECT_EQ(services.boxes()[0].title, "CorvaneDemo");
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(Enabled("cmdChangeInline"));
}

// With the default class Notepad the search fails. The test expects two log blocks: first the
// detailed report, then the collapse of the click handler. The report carries a zero return value,
// last error 2 and the system text the report gives for it.
TEST_F(ErrorTabTest, AWindowClassWithoutAWindowIsAFailedSystemCall) {
    services.answer(vb::vbIgnore);
    Click("cmdFind");
    ASSERT_EQ(services.boxes().size(), 1u);
    const std::vector<LogBlock> blocks = Blocks(Log());
    ASSERT_EQ(blocks.size(), 2u) << Log();
    EXPECT_EQ(Summary(blocks[1]), "Collapsing Call Stack frmDemo.cmdFind_Click [Finding a Window]");
    const LogBlock& report = blocks[0];
    EXPECT_EQ(report.Item("Procedure"), "DoFindWindow");
    EXPECT_EQ(report.Item("Context"), "Finding a Window");
    EXPECT_EQ(report.Item("API Return Value"), "0");
    EXPECT_EQ(report.Item("Err.LastDllError"), "2");
    EXPECT_EQ(report.Item("FormatMessage"), "The file or entry cannot be found.");
    EXPECT_TRUE(Enabled("cmdFind"));
}

// A second top-level widget is shown before the searches. With FDemo as the class, both Find
// buttons succeed, which leaves no box and no log.
TEST_F(ErrorTabTest, AWindowOfTheClassIsBroughtToTheFront) {
    QWidget other;
    other.setObjectName("FOther");
    other.setWindowTitle("Other");
    other.show();
    for (const char* button : {"cmdFind", "cmdFindInline"}) {
        // The demo window is activated again before each click, so the second button starts from
        // the same front window as the first.
        Window()->activateWindow();
        QApplication::processEvents();
        SetClass("FDemo");
        Click(button);
        EXPECT_TRUE(services.boxes().empty()) << button;
        EXPECT_EQ(Log(), "") << button;
    }
}

// With the default class, the inline find says that nothing was found in one OK box and logs
// nothing.
TEST_F(ErrorTabTest, TheInlineFindOfAMissingWindowOnlySaysSo) {
    Click("cmdFindInline");
    EXPECT_EQ(Prompts(), Lines{"Can't Find Window 'Notepad'"});
    EXPECT_EQ(services.boxes()[0].style, vb::vbOKOnly);
    EXPECT_EQ(Log(), "");
}

// The last system error of an earlier call is still 2 when the window is
// found: the handle decides.
TEST_F(ErrorTabTest, TheInlineFindTrustsTheHandleNotAStaleLastError) {
    SetClass("FDemo");
    vb::SetLastSystemError(2);
    Click("cmdFindInline");
    // The streamed Prompts()[0] is only evaluated when the expectation fails, which means a box
    // was shown, so it never indexes an empty list.
    EXPECT_TRUE(services.boxes().empty()) << Prompts()[0];
    EXPECT_EQ(Log(), "");
}

// The raised exception comes back as an ordinary report naming EXCEPTION_ACCESS_VIOLATION in place
// of an error number. The empty brackets show that no context was set.
TEST_F(ErrorTabTest, AnExceptionBecomesAnErrorAndTheWindowStaysUsable) {
    services.answer(vb::vbIgnore);
    Click("cmdRaiseException");
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(Summaries(),
              (Lines{"Error Report frmDemo.DoRaiseException [] EXCEPTION_ACCESS_VIOLATION",
                     "Collapsing Call Stack frmDemo.cmdRaiseException_Click []"}));
    EXPECT_TRUE(Enabled("cmdRaiseException"));
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);

    // And again: the filter is still in place.
    services.answer(vb::vbIgnore);
    // A second click must give a second report and collapse, four blocks in all, which only
    // happens if the filter was not removed by the first.
    Click("cmdRaiseException");
    EXPECT_EQ(Blocks(Log()).size(), 4u);
}

// With handling off, a Yes/No question comes first. The No answer stops before anything is raised,
// so the log stays empty and the button usable.
TEST_F(ErrorTabTest, WithoutExceptionHandlingTheUserIsWarnedAndNoDeclines) {
    SetCheck("chkHandleExceptions", false);
    services.answer(vb::vbNo);
    Click("cmdRaiseException");
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt,
              "About to Raise an Exception without Exception Handling enabled.\r\n"
              "This will intentionally crash this Demo and the VB IDE!\r\n\r\n"
              "Do you want to Continue?");
    EXPECT_EQ(services.boxes()[0].style, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(services.sleeps(), std::vector<int>{500});
    EXPECT_TRUE(Enabled("cmdRaiseException"));
    EXPECT_EQ(Log(), "");
}

using ErrorTabDeathTest = ErrorTabTest;

// Clearing the box removes the filter at once: the exception takes its
// default course and the program ends.
TEST_F(ErrorTabDeathTest, WithoutExceptionHandlingYesEndsTheProgram) {
    // The threadsafe style runs the death test by re-executing the test binary instead of forking
    // the process with its threads already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetCheck("chkHandleExceptions", false);
    services.answer(vb::vbYes);
    // The child process must die, and its standard error must contain the given text.
    EXPECT_DEATH(Click("cmdRaiseException"), "Unhandled exception 0xC0000005");
}

// cmdFind leaves its context set, so the exception's report, the third block, carries "Finding a
// Window" although the exception was raised by another button.
TEST_F(ErrorTabTest, TheContextOfTheLastDemonstrationStaysForLaterErrors) {
    services.answer(vb::vbIgnore);
    Click("cmdFind");
    services.answer(vb::vbIgnore);
    Click("cmdRaiseException");
    const std::vector<LogBlock> blocks = Blocks(Log());
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(
        Summary(blocks[2]),
        "Error Report frmDemo.DoRaiseException [Finding a Window] EXCEPTION_ACCESS_VIOLATION");
}

} // namespace
} // namespace demotest
