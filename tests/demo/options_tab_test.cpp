// The Options and Custom tabs: the controls' first states, the enabling
// rules, each control setting the library's option at once, the interval
// box's key filter and the custom texts.

#include "DemoFixture.h"

#include <QLineEdit>
#include <QTest>

namespace demotest {
namespace {

// The Options tab fixture keeps DemoTest's plain start, so unlike the Error tab the message-box
// option begins unchecked.
class OptionsTabTest : public DemoTest {
protected:
    QLineEdit* Box(const QString& name) { return Control<QLineEdit>(name); }
    bool Enabled(const char* name) { return Control(name)->isEnabled(); }
};

// Captions are compared exactly, including the run of spaces in the auto-retry caption.
TEST_F(OptionsTabTest, TheControlsStartAsTheLibrarysDefaults) {
    const struct {
        const char* box;
        const char* caption;
        bool checked;
    } boxes[] = {
        {"chkAllowRetry", "Allow Retry", true},
        {"chkAutoRetry", "Automatic Retry Every          Seconds", false},
        {"chkMsgBox", "Use Message Box", false},
        {"chkReplacement", "Use Replacement Dialogue", false},
        {"chkRemarks", "Allow User Remarks", false},
        {"chkTrace", "Show Trace Window", false},
        {"chkCustom", "Show Custom Action Buttons", false},
    };
    // Every check box starts enabled, whatever its checked state.
    for (const auto& b : boxes) {
        auto* box = Control<QCheckBox>(b.box);
        EXPECT_EQ(box->text().toStdString(), b.caption);
        EXPECT_EQ(box->isChecked(), b.checked) << b.box;
        EXPECT_TRUE(box->isEnabled()) << b.box;
    }
    // The interval box shows 20, accepts at most two characters and is greyed while automatic
    // retry is off. The handler's interval is also 20.
    EXPECT_EQ(Box("txtRetry")->text(), "20");
    EXPECT_EQ(Box("txtRetry")->maxLength(), 2);
    EXPECT_FALSE(Enabled("txtRetry"));
    EXPECT_TRUE(goErrorHandler->AllowRetry());
    EXPECT_EQ(goErrorHandler->RetryInterval(), 20);

    const struct {
        const char* box;
        const char* text;
    } texts[] = {
        {"txtCustomTitle", "XYZ Corporation Custom Actions"},
        {"txtCustom(1)", "Email"},
        {"txtCustom(2)", "Internet"},
        {"txtCustom(3)", "XYZ Help Desk"},
        {"txtToolTip(1)", "Email a Problem Report"},
        {"txtToolTip(2)", "Submit Problem Report on Internet"},
        {"txtToolTip(3)", "Submit Problem Report to XYZ Help Desk System"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(Box(t.box)->text().toStdString(), t.text);
}

TEST_F(OptionsTabTest, TheChosenDialogGreysTheOptionsItDoesNotOffer) {
    // Each row sets the four deciding boxes and gives the expected enabled state of the six
    // controls in the order of controls. For example, retry off with auto on greys automatic retry
    // and its interval, the message box greys all but chkMsgBox, and the replacement dialog greys
    // all six.
    const struct {
        bool msgBox, replacement, allowRetry, autoRetry;
        // chkMsgBox, chkRemarks, chkAllowRetry, chkAutoRetry, txtRetry, chkCustom
        std::array<bool, 6> enabled;
    } cases[] = {
        {false, false, true, false, {true, true, true, true, false, true}},
        {false, false, true, true, {true, true, true, true, true, true}},
        {false, false, false, true, {true, true, true, false, false, true}},
        {true, false, true, true, {true, false, false, false, false, false}},
        {false, true, true, true, {false, false, false, false, false, false}},
        {true, true, true, true, {false, false, false, false, false, false}},
        {false, false, true, true, {true, true, true, true, true, true}}, // all back again
    };
    const char* const controls[] = {"chkMsgBox",    "chkRemarks", "chkAllowRetry",
                                    "chkAutoRetry", "txtRetry",   "chkCustom"};
    for (const auto& c : cases) {
        SetCheck("chkAllowRetry", c.allowRetry);
        SetCheck("chkAutoRetry", c.autoRetry);
        SetCheck("chkMsgBox", c.msgBox);
        SetCheck("chkReplacement", c.replacement);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Enabled(controls[i]), c.enabled[i])
                << controls[i] << " with message box " << c.msgBox << ", replacement "
                << c.replacement << ", retry " << c.allowRetry << ", auto " << c.autoRetry;
        // The two dialog-choice boxes, chkReplacement and chkTrace, stay enabled in every
        // combination.
        EXPECT_TRUE(Enabled("chkReplacement"));
        EXPECT_TRUE(Enabled("chkTrace"));
    }
}

// option reads the handler's live value, so each check proves the box changed the option at once.
// Restoring start leaves the following boxes unaffected.
TEST_F(OptionsTabTest, EachBoxSetsItsOptionAtOnceAndGreyedOptionsKeepTheirValues) {
    const struct {
        const char* box;
        std::function<bool()> option;
    } boxes[] = {
        {"chkAllowRetry", [] { return goErrorHandler->AllowRetry(); }},
        {"chkAutoRetry", [] { return goErrorHandler->AutoRetry(); }},
        {"chkMsgBox", [] { return goErrorHandler->UseMessageBox(); }},
        {"chkReplacement", [] { return MMain::goErrorClient->pbReplacementDialog; }},
        {"chkRemarks", [] { return goErrorHandler->AllowRemarks(); }},
        {"chkTrace", [] { return goErrorHandler->Trace(); }},
        {"chkCustom", [] { return goErrorHandler->ShowCustom(); }},
    };
    for (const auto& b : boxes) {
        const bool start = Control<QCheckBox>(b.box)->isChecked();
        SetCheck(b.box, !start);
        EXPECT_EQ(b.option(), !start) << b.box;
        SetCheck(b.box, start);
        EXPECT_EQ(b.option(), start) << b.box;
    }
    // With the message box chosen, Allow Retry is greyed but keeps its value;
    // clearing Allow Retry greys automatic retry, which keeps its own.
    SetCheck("chkAutoRetry", true);
    // Automatic retry was switched on while Allow Retry was still enabled. Clearing Allow Retry
    // then greys it, and the handler still reports true.
    SetCheck("chkAllowRetry", false);
    EXPECT_FALSE(Enabled("chkAutoRetry"));
    EXPECT_TRUE(goErrorHandler->AutoRetry());
    SetCheck("chkAllowRetry", true);
    SetCheck("chkMsgBox", true);
    EXPECT_FALSE(Enabled("chkAllowRetry"));
    EXPECT_TRUE(goErrorHandler->AllowRetry());
    // The trace window follows its box.
    SetCheck("chkTrace", true);
    // ShownWindow finds FDiags only while it is shown, so the trace window opens and closes with
    // its box.
    EXPECT_NE(ShownWindow("FDiags"), nullptr);
    SetCheck("chkTrace", false);
    EXPECT_EQ(ShownWindow("FDiags"), nullptr);
}

// Each step sends keys, then checks the text and the handler's interval. "20" loses its 0 to
// Backspace, non-digits are dropped, and emptying the box keeps the interval at 2. "7z" gives 7,
// "59" adds only the 5, giving 75, and Ctrl+V changes nothing.
TEST_F(OptionsTabTest, TheIntervalBoxTakesDigitsAndBackspaceOnly) {
    SetCheck("chkAutoRetry", true);
    QLineEdit* box = Box("txtRetry");
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    // end(false) puts the cursor after the last character without selecting, so the first
    // Backspace removes the 0.
    box->end(false);
    const struct {
        std::function<void()> keys;
        const char* text;
        std::int16_t interval;
    } steps[] = {
        {[&] { QTest::keyClick(box, Qt::Key_Backspace); }, "2", 2},
        {[&] { QTest::keyClicks(box, "a-. x"); }, "2", 2},
        {[&] { QTest::keyClick(box, Qt::Key_Backspace); }, "", 2}, // 0 is ignored
        {[&] { QTest::keyClicks(box, "7z"); }, "7", 7},
        {[&] { QTest::keyClicks(box, "59"); }, "75", 75}, // two characters at most
        {[&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }, "75", 75},
    };
    for (const auto& step : steps) {
        step.keys();
        EXPECT_EQ(box->text().toStdString(), step.text);
        EXPECT_EQ(goErrorHandler->RetryInterval(), step.interval) << step.text;
    }
}

// Editing a box sends only that text to the handler, which is why caption 1 keeps "before".
// Checking chkCustom then sends every box's text, so caption 1 becomes Email while tooltip 3 keeps
// the edited "Call us".
TEST_F(OptionsTabTest, CustomTextsReachTheLibraryWhenEditedOrWhenTheBoxIsClicked) {
    goErrorHandler->SetCustomCaption(1, "before");
    Box("txtCustom(2)")->setText("Web");
    Box("txtToolTip(3)")->setText("Call us");
    Box("txtCustomTitle")->setText("Help");
    EXPECT_EQ(goErrorHandler->CustomCaption(2), "Web");
    EXPECT_EQ(goErrorHandler->CustomToolTip(3), "Call us");
    EXPECT_EQ(goErrorHandler->CustomFrameCaption(), "Help");
    EXPECT_EQ(goErrorHandler->CustomCaption(1), "before"); // only what was edited
    EXPECT_FALSE(goErrorHandler->ShowCustom());

    SetCheck("chkCustom", true);
    EXPECT_TRUE(goErrorHandler->ShowCustom());
    EXPECT_EQ(goErrorHandler->CustomCaption(1), "Email");
    EXPECT_EQ(goErrorHandler->CustomCaption(3), "XYZ Help Desk");
    EXPECT_EQ(goErrorHandler->CustomToolTip(1), "Email a Problem Report");
    EXPECT_EQ(goErrorHandler->CustomToolTip(3), "Call us");
}

} // namespace
} // namespace demotest
