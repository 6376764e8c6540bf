// The Qt windows plugged into a real handler: Initialize creates them and
// HandleError asks the end user through the dialog.

#include "forms/QtApp.h"
#include "runtime/CErrorHandler.h"
#include "runtime/ui/QtErrorWindows.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Returns the first top-level widget with this object name, or null; the handler's windows are
// found this way because the test holds no pointers to them.
QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// The Qt windows are installed as the factory for this test and the previous one is restored at
// the end. With trace on, Initialize shows FDiags. HandleError shows FError, which the queued
// timer closes with cmdButton(1), giving 2. The inner block destroys the handler before the check
// that FDiags is gone.
TEST(HandlerWindows, InitializeCreatesTheWindowsAndTheDialogDecides) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::TempDir logs;
    testing_support::ScriptedServices services;
    corvane::QtErrorWindows windows({"Corvane", "Copyright"});
    corvane::IErrorWindowFactory* previous = corvane::SetErrorWindowFactory(&windows);
    {
        corvane::CErrorHandler handler;
        handler.SetComponentName("Comp");
        handler.SetLogPath(logs.path());
        handler.SetTrace(true);
        handler.Initialize();
        QWidget* diags = TopLevel("FDiags");
        ASSERT_NE(diags, nullptr);
        EXPECT_TRUE(diags->isVisible());

        QTimer::singleShot(0, [] {
            QWidget* dialog = TopLevel("FError");
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>("cmdButton(1)")->click();
        });
        vb::ErrObject err;
        err.Number = 11;
        err.Description = "Division by zero";
        EXPECT_EQ(handler.HandleError(err, "MCalc", "Divide", "", cvnBoundaryVB, cvnSeverityNormal,
                                      cvnRetryLine),
                  2);
    }
    EXPECT_EQ(TopLevel("FDiags"), nullptr); // gone with its handler
    corvane::SetErrorWindowFactory(previous);
}

} // namespace
