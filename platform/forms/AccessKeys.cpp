#include "platform/forms/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTabBar>

namespace forms {
namespace {

// Who takes a shared key, first first.
enum Rank { kMenuTitle, kControl, kTab, kNone };

bool Marks(const QString& caption, const QKeySequence& key) {
    const QKeySequence own = QKeySequence::mnemonic(caption);
    return !own.isEmpty() && own == key;
}

// How `w` would take `key` now; kNone when it cannot.
Rank RankOf(const QWidget* w, const QKeySequence& key) {
    if (!w->isVisible() || !w->isEnabled()) return kNone;
    if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        for (const QAction* menu : bar->actions())
            if (menu->isVisible() && menu->isEnabled() && Marks(menu->text(), key))
                return kMenuTitle;
        return kNone;
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i) && tabs->isTabEnabled(i) && Marks(tabs->tabText(i), key))
                return kTab;
        return kNone;
    }
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->buddy() && Marks(label->text(), key) ? kControl : kNone;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return Marks(button->text(), key) ? kControl : kNone;
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return Marks(frame->title(), key) ? kControl : kNone;
    return kNone;
}

// The widget of `window` that takes `key`; nullptr when none can. The focus
// chain holds the window's widgets in tab order.
QWidget* Taker(QWidget* window, const QKeySequence& key) {
    QWidget* taker = nullptr;
    Rank best = kNone;
    QWidget* w = window;
    do {
        if (w->window() == window) {
            const Rank rank = RankOf(w, key);
            if (rank < best) taker = w, best = rank;
        }
        w = w->nextInFocusChain();
    } while (w && w != window);
    return taker;
}

// Qt marks a shortcut event ambiguous when others share its key, and
// offers each press to the next of them. An event for the taker goes on as
// the taker's own key; one for another makes the key pressed again, which
// Qt offers to the next one, until the taker has it.
class SharedKeyWatch : public QObject {
public:
    explicit SharedKeyWatch(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut || !watched->isWidgetType()) return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        auto* owner = static_cast<QWidget*>(watched);
        if (!shortcut->isAmbiguous() || owner->window() != window_) return false;
        const QKeySequence key = shortcut->key();
        QWidget* taker = Taker(window_, key);
        if (!taker) return false;
        if (owner == taker) {
            QShortcutEvent own(key, shortcut->shortcutId(), false);
            QCoreApplication::sendEvent(owner, &own);
        } else if (presses_ < kMostPresses) {
            ++presses_;
            PressAgain(key);
            --presses_;
        }
        return true;
    }

private:
    // More presses than things one window shares a key among: should Qt
    // not offer the key to the taker after all, the round ends here.
    static constexpr int kMostPresses = 16;

    void PressAgain(const QKeySequence& key) {
        const QKeyCombination combination = key[0];
        QWidget* focus = window_->focusWidget();
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QCoreApplication::sendEvent(focus ? focus : window_, &press);
    }

    QWidget* window_;
    int presses_ = 0;
};

} // namespace

void ResolveSharedAccessKeys(QWidget* window) {
    new SharedKeyWatch(window);
}

} // namespace forms
