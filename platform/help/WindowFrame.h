#pragma once
// Where a window's frame stands on the screen, and when it changes.

#include <QRect>
#include <functional>

class QWidget;

namespace help {

// The frame the window manager put around the shown top-level `window`, as
// the X server has it now: Qt learns of a new window's frame a moment
// later, and until then takes the window itself for its frame. Qt's frame
// where there is no X server or no frame yet.
QRect FrameOf(const QWidget* window);

// Calls `changed` each time the window manager gives the top-level `window`
// a frame of other extents, once Qt knows of them: a window manager may
// frame a window in steps (its borders first, its title bar or its handle a
// moment later), and the window need not move as it does. Lasts as long as
// the window; nothing happens where there is no X server.
void WatchFrame(QWidget* window, std::function<void()> changed);

} // namespace help
