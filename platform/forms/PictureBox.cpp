/*
 * A widget that draws a pixmap at its top-left corner over a background colour. It turns Qt mouse
 * events into MouseDown, MouseMove and MouseUp signals with the platform's button and shift
 * bitmasks and twip coordinates. It emits Resize on each resize. Mouse tracking makes MouseMove
 * fire with no button held.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

// Left 1, right 2, middle 4; left and right held together give 3, and other buttons count as 0.
int MouseButtonOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// Shift 1, Ctrl 2, Alt 4; Ctrl+Shift gives 3.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The Window role is filled before painting, so SetBackColor shows around and behind the
    // picture.
    setAutoFillBackground(true);
}

void PictureBox::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::SetBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void PictureBox::paintEvent(QPaintEvent*) {
    // The pixmap is not scaled: a larger one is clipped and a smaller one leaves background
    // showing.
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Press and release report the one button that changed; MouseMove reports all buttons held, so
    // 0 when none are.
    emit MouseDown(MouseButtonOf(event->button()), ShiftOf(event->modifiers()),
                   ToTwipsX(event->position().toPoint().x()),
                   ToTwipsY(event->position().toPoint().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(MouseButtonOf(event->buttons()), ShiftOf(event->modifiers()),
                   ToTwipsX(event->position().toPoint().x()),
                   ToTwipsY(event->position().toPoint().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(MouseButtonOf(event->button()), ShiftOf(event->modifiers()),
                 ToTwipsX(event->position().toPoint().x()),
                 ToTwipsY(event->position().toPoint().y()));
}

void PictureBox::resizeEvent(QResizeEvent*) {
    emit Resize();
}

} // namespace forms
