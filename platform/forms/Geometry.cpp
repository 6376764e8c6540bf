#include "platform/forms/Geometry.h"

#include "platform/forms/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

// The frame the window system adds around a window. A window not yet on
// screen has none yet: it takes the frame last seen on a window, so that an
// outer size set before the first showing comes out right once shown.
QMargins FrameOf(const QWidget* w) {
    static QMargins lastSeen;
    const auto frameOf = [](const QWidget* window) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    };
    if (w->frameGeometry() != w->geometry()) return lastSeen = frameOf(w);
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other->frameGeometry() != other->geometry())
            return lastSeen = frameOf(other);
    }
    return lastSeen;
}

} // namespace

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
    if (!w->isWindow()) return ToTwipsX(w->width());
    const QMargins frame = FrameOf(w);
    return ToTwipsX(w->width() + frame.left() + frame.right());
}

int Height(const QWidget* w) {
    if (!w->isWindow()) return ToTwipsY(w->height());
    const QMargins frame = FrameOf(w);
    return ToTwipsY(w->height() + frame.top() + frame.bottom());
}

int ScaleWidth(const QWidget* w) {
    return ToTwipsX(w->width());
}
int ScaleHeight(const QWidget* w) {
    return ToTwipsY(w->height());
}

int BorderWidth(const QWidget* w) {
    const QMargins frame = FrameOf(w);
    return ToTwipsX(frame.left() + frame.right());
}
int BorderHeight(const QWidget* w) {
    const QMargins frame = FrameOf(w);
    return ToTwipsY(frame.top() + frame.bottom());
}

void SetOuterSize(QWidget* w, int width, int height) {
    const QMargins frame = FrameOf(w);
    const int bw = frame.left() + frame.right();
    const int bh = frame.top() + frame.bottom();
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
