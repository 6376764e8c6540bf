#include "platform/help/ContextHelp.h"

#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace help {

namespace {

const char* const kProperty = "HelpContextID";

// A drop-down (a menu, a list's pop-up) belongs to the control that opened
// it; any other window stands for itself.
const QWidget* Around(const QWidget* widget) {
    if (!widget->isWindow() || widget->windowType() == Qt::Popup) return widget->parentWidget();
    return nullptr;
}

// The window a widget's keys belong to: its own, or for a drop-down the
// window of the control that opened it.
const QWidget* OwningWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Watches the program's keys for F1 in one window. The run time answers F1
// for every window, whatever control or drop-down of it has the keyboard,
// so the key is caught before any control sees it.
class F1Watch : public QObject {
public:
    explicit F1Watch(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (OwningWindow(widget) != window_) return false;
        HtmlHelp(nullptr, vb::App().HelpFile, HH_HELP_CONTEXT, ContextFor(widget));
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

} // namespace help
