// The demo's windows in the platform's own font: each page of the demo
// window, its replacement error dialog and the help desk that dialog
// opens, each showing every caption whole.

#include "DemoFixture.h"
#include "support/CaptionCheck.h"

#include <QPushButton>

namespace demotest {
namespace {

using testing_support::ExpectWholeCaptions;

class DemoCaptions : public DemoTest {};

TEST_F(DemoCaptions, EveryWindowShowsItsWholeCaptions) {
    testing_support::ExpectWholeCaptionsOnEveryPage(Window());

    MMain::goErrorClient->pbReplacementDialog = true;
    int checked = 0;
    WhenShown([&] {
        QWidget* dialog = ShownWindow("FError");
        ExpectWholeCaptions(dialog);
        ++checked;
        WhenShown([&, dialog] {
            QWidget* form = ShownWindow("FCustom");
            ExpectWholeCaptions(form);
            ++checked;
            form->findChild<QPushButton*>("cmdCancel")->click();
        });
        std::int16_t three = 3;
        MMain::goErrorClient->CustomClick(three);
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    std::int16_t action = 0;
    MMain::goErrorClient->NotifyError("frmDemo", "DoSwitchDrive", "Changing Drive", 1, 2, 0, 68,
                                      "Device unavailable", "CorvaneDemo", action);
    EXPECT_EQ(checked, 2);
}

} // namespace
} // namespace demotest
