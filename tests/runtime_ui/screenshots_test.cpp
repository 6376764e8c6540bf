// The runtime's windows as a person would check them on screen: the window
// is shown and lies inside the screen, and its main controls are shown,
// lie inside the window and are not blank. Each window is also saved to
// build/tests/screenshots for people to look at.

#include "forms/QtApp.h"
#include "runtime/ui/FDiags.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/ScreenCheck.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ExpectShown;

void Save(QWidget* window, const char* name) {
    testing_support::SaveScreenshot(window, QString::fromLatin1(name));
}

TEST(Screenshots, ErrorDialog) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    FakeOwner owner;
    owner.autoRetry = true;
    owner.allowRemarks = true;
    owner.showCustom = true;
    owner.frameCaption = "Support";
    owner.captions = {"", "Send Report", "Call Help Desk", ""};

    corvane::FError dialog(&owner, {"Corvane 3.1", "Copyright"});
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        ExpectShown(&dialog,
                    {"Image1", "lblCaption", "cmdAbout", "fraFrame(0)", "txtError", "fraFrame(1)",
                     "txtRemarks", "fraFrame(2)", "cmdCustom(1)", "cmdCustom(2)", "fraFrame(3)",
                     "cmdButton(0)", "cmdButton(1)", "cmdButton(2)", "cmdButton(3)"});
        Save(&dialog, "FError");
        checked = true;
        dialog.findChild<QPushButton*>("cmdButton(1)")->click();
    });
    std::int16_t result = 0;
    vb::String remarks;
    dialog.Display("CorvaneDemo", "Division by zero",
                   "Check the divisor entered on the Calculations tab.", "Error 11 in MCalc.Divide",
                   true, true, result, remarks, false);
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, 2);
}

TEST(Screenshots, TraceWindow) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    corvane::FDiags diags;
    diags.ComponentName = "CorvaneDemo";
    for (int i = 0; i < 20; ++i)
        diags.AddTrace(std::string(i % 5, ' ') + "> MCalc.Step" + std::to_string(i));
    diags.AddDiags("Error Report: Division by zero", true);
    QCoreApplication::processEvents();
    ExpectShown(diags.Window(), {"txtTrace", "txtDiags"});
    Save(diags.Window(), "FDiags");
}

} // namespace
