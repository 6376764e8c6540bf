#pragma once
// The screen as VB forms see it: geometry in twips (1/1440 inch), converted to
// pixels here and nowhere else, the mouse pointer and the system colours.

#include <QColor>

namespace forms {

// Twips per pixel, from the primary screen's logical DPI (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();

int ToPixelsX(int twips);
int ToPixelsY(int twips);
int ToTwipsX(int pixels);
int ToTwipsY(int pixels);

// Size of the primary screen in twips.
int ScreenWidth();
int ScreenHeight();

// The primary screen's work area (the desktop less its panels and task
// bars), in twips from the top left corner of the virtual desktop.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
TwipsRect WorkArea();

// VB's mouse-pointer values; only those the system uses.
enum MousePointer : int {
    vbDefault = 0,
    vbArrow = 1,
    vbHourglass = 11,
};
int ScreenMousePointer();
void SetScreenMousePointer(int pointer);

// The system's own dialogs (message boxes, file, font and page-setup
// dialogs) show the normal pointer: the screen's pointer is the program's
// forms' only. While one lives the hourglass is off, and the screen's
// pointer is back when it goes; ScreenMousePointer() does not change.
class SystemDialogPointer {
public:
    SystemDialogPointer();
    ~SystemDialogPointer();
    SystemDialogPointer(const SystemDialogPointer&) = delete;
    SystemDialogPointer& operator=(const SystemDialogPointer&) = delete;
};

// A system colour by the platform's index (5 window, 8 window text,
// 15 button face, 16 button shadow, 20 button highlight, 21 dark shadow, …).
QColor SysColor(int index);

// Width of a vertical scroll bar, in twips.
int VScrollBarWidth();

} // namespace forms
