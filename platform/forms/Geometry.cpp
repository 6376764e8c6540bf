#include "platform/forms/Geometry.h"

#include "platform/forms/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The frame the window manager puts around a window. The window system
// knows it as soon as the window is framed; Qt's widget learns it only once
// the window has moved, so the platform window is asked first. A window not
// framed yet takes the frame of a window on screen, or else the last one
// seen, so that a frame position or outer size set before the first showing
// comes out right once shown.
// The frame of a window the window manager has framed; none otherwise.
QMargins OwnFrame(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle(); handle && handle->handle()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull()) return margins;
    }
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

QMargins FrameOf(const QWidget* w) {
    static QMargins lastSeen;
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    if (const QMargins own = OwnFrame(w); !own.isNull()) return lastSeen = own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (!other->isVisible()) continue;
        if (const QMargins seen = OwnFrame(other); !seen.isNull()) return lastSeen = seen;
    }
    return lastSeen;
}

// Where KeepFrame noted a hidden window's frame, in pixels.
const char* const kKeptFrame = "forms.keptFrame";

// A window's outer rectangle in pixels: while it is hidden, the frame it had
// when it was last shown, unless it has been placed since.
QRect OuterRect(const QWidget* w) {
    if (!w->isVisible()) {
        const QVariant kept = w->property(kKeptFrame);
        if (kept.isValid()) return kept.toRect();
    }
    return w->geometry().marginsAdded(FrameOf(w));
}

} // namespace

void Move(QWidget* w, int left, int top, int width, int height) {
    const int wpx = width < 0 ? w->width() : std::max(0, ToPixelsX(width));
    const int hpx = height < 0 ? w->height() : std::max(0, ToPixelsY(height));
    if (w->isWindow()) {
        // A window's position is its frame's. Qt would place the client area
        // there until the window manager has framed the window, so the
        // client area is placed inside the frame known.
        const QMargins frame = FrameOf(w);
        w->setProperty(kKeptFrame, QVariant());
        w->setGeometry(ToPixelsX(left) + frame.left(), ToPixelsY(top) + frame.top(), wpx, hpx);
    } else {
        w->setGeometry(ToPixelsX(left), ToPixelsY(top), wpx, hpx);
    }
}

namespace {

// The shift, in pixels and at most a few, that puts `at` (a position in the
// window) on a whole device pixel; the nearest, and forward on a tie.
int ToWhole(int at, qreal ratio) {
    const auto whole = [ratio](int pos) {
        const qreal device = pos * ratio;
        return std::abs(device - std::round(device)) < 1e-6;
    };
    for (int shift = 0; shift <= 4; ++shift) {
        if (whole(at + shift)) return shift;
        if (whole(at - shift)) return -shift;
    }
    return 0; // no ratio Qt uses has a step this long
}

} // namespace

void AlignToDevicePixels(QWidget* w) {
    const qreal ratio = w->devicePixelRatioF();
    const QWidget* parent = w->parentWidget();
    if (w->isWindow() || !parent || ratio == std::floor(ratio)) return;
    const QPoint at = parent->mapTo(w->window(), w->pos());
    w->move(w->pos() + QPoint(ToWhole(at.x(), ratio), ToWhole(at.y(), ratio)));
}

bool Framed(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || !OwnFrame(window).isNull();
}

void KeepFrame(QWidget* window) {
    window->setProperty(kKeptFrame, window->geometry().marginsAdded(FrameOf(window)));
}

int Left(const QWidget* w) {
    return ToTwipsX(w->isWindow() ? OuterRect(w).x() : w->x());
}
int Top(const QWidget* w) {
    return ToTwipsY(w->isWindow() ? OuterRect(w).y() : w->y());
}
int Width(const QWidget* w) {
    return ToTwipsX(w->isWindow() ? OuterRect(w).width() : w->width());
}
int Height(const QWidget* w) {
    return ToTwipsY(w->isWindow() ? OuterRect(w).height() : w->height());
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
    w->setProperty(kKeptFrame, QVariant());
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
