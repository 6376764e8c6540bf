#pragma once
// Placing the add-in's windows, in twips. A "form" is a top-level window;
// sizes and positions of a form are its outer (frame) geometry. Failures
// inside these helpers are cosmetic: the handler logs them without a
// dialog and the window stays where it was.
//
// Positions are kept in the key the caller opened (MXRegistry::OpenRegKey)
// as the 32-bit values "State" (0 normal, 1 minimised, 2 maximised; written
// for forms, read by nothing), "Left", "Top" and, with the size, "Width" and
// "Height".

#include "platform/registry/Registry.h"

#include <cstdint>

class QWidget;

namespace MXForm {

struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The larger of the two; callers pass 0 as `b` to keep sizes from going
// negative.
std::int32_t MaskNegative(std::int32_t a, std::int32_t b);

// Centres `form` on `parent` when that is a form; otherwise (also for
// nullptr) horizontally on the screen with 35 % of the free height above it.
// The window then is kept on the screen's work area.
void Center(QWidget* form, QWidget* parent = nullptr);

// Writes the position (and with `WithSize` the size). A minimised form
// writes only "State", so its last normal position stays stored.
void SavePosition(QWidget* form, win::HKEY hKey, bool WithSize);

// Reads the stored position (and with `WithSize` the size), the current
// values standing in for missing ones; a form is kept on the screen's work
// area, no larger than it, and the window moves there in one step.
void RestorePosition(QWidget* form, win::HKEY hKey, bool WithSize);

// Keeps `rect` inside a container of the given size: the right and bottom
// edges are pulled in first, then a negative left or top becomes 0, so a
// rectangle larger than the container starts at 0.
void NormalizePosition(Rect& rect, std::int32_t containerWidth, std::int32_t containerHeight);

// Moves and sizes `form` to cover the desktop work area exactly.
void FitToScreen(QWidget* form);

} // namespace MXForm
