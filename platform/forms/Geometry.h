#pragma once
// Placing and measuring widgets in twips, the unit all form code works in.

#include <QString>

class QFont;
class QWidget;

namespace forms {

// Moves and sizes a widget; arguments in twips. Width or height -1 keeps it.
void Move(QWidget* w, int left, int top, int width = -1, int height = -1);

// Moves a child widget by a pixel or two, its size kept, so that its
// top-left corner falls on a whole device pixel of its window. At a
// fractional device pixel ratio (1.25 at 120 dpi) Qt drops a framed box's
// left or top frame line when that corner falls inside a device pixel.
void AlignToDevicePixels(QWidget* w);

// A top-level window's position and size are its frame's, the window
// manager's border and title bar included.
int Left(const QWidget* w);
int Top(const QWidget* w);
int Width(const QWidget* w);
int Height(const QWidget* w);

// Client (inner) and outer sizes of a top-level window, in twips.
int ScaleWidth(const QWidget* w);
int ScaleHeight(const QWidget* w);
void SetOuterSize(QWidget* w, int width, int height);
int BorderWidth(const QWidget* w);  // outer width minus inner width
int BorderHeight(const QWidget* w); // outer height minus inner height

// True once the window manager has framed the top-level `window`: only then
// is its frame known. A window without a frame has it known from the start.
bool Framed(const QWidget* window);

// Notes where a shown window's frame stands, just before it hides: a hidden
// window has no frame, and the window manager may move it as the frame
// goes. Until the window is placed again or shows, its Left, Top, Width and
// Height are those of the frame it had.
void KeepFrame(QWidget* window);

// Width of the widest line and height of all lines of `text` in `font`, in twips.
int TextWidth(const QFont& font, const QString& text);
int TextHeight(const QFont& font, const QString& text);

// The object name of element `index` of a control array, e.g. "cmdButton(3)".
QString ArrayName(const QString& base, int index);

} // namespace forms
