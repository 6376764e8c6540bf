#pragma once
// Help by context number, as the run time gives it to every window: a
// control, a frame or a window may carry a help context (its
// HelpContextID), and F1 opens the program's help file (App.HelpFile) at the
// context of the control that has the focus, or else of the nearest frame
// around it that has one, or else of the window's.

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

// From now on F1 in `window`, or in a drop-down of it, opens App.HelpFile at
// ContextFor the focused control, in the help window standing on its own.
// The help file's failures show nothing. Every form does this as it is
// made (forms::Form), with the App of the program or library that holds
// the form's code.
void EnableF1Help(QWidget* window);

} // namespace help
