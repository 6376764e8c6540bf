/*
 * Polls the active modal window every 50 ms from a timer on the event loop. A window is timed from
 * the first check that sees it; seen_ is a QPointer, so a destroyed window reads as null rather
 * than matching a later one. Past the patience, or at once after an earlier failure, the window is
 * hidden and the test fails with its name, title and texts.
 */
#include "support/UnansweredWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <utility>

namespace testing_support {

namespace {

constexpr int kCheckEveryMs = 50;
constexpr qsizetype kMaxShown = 600;

// The texts a window shows in its labels and boxes, in order.
QString ShownText(const QWidget& window) {
    QStringList texts;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window)) continue;
        if (auto* label = qobject_cast<const QLabel*>(child))
            texts << label->text();
        else if (auto* line = qobject_cast<const QLineEdit*>(child))
            texts << line->text();
        else if (auto* plain = qobject_cast<const QPlainTextEdit*>(child))
            texts << plain->toPlainText();
        else if (auto* rich = qobject_cast<const QTextEdit*>(child))
            texts << rich->toPlainText();
    }
    texts.removeAll(QString());
    QString shown = texts.join('\n');
    // Example: 700 characters of text keep the first 600, followed by "...".
    if (shown.size() > kMaxShown) shown = shown.left(kMaxShown) + "...";
    return shown;
}

} // namespace

UnansweredWindows::UnansweredWindows(std::chrono::milliseconds patience, QStringList theTests)
    : patience_(patience), theTests_(std::move(theTests)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start(kCheckEveryMs);
}

void UnansweredWindows::check() {
    QWidget* window = QApplication::activeModalWidget();
    // No window, a hidden one or one of the test's own resets the timing, so a window that
    // reappears gets its full patience again.
    if (!window || !window->isVisible() || theTests_.contains(window->objectName())) {
        seen_ = nullptr;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (window != seen_) {
        seen_ = window;
        since_ = now;
    }
    if (unanswered_ == 0 && now - since_ < patience_) return;
    ++unanswered_;
    // Cleared so that the next window is timed afresh.
    seen_ = nullptr;
    ADD_FAILURE() << "The window '" << window->objectName().toStdString() << "' (\""
                  << window->windowTitle().toStdString()
                  << "\") was left unanswered, and is closed now. It showed:\n"
                  << ShownText(*window).toStdString();
    window->hide(); // a dialog's exec() returns
}

} // namespace testing_support
