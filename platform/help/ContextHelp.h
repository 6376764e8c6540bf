#pragma once
// Help by context number, as the run time gives it to every window: a
// control, a frame or a window may carry a help context (its
// HelpContextID), and F1 opens the program's help file (App.HelpFile) at the
// context of the control that has the focus, or else of the nearest frame
// around it that has one, or else of the window's.
//
// A window that has no help of its own, a message box above all, belongs
// to the window that raised it: F1 there opens that window's topic, as if
// pressed in it.

#include <cstdint>

class QWidget;

namespace help {

void SetHelpContextID(QWidget* widget, std::int32_t context);
// 0 when the widget has none.
std::int32_t HelpContextID(const QWidget* widget);

// The context F1 opens while `widget` has the focus: its own, else that of
// the nearest widget around it that has one (a drop-down menu or list lies
// in the control that opened it); 0 when none has.
std::int32_t ContextFor(const QWidget* widget);

// From now on F1 in `window`, in a drop-down of it, or in a window that
// belongs to it (BelongTo), opens App.HelpFile at ContextFor the focused
// control, in the help window, which belongs to BaseWindow(window) and
// stays above that one. The help file's failures show nothing. Every form
// does this as it is made (forms::Form), with the App of the program or
// library that holds the form's code.
void EnableF1Help(QWidget* window);

// Which window belongs to which: a message box to the window that raised
// it, a modal window to the window it came up over. `window` belongs to
// `owner` (nullptr: to none). F1 in a window that has no help of its own is
// F1 in the window it belongs to.
void BelongTo(QWidget* window, QWidget* owner);
// nullptr for none, or when that window is gone.
QWidget* BelongsTo(const QWidget* window);

// The window that `window` and the windows over it stand on: down the
// windows it belongs to, the last one still shown that answers F1 (the
// main window under a dialog, and under a message box over that), or
// `window` itself. The help window opened from any of them belongs to it,
// and so do, on screen, the dialogs and message boxes shown over them
// (forms::ComeUpOver): the window manager keeps them all above it, and
// among themselves a click brings any one of them to the front.
QWidget* BaseWindow(QWidget* window);

// The window a window about to show (`showing`) comes up over: the modal
// window shown, or else the active window, or else, while none is active,
// the window of the program that had the keyboard last and is still shown;
// for the help window, the window help belongs to. nullptr for none.
QWidget* RaisingWindow(const QWidget* showing = nullptr);

} // namespace help
