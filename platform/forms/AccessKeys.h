#pragma once
// Access keys (Alt and the letter after "&" in a caption) that two things in
// one window share. Qt offers such a key to each of them in turn, so every
// other press does something else; here the same one always takes it:
//   1. a title of the window's menu bar (an enabled menu);
//   2. a control: a button, a check box, an option button, a frame, or a
//      label, which passes the focus to its buddy; of two controls, the
//      one that comes first in the window's tab order;
//   3. a tab of a tab strip, which the window also reaches by Ctrl+Tab, by
//      the arrow keys and by a click (TabKeys.h).
// What is hidden or disabled has no access key. The winner acts as it does
// for a key of its own (a button is pressed, a menu drops down); the others
// stay reachable by click and by the Tab key.

class QWidget;

namespace forms {

// From now on in `window`. Every form does this as it is made (forms::Form).
void ResolveSharedAccessKeys(QWidget* window);

} // namespace forms
