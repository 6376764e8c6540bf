/*
 * Draws the check box's indicator through the style without its caption, then draws the caption
 * word-wrapped beside it, and counts a click anywhere on the control as a hit.
 */
#include "platform/forms/CheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

CheckBox::CheckBox(const QString& caption, QWidget* parent, const QString& name)
    : QCheckBox(caption, parent) {
    setObjectName(name);
}

void CheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so that the style draws the indicator alone; the caption is drawn below.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    option.text = caption;
    QRect text = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // The caption spans from the style's contents edge to the control's right edge over its whole
    // height.
    text.setRight(rect().right());
    text.setTop(rect().top());
    text.setBottom(rect().bottom());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace forms
