// The demo's windows as a person would check them on screen, one image of
// each tab and dialog saved to build/tests/screenshots.

#include "DemoFixture.h"
#include "support/ScreenCheck.h"

#include <QPushButton>
#include <QTabWidget>

namespace demotest {
namespace {

using testing_support::ExpectShown;
using testing_support::SaveScreenshot;

// The screenshot tests use DemoTest's start unchanged.
class ScreenshotsTest : public DemoTest {};

TEST_F(ScreenshotsTest, EachTabOfTheDemoWindow) {
    const struct {
        const char* image;
        std::initializer_list<const char*> controls;
    } tabs[] = {
        {"FDemo-Error",
         {"Frame1", "Label5", "cboDrive", "cmdChange", "cmdChangeInline", "Frame2", "Label8",
          "txtClass", "cmdFind", "cmdFindInline", "Frame7", "chkHandleExceptions",
          "cmdRaiseException"}},
        {"FDemo-Options",
         {"chkAllowRetry", "chkAutoRetry", "txtRetry", "chkMsgBox", "chkReplacement", "chkRemarks",
          "chkTrace", "chkCustom"}},
        {"FDemo-Custom",
         {"Label1", "Label2", "Label3", "Label4", "Label6", "Label7", "txtCustomTitle",
          "txtCustom(1)", "txtCustom(2)", "txtCustom(3)", "txtToolTip(1)", "txtToolTip(2)",
          "txtToolTip(3)"}},
        {"FDemo-EventLayer",
         {"Frame6", "optExplicit", "optCascade", "Frame5", "cmdEvent1A", "cmdEvent2A", "cmdEvent3A",
          "Frame3", "cmdEvent1B", "cmdEvent2B", "cmdEvent3B"}},
        {"FDemo-Advanced", {"Frame4", "cmdAsync"}},
    };
    auto* tabDemo = Control<QTabWidget>("tabDemo");
    // The tab index runs from 0 to 4 alongside tabs, so the table must stay in the tab widget's
    // order.
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tabs[tab].image);
        tabDemo->setCurrentIndex(tab);
        // processEvents lets the switched tab lay out and paint before its controls are checked
        // and the image is saved.
        QCoreApplication::processEvents();
        ExpectShown(Window(), tabs[tab].controls);
        ExpectShown(Window(), {"tabDemo", "cmdClose", "cmdHelp"});
        SaveScreenshot(Window(), tabs[tab].image);
    }
}

// The first callback runs when the replacement dialog appears. It saves the dialog, arms a second
// callback for FCustom and presses custom button 3. That form is saved and cancelled before the
// dialog itself is cancelled.
TEST_F(ScreenshotsTest, TheReplacementDialogAndTheHelpDesk) {
    MMain::goErrorClient->pbReplacementDialog = true;
    bool checked = false;
    WhenShown([&] {
        QWidget* dialog = ShownWindow("FError", "Replacement Error Dialogue");
        ExpectShown(dialog, {"txtError", "cmdRetry", "cmdCancel", "cmdAbort"});
        SaveScreenshot(dialog, "FError-Replacement");
        WhenShown([&, dialog] {
            QWidget* form = ShownWindow("FCustom");
            ExpectShown(form, {"Frame1", "Text1(0)", "Text1(1)", "Frame2", "Text1(2)", "Combo1",
                               "Text1(3)", "cmdOK", "cmdCancel"});
            SaveScreenshot(form, "FCustom");
            form->findChild<QPushButton*>("cmdCancel")->click();
            checked = true;
        });
        std::int16_t three = 3;
        MMain::goErrorClient->CustomClick(three);
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    // NotifyError writes the chosen action back into action, and after the cancel the test expects
    // 2.
    std::int16_t action = 0;
    MMain::goErrorClient->NotifyError("frmDemo", "DoSwitchDrive", "Changing Drive", 1, 2, 0, 68,
                                      "Device unavailable", "CorvaneDemo", action);
    EXPECT_TRUE(checked);
    EXPECT_EQ(action, 2);
}

} // namespace
} // namespace demotest
