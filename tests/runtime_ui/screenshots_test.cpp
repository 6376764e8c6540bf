// Renders the runtime's windows to PNG files in build/tests/screenshots for
// people to look at. Nothing is compared.

#include "forms/QtApp.h"
#include "runtime/ui/FDiags.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString Shot(const char* name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    return QStringLiteral("screenshots/%1.png").arg(name);
}

TEST(Screenshots, ErrorDialogAndTraceWindow) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    FakeOwner owner;
    owner.autoRetry = true;
    owner.allowRemarks = true;
    owner.showCustom = true;
    owner.frameCaption = "Support";
    owner.captions = {"", "Send Report", "Call Help Desk", ""};

    corvane::FError dialog(&owner);
    bool saved = false;
    QTimer::singleShot(0, &dialog, [&] {
        saved = dialog.grab().save(Shot("FError"));
        dialog.findChild<QPushButton*>("cmdButton(1)")->click();
    });
    std::int16_t result = 0;
    vb::String remarks;
    dialog.Display("CorvaneDemo", "Division by zero",
                   "Check the divisor entered on the Calculations tab.", "Error 11 in MCalc.Divide",
                   true, true, result, remarks, false);
    EXPECT_TRUE(saved);

    corvane::FDiags diags;
    diags.ComponentName = "CorvaneDemo";
    for (int i = 0; i < 20; ++i)
        diags.AddTrace(std::string(i % 5, ' ') + "> MCalc.Step" + std::to_string(i));
    diags.AddDiags("Error Report: Division by zero", true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(diags.Window()->grab().save(Shot("FDiags")));
}

} // namespace
