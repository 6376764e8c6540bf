// The runtime library's windows in the platform's own font: the error
// dialog with every part shown, the About box it opens, and the trace and
// diagnostics window with its menus, each showing every caption whole.

#include "forms/QtApp.h"
#include "runtime/ui/FDiags.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/CaptionCheck.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ExpectWholeCaptions;

TEST(RuntimeCaptions, EveryWindowShowsItsWholeCaptions) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    FakeOwner owner;
    owner.autoRetry = true;
    owner.allowRemarks = true;
    owner.showCustom = true;
    owner.frameCaption = "Support";
    // An empty caption leaves its custom button hidden; here buttons 1 to 3 all carry text, so
    // each is checked.
    owner.captions = {"", "Send Report", "Call Help Desk", "Web Page"};

    corvane::FError dialog(&owner, {"Corvane 3.1 Livefault Handling for VB5 AddIns",
                                    "Copyright \xA9 Mirrowen. All rights reserved."});
    int checked = 0;
    // Display runs a modal loop, so the checks go on a zero-delay timer that fires inside it.
    QTimer::singleShot(0, &dialog, [&] {
        ExpectWholeCaptions(&dialog);
        ++checked;
        // Queued before cmdAbout is clicked, this timer fires inside the About box's own modal
        // loop and closes it with cmdOK before cmdButton(1) ends the dialog.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->objectName(), "FAbout");
            ExpectWholeCaptions(about);
            ++checked;
            about->findChild<QPushButton*>("cmdOK")->click();
        });
        dialog.findChild<QPushButton*>("cmdAbout")->click();
        dialog.findChild<QPushButton*>("cmdButton(1)")->click();
    });
    std::int16_t result = 0;
    vb::String remarks;
    dialog.Display("CorvaneDemo", "Division by zero",
                   "Check the divisor entered on the Calculations tab.", "Error 11 in MCalc.Divide",
                   true, true, result, remarks, false);
    // Two only if both timer bodies ran, which proves the About box really opened.
    EXPECT_EQ(checked, 2);

    corvane::FDiags diags;
    diags.ComponentName = "CorvaneDemo";
    diags.AddTrace("> MCalc.Divide");
    diags.AddDiags("Error Report: Division by zero", true);
    // Queued work from AddTrace and AddDiags is done before the window's captions are measured.
    QCoreApplication::processEvents();
    ExpectWholeCaptions(diags.Window());
}

} // namespace
