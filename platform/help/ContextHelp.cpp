#include "platform/help/ContextHelp.h"

#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace help {

namespace {
const char* const kProperty = "HelpContextID";
} // namespace

void SetHelpContextID(QWidget* widget, std::int32_t context) {
    widget->setProperty(kProperty, context);
}

std::int32_t HelpContextID(const QWidget* widget) {
    return widget->property(kProperty).toInt();
}

std::int32_t ContextFor(const QWidget* widget) {
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (const std::int32_t context = HelpContextID(widget)) return context;
    return 0;
}

void EnableF1Help(QWidget* window) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [window] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window) focus = window;
        HtmlHelp(nullptr, vb::App().HelpFile, HH_HELP_CONTEXT, ContextFor(focus));
    });
}

} // namespace help
