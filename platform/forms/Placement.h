#pragma once
// Keeping windows on the primary screen's work area (Screen.h), in twips.
// Every window that places itself on the screen does it here: the add-in's
// forms (MXForm) and the host program's window alike.

#include "platform/forms/Screen.h"

class QWidget;

namespace forms {

// Keeps `r` inside a container `width` by `height` whose corner is 0,0: the
// right and bottom edges are pulled in first, then a negative left or top
// becomes 0, so a rectangle larger than the container starts at 0.
void KeepInside(TwipsRect& r, int width, int height);

// Moves `r` onto the work area, whose corner need not be the desktop's;
// with `shrink` it is first made no larger than the work area.
void KeepOnWorkArea(TwipsRect& r, bool shrink);

// Shrinks the top-level `window` to the work area where it is larger, and
// moves it wholly onto it, its frame included. Until the window manager has
// framed the window its frame is not known; it is fitted again once it is.
void FitOnWorkArea(QWidget* window);

} // namespace forms
