#include "platform/forms/WidgetServices.h"

#include "platform/forms/CaptionFit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <map>

namespace forms {
namespace {

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case vb::vbCritical:
        return QMessageBox::Critical;
    case vb::vbQuestion:
        return QMessageBox::Question;
    case vb::vbExclamation:
        return QMessageBox::Warning;
    case vb::vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonText {
    const char* text;
    QMessageBox::ButtonRole role;
};

ButtonText TextOf(vb::MsgBoxResult result) {
    switch (result) {
    case vb::vbOK:
        return {"OK", QMessageBox::AcceptRole};
    case vb::vbCancel:
        return {"Cancel", QMessageBox::RejectRole};
    case vb::vbAbort:
        return {"&Abort", QMessageBox::RejectRole};
    case vb::vbRetry:
        return {"&Retry", QMessageBox::AcceptRole};
    case vb::vbIgnore:
        return {"&Ignore", QMessageBox::AcceptRole};
    case vb::vbYes:
        return {"&Yes", QMessageBox::YesRole};
    case vb::vbNo:
        return {"&No", QMessageBox::NoRole};
    }
    return {"OK", QMessageBox::AcceptRole};
}

// Qt sizes a message box by its text, and the window manager cuts a title
// wider than that. A row across the box's grid keeps it as wide as its
// title bar needs, as forms are.
void KeepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleBarWidth(&box) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

vb::MsgBoxResult WidgetServices::messageBox(const vb::String& prompt, int style,
                                            const vb::String& title) {
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(style));
    box.setWindowTitle(vb::ToQString(title));
    box.setText(vb::ToQString(prompt));

    std::map<QAbstractButton*, vb::MsgBoxResult> results;
    const vb::MsgBoxResult fallback = vb::MsgBoxDefault(style);
    for (vb::MsgBoxResult r : vb::MsgBoxButtons(style)) {
        const ButtonText t = TextOf(r);
        QPushButton* b = box.addButton(QString::fromLatin1(t.text), t.role);
        results[b] = r;
        if (r == fallback) box.setDefaultButton(b);
    }
    KeepTitleWhole(box);
    const forms::SystemDialogPointer pointer;
    // The box belongs to the window that raised it: it stays above that
    // window, and F1 in it opens that window's topic.
    ComeUpOver(&box);
    box.exec();
    const auto it = results.find(box.clickedButton());
    // Closing the box without a button is its Cancel, where it has one.
    if (it == results.end()) {
        for (const auto& [button, r] : results)
            if (r == vb::vbCancel) return r;
        return fallback;
    }
    return it->second;
}

} // namespace forms
