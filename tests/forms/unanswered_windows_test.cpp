// What keeps a test from waiting for good in a window it does not answer.

#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "support/UnansweredWindows.h"

#include <QLabel>
#include <QTimer>
#include <chrono>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A window that only its own buttons would close, which no one clicks.
class Prompt : public forms::Form {
public:
    explicit Prompt(const char* name) : forms::Form(name) {
        setWindowTitle("Error In Enlistor");
        SetClosableByButtonsOnly(true);
        new QLabel("The registry store cannot be used.", this);
    }
};

// Should the guard not end the wait, this does, later, with a failure.
void Backstop(QDialog& window) {
    QTimer::singleShot(30s, &window, [&window] {
        ADD_FAILURE() << "the guard left '" << window.objectName().toStdString() << "' open";
        window.done(QDialog::Rejected);
    });
}

TEST(UnansweredWindows, AModalWindowNobodyAnswersEndsWithAFailureThatNamesIt) {
    TestApp();
    testing_support::UnansweredWindows guard(100ms);
    Prompt first("FError");
    Prompt second("FAbout");
    Backstop(first);
    Backstop(second);
    EXPECT_NONFATAL_FAILURE(first.ShowModal(),
                            "The window 'FError' (\"Error In Enlistor\") was left unanswered, and "
                            "is closed now. It showed:\nThe registry store cannot be used.");
    EXPECT_NONFATAL_FAILURE(second.ShowModal(), "'FAbout'");
    EXPECT_EQ(guard.count(), 2);
}

TEST(UnansweredWindows, AWindowTheTestAnswersIsLeftToIt) {
    TestApp();
    {
        testing_support::UnansweredWindows guard(60s);
        Prompt prompt("FError");
        QTimer::singleShot(0, &prompt, [&] { prompt.accept(); });
        EXPECT_EQ(prompt.exec(), QDialog::Accepted);
        EXPECT_EQ(guard.count(), 0);
    }
    // One the test works in for longer than the guard waits for others.
    testing_support::UnansweredWindows guard(10ms, {"FMain"});
    Prompt main("FMain");
    Backstop(main);
    QTimer::singleShot(500ms, &main, [&] { main.accept(); });
    EXPECT_EQ(main.exec(), QDialog::Accepted);
    EXPECT_EQ(guard.count(), 0);
}

} // namespace
