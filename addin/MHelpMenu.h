#pragma once
// The commands of the main window's Help menu, for its menu handlers and
// its toolbar's Help button; the handlers carry the error-handling block.
// The help window is owned by MXHTMLHelp::ghWndOwner, the main window.

class QWidget;

namespace MHelpMenu {

// The rule of the Help menu, worked out anew each time it drops down:
// "&Contents...", "&Index...", "&Search...", "&Technical Support..." and the
// toolbar's Help button are enabled exactly when this is True (the help
// file exists); "Mirrowen on the &Web" and "&About Corvane" always are.
bool HelpItemsEnabled();

// "&Contents..." and the toolbar's Help button: the help file's contents.
void ShowContents();
// "&Index..."
void ShowIndex();
// "&Search...": the full-text search.
void ShowSearch();
// "&Technical Support...": the topic of context 1800 beside the contents.
void ShowSupport();
// "Mirrowen on the &Web": the maker's web site in the desktop's browser.
// The address is the project's constant; a failure (no browser) is not
// reported.
void OpenWebSite(QWidget* owner);
// "&About Corvane"
void ShowAbout();

} // namespace MHelpMenu
