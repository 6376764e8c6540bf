#include "platform/forms/Line.h"

#include "platform/forms/Screen.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace forms {

Line::Line(QWidget* parent, const QString& name) : QWidget(parent), color_(Qt::black) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void Line::SetPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The pixels from the first point up to, not including, the second.
    const auto span = [](int from, int to, int& start, int& length) {
        length = std::abs(to - from);
        start = to < from ? to + 1 : from;
    };
    int left, width, top, height;
    span(ToPixelsX(x1), ToPixelsX(x2), left, width);
    span(ToPixelsY(y1), ToPixelsY(y2), top, height);
    // A level or upright line is one pixel thick; one of no length is empty.
    if (height == 0 && width > 0) height = 1;
    if (width == 0 && height > 0) width = 1;
    setGeometry(left, top, width, height);
    update();
}

void Line::SetBorderColor(const QColor& color) {
    color_ = color;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (width() == 1 || height() == 1) {
        p.fillRect(rect(), color_);
        return;
    }
    // A slanting line runs from corner to corner of its box.
    const bool down = (x2_ - x1_) * (y2_ - y1_) >= 0;
    p.setPen(color_);
    if (down) {
        p.drawLine(0, 0, width() - 1, height() - 1);
    } else {
        p.drawLine(0, height() - 1, width() - 1, 0);
    }
}

} // namespace forms
