#pragma once
// What the window manager is told of a modal window, beside Qt's own
// modality.

class QWindow;

namespace help {

// Asks the window manager to stop treating the shown `window` as modal to
// the window it belongs to; Qt's modality still keeps the input from the
// windows under it. Some window managers (openbox) raise a modal window's
// owner on a click into it, and with it the owner's whole family, the
// modal windows above the others: a window that belongs to `window` would
// go under it. Nothing happens off X11 or for a window not yet shown.
void DropModalMark(QWindow* window);

// Gives the shown `window` its modal mark back, where Qt still has it modal.
void RestoreModalMark(QWindow* window);

} // namespace help
