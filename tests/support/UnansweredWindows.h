#pragma once
// Keeps a test from waiting for good in a window it does not answer: while
// one lives, a modal window still open `patience` after it was first seen
// is hidden, which ends its wait, and the test fails naming the window and
// what it showed. Once one went unanswered the test has failed, and later
// ones are hidden at once. The check runs on the event loop, which is where
// a modal window waits; windows the test answers itself are left to it.

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace testing_support {

class UnansweredWindows {
public:
    // Windows named in `theTests` are the test's own, which it works in for
    // as long as it likes and closes itself.
    explicit UnansweredWindows(std::chrono::milliseconds patience = std::chrono::seconds(5),
                               QStringList theTests = {});
    UnansweredWindows(const UnansweredWindows&) = delete;
    UnansweredWindows& operator=(const UnansweredWindows&) = delete;

    // How many windows were hidden unanswered.
    int count() const { return unanswered_; }

private:
    void check();

    std::chrono::milliseconds patience_;
    QStringList theTests_;
    QTimer timer_;
    QPointer<QWidget> seen_;
    std::chrono::steady_clock::time_point since_;
    int unanswered_ = 0;
};

} // namespace testing_support
