#pragma once
// Where the help window goes when it is asked for from a dialog or a
// message box: beside it, so that the user reads help and still sees what
// it explains.

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace help {

// A dialog or a message box: a window of one size, which the user does not
// size (a program's main window is sized).
bool FixedSize(const QWidget* window);

// The frame of a window `wanted` large (its frame included) on `area`,
// beside `keepClear`: the frame of the window asked from first, then the
// frames of the windows under it. Where a strip of the area beside them
// holds at least `least`, the window covers none of them, at the largest
// size up to `wanted` it finds; else beside the first, covering least of
// the others, in the strip that holds the most of it. Where no strip
// holds `least`, the window takes `least` (no larger than the area) and
// goes where it covers least: first of `controls` (the title bar and the
// buttons of the window asked from, which the user still clicks), then of
// the first, then of the others. The frame always lies on the area.
QRect PlaceBeside(const QRect& area, const std::vector<QRect>& keepClear, QSize wanted, QSize least,
                  const std::vector<QRect>& controls = {});

} // namespace help
