#include "platform/forms/TabKeys.h"

#include <QShortcut>
#include <QTabBar>

namespace forms {
namespace {

// Selects the next selectable tab `step` (1 or -1) away, round the end.
void Step(QTabBar* tabs, int step) {
    const int count = tabs->count();
    const int from = tabs->currentIndex();
    for (int i = 1; i < count; ++i) {
        const int at = ((from + step * i) % count + count) % count;
        if (tabs->isTabEnabled(at) && tabs->isTabVisible(at)) {
            tabs->setCurrentIndex(at);
            return;
        }
    }
}

} // namespace

void GiveTabStripKeys(QTabBar* tabs) {
    tabs->setFocusPolicy(Qt::StrongFocus); // Qt's tab bar takes the focus by Tab only
    const struct {
        QKeyCombination key;
        int step;
    } keys[] = {{Qt::CTRL | Qt::Key_Tab, 1}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1}};
    for (const auto& k : keys) {
        // A shortcut of the window that lives while the strip is shown and
        // enabled.
        auto* shortcut = new QShortcut(QKeySequence(k.key), tabs);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, step = k.step] { Step(tabs, step); });
    }
}

} // namespace forms
