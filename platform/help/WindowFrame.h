#pragma once
// Where a window's frame stands on the screen.

#include <QRect>

class QWidget;

namespace help {

// The frame the window manager put around the shown top-level `window`, as
// the X server has it now: Qt learns of a new window's frame a moment
// later, and until then takes the window itself for its frame. Qt's frame
// where there is no X server or no frame yet.
QRect FrameOf(const QWidget* window);

} // namespace help
