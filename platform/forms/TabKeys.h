#pragma once
// The keys of a tab strip, as on Windows: a click on a tab gives the strip
// the focus, and the left and right arrow keys then select the tab beside
// the selected one; Ctrl+Tab and Ctrl+Shift+Tab select the next and the
// previous tab from anywhere in the strip's window, the last one leading
// back to the first. Disabled and hidden tabs are passed over, and a
// hidden or disabled strip takes none of these keys.

class QTabBar;

namespace forms {

void GiveTabStripKeys(QTabBar* tabs);

} // namespace forms
