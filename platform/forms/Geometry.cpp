#include "platform/forms/Geometry.h"

#include "platform/forms/Screen.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace forms {

void Move(QWidget* w, int left, int top, int width, int height) {
    const int wpx = width < 0 ? w->width() : std::max(0, ToPixelsX(width));
    const int hpx = height < 0 ? w->height() : std::max(0, ToPixelsY(height));
    if (w->isWindow()) {
        w->move(ToPixelsX(left), ToPixelsY(top));
        w->resize(wpx, hpx);
    } else {
        w->setGeometry(ToPixelsX(left), ToPixelsY(top), wpx, hpx);
    }
}

int Left(const QWidget* w) {
    return ToTwipsX(w->isWindow() ? w->frameGeometry().x() : w->x());
}
int Top(const QWidget* w) {
    return ToTwipsY(w->isWindow() ? w->frameGeometry().y() : w->y());
}

int Width(const QWidget* w) {
    return ToTwipsX(w->isWindow() ? w->frameGeometry().width() : w->width());
}

int Height(const QWidget* w) {
    return ToTwipsY(w->isWindow() ? w->frameGeometry().height() : w->height());
}

int ScaleWidth(const QWidget* w) {
    return ToTwipsX(w->width());
}
int ScaleHeight(const QWidget* w) {
    return ToTwipsY(w->height());
}

int BorderWidth(const QWidget* w) {
    return ToTwipsX(w->frameGeometry().width() - w->width());
}
int BorderHeight(const QWidget* w) {
    return ToTwipsY(w->frameGeometry().height() - w->height());
}

void SetOuterSize(QWidget* w, int width, int height) {
    const int bw = w->frameGeometry().width() - w->width();
    const int bh = w->frameGeometry().height() - w->height();
    w->resize(std::max(0, ToPixelsX(width) - bw), std::max(0, ToPixelsY(height) - bh));
}

int TextWidth(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return ToTwipsX(widest);
}

int TextHeight(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    const int lines = int(text.count(QStringLiteral("\r\n"))) + 1;
    return ToTwipsY(fm.height() * lines);
}

QString ArrayName(const QString& base, int index) {
    return QStringLiteral("%1(%2)").arg(base).arg(index);
}

} // namespace forms
