#include "platform/help/ContextHelp.h"

#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <vector>

namespace help {

namespace {

// Each is a property of the widget, so that the windows of every program
// and library in the process read them alike.
const char* const kProperty = "HelpContextID";
// The window a window belongs to (BelongTo).
const char* const kOwner = "HelpOwner";
// The window answers F1 (EnableF1Help).
const char* const kAnswersF1 = "HelpAnswersF1";

QWidget* Owner(const QWidget* window) {
    return window->property(kOwner).value<QPointer<QWidget>>().data();
}

void SetOwner(QWidget* window, QWidget* owner) {
    window->setProperty(kOwner, owner ? QVariant::fromValue(QPointer<QWidget>(owner)) : QVariant());
}

bool AnswersF1(const QWidget* window) {
    return window->property(kAnswersF1).toBool();
}

// A drop-down (a menu, a list's pop-up) belongs to the control that opened
// it; any other window stands for itself.
const QWidget* Around(const QWidget* widget) {
    if (!widget->isWindow() || widget->windowType() == Qt::Popup) return widget->parentWidget();
    return nullptr;
}

// The window of a widget's keys: its own, or for a drop-down the window of
// the control that opened it.
const QWidget* KeyWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The window that answers F1 for a widget: its key window, or for a window
// without help of its own the window it belongs to.
const QWidget* OwningWindow(const QWidget* widget) {
    const QWidget* window = KeyWindow(widget);
    for (int depth = 0; depth < 32 && !AnswersF1(window) && Owner(window); ++depth)
        window = KeyWindow(Owner(window)); // a chain, never a loop
    return window;
}

// The windows that answer F1, the one that had the keyboard last first.
std::vector<QPointer<QWidget>>& Used() {
    static auto* used = new std::vector<QPointer<QWidget>>;
    return *used;
}

void Remember(QWidget* window) {
    auto& used = Used();
    std::erase_if(used, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    used.insert(used.begin(), window);
}

// The window shown that had the keyboard last, other than `except`.
QWidget* LastUsed(const QWidget* except) {
    for (const QPointer<QWidget>& window : Used())
        if (window && window != except && window->isVisible()) return window;
    return nullptr;
}

// Watches the program's keys for F1 in one window. The run time answers F1
// for every window, whatever control or drop-down of it has the keyboard,
// so the key is caught before any control sees it.
class F1Watch : public QObject {
public:
    explicit F1Watch(QWidget* window) : QObject(window), window_(window) {
        window->setProperty(kAnswersF1, true);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate) Remember(window_);
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (OwningWindow(widget) != window_) return false;
        // In a window that belongs to this one, the topic is this one's.
        const QWidget* focus = widget;
        if (KeyWindow(widget) != window_)
            focus = window_->focusWidget() ? window_->focusWidget() : window_;
        HtmlHelp(BaseWindow(window_), vb::App().HelpFile, HH_HELP_CONTEXT, ContextFor(focus));
        return true;
    }

private:
    QWidget* window_;
};

} // namespace

void SetHelpContextID(QWidget* widget, std::int32_t context) {
    widget->setProperty(kProperty, context);
}

std::int32_t HelpContextID(const QWidget* widget) {
    return widget->property(kProperty).toInt();
}

std::int32_t ContextFor(const QWidget* widget) {
    for (; widget; widget = Around(widget))
        if (const std::int32_t context = HelpContextID(widget)) return context;
    return 0;
}

void EnableF1Help(QWidget* window) {
    new F1Watch(window);
}

QWidget* RaisingWindow(const QWidget* showing) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    // Between a window closing and the next taking the keyboard, none has
    // it: the window used last is still the one the user works in.
    if (!window) window = LastUsed(showing);
    // Nothing comes up over the help window: over the window it belongs to.
    if (window && window->inherits("help::HelpWindow"))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

void BelongTo(QWidget* window, QWidget* owner) {
    SetOwner(window, owner && owner != window ? owner : nullptr);
}

QWidget* BelongsTo(const QWidget* window) {
    return Owner(window);
}

QWidget* BaseWindow(QWidget* window) {
    for (int depth = 0; depth < 32 && !AnswersF1(window) && Owner(window); ++depth)
        window = Owner(window); // a chain, never a loop
    for (int depth = 0; depth < 32; ++depth) {
        QWidget* under = Owner(window);
        if (!under || under == window || !under->isVisible() || !AnswersF1(under)) break;
        window = under;
    }
    return window;
}

} // namespace help
