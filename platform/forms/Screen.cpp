/*
 * Converts between twips and pixels using the primary screen's logical DPI. With no primary screen
 * it assumes 96 DPI and a 1024 by 768 screen, and reports the screen size and work area in twips
 * through the same conversions. The VB mouse pointer is kept in a variable and, when a widgets
 * application exists, mirrored onto the application's override cursor. SystemDialogPointer clears
 * that override while it lives and applies the stored value again when it goes. System colour
 * indexes map onto the application palette.
 */
#include "platform/forms/Screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace forms {
namespace {

constexpr int kTwipsPerInch = 1440;

// Rounds 1440 / dpi to the nearest whole number, at least 1: 96 DPI gives 15, 120 DPI gives 12,
// 144 DPI gives 10, and a DPI of zero or less gives 15.
int TwipsPerPixel(qreal dpi) {
    if (dpi <= 0) return 15;
    return std::max(1, static_cast<int>(std::lround(kTwipsPerInch / dpi)));
}

QScreen* Primary() {
    return QGuiApplication::primaryScreen();
}

// The pointer VB code set, which stays until set again.
int gMousePointer = vbDefault;

} // namespace

int TwipsPerPixelX() {
    QScreen* s = Primary();
    return TwipsPerPixel(s ? s->logicalDotsPerInchX() : 96);
}

int TwipsPerPixelY() {
    QScreen* s = Primary();
    return TwipsPerPixel(s ? s->logicalDotsPerInchY() : 96);
}

// Rounds to the nearest pixel, for example 100 twips at 15 per pixel is 6.67, giving 7; ToTwips
// multiplies exactly, so pixels to twips and back returns the same pixels.
int ToPixelsX(int twips) {
    return static_cast<int>(std::lround(double(twips) / TwipsPerPixelX()));
}
int ToPixelsY(int twips) {
    return static_cast<int>(std::lround(double(twips) / TwipsPerPixelY()));
}
int ToTwipsX(int pixels) {
    return pixels * TwipsPerPixelX();
}
int ToTwipsY(int pixels) {
    return pixels * TwipsPerPixelY();
}

// The full screen geometry, panels included; WorkArea gives the part without them.
int ScreenWidth() {
    QScreen* s = Primary();
    return ToTwipsX(s ? s->geometry().width() : 1024);
}

int ScreenHeight() {
    QScreen* s = Primary();
    return ToTwipsY(s ? s->geometry().height() : 768);
}

TwipsRect WorkArea() {
    QScreen* s = Primary();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return {ToTwipsX(r.x()), ToTwipsY(r.y()), ToTwipsX(r.width()), ToTwipsY(r.height())};
}

int ScreenMousePointer() {
    return gMousePointer;
}

// Without a QApplication only the stored value changes. Otherwise every stacked override cursor is
// popped first, because each setOverrideCursor pushes another one and repeated calls would pile
// up. Only the hourglass and the arrow then set an override; vbDefault and any other value leave
// none, so widgets show their own cursors.
void SetScreenMousePointer(int pointer) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        gMousePointer = pointer;
        return;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    switch (pointer) {
    case vbHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case vbArrow:
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        break;
    default:
        break;
    }
    gMousePointer = pointer;
}

// Pops the overrides but leaves gMousePointer alone, so the destructor can apply it again; a
// pointer set while the dialog lived is the one restored.
SystemDialogPointer::SystemDialogPointer() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

SystemDialogPointer::~SystemDialogPointer() {
    SetScreenMousePointer(ScreenMousePointer());
}

// Title-bar colours take the Active or Inactive palette group; any index not listed falls back to
// the Window colour.
QColor SysColor(int index) {
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 2:  // active title bar
    case 13: // highlight
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 9:  // active title-bar text
    case 14: // highlight text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 3: // inactive title bar
        return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 19: // inactive title-bar text
        return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case 5: // window
        return pal.color(QPalette::Base);
    case 8: // window text
        return pal.color(QPalette::Text);
    case 15: // button face
        return pal.color(QPalette::Button);
    case 16: // button shadow
        return pal.color(QPalette::Mid);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 21: // 3D dark shadow
        return pal.color(QPalette::Shadow);
    case 22: // 3D light
        return pal.color(QPalette::Midlight);
    case 24: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    case 23: // tooltip text
        return pal.color(QPalette::ToolTipText);
    default:
        return pal.color(QPalette::Window);
    }
}

int VScrollBarWidth() {
    // Without a QApplication there is no style to ask, so 16 pixels is assumed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return ToTwipsX(16);
    return ToTwipsX(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace forms
