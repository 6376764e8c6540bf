// The error dialog and the About box are fixed dialogs: no minimise or
// maximise box and, while shown, a size the user cannot change. The error
// dialog has no close box either, and takes the size each error needs.

#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "runtime/ui/FAbout.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/ScriptedServices.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a fixed dialog is while it shows; `closeBox`: it has one.
void ExpectFixedWhileShown(const QWidget& w, bool closeBox) {
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_EQ(w.maximumSize(), w.size());
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
}

TEST(FixedWindows, TheErrorDialogIsFixedAndSizedAgainForEachError) {
    TestApp();
    testing_support::ScriptedServices services;
    FakeOwner owner;
    corvane::FError dialog{&owner, {"Corvane", "Copyright"}};
    std::vector<int> widths;
    for (const vb::String& text : {vb::String("Short"), vb::String(300, 'x')}) {
        QTimer::singleShot(0, &dialog, [&] {
            ExpectFixedWhileShown(dialog, false);
            widths.push_back(dialog.width());
            dialog.findChild<QPushButton*>("cmdButton(1)")->click();
        });
        std::int16_t result = 0;
        vb::String remarks;
        dialog.Display("Comp", text, "", "", true, true, result, remarks, false);
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[1], widths[0]);
}

TEST(FixedWindows, TheAboutBoxIsFixed) {
    TestApp();
    const std::unique_ptr<forms::Form> about(corvane::NewAboutBox(nullptr, {"Corvane", ""}, ""));
    about->show();
    ExpectFixedWhileShown(*about, true);
}

TEST(FixedWindows, AFixedDialogMayBeSizedByItsCodeBetweenShowings) {
    TestApp();
    forms::Form form("FFixed");
    form.SetBorderStyle(forms::Form::vbFixedDialog);
    form.resize(200, 100);
    form.show();
    ExpectFixedWhileShown(form, true);
    form.resize(300, 150); // the user cannot, nor can code while it shows
    EXPECT_EQ(form.size(), QSize(200, 100));
    form.hide();
    form.resize(300, 150);
    form.show();
    EXPECT_EQ(form.size(), QSize(300, 150));
    ExpectFixedWhileShown(form, true);

    forms::Form sizable("FSizable");
    sizable.show();
    EXPECT_NE(sizable.minimumSize(), sizable.maximumSize());
}

} // namespace
