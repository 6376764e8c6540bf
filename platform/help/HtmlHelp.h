#pragma once
// The help call of the system's windows, shaped like the platform's HTML
// help: one command on one help file. The help file is a Qt compressed help
// file (.qch); the program shows it in one help window of its own (see
// HelpWindow), created on the first call and reused by every later one.
//
// The help file's topics are mapped to context numbers through the
// identifiers of its index keywords: the keyword whose id is "1000" names
// the topic of context 1000.

#include "platform/vb/Error.h"

#include <cstdint>

class QWidget;

namespace help {

class HelpWindow;

enum HelpCommand : int {
    HH_DISPLAY_TOC = 1,    // the contents pane
    HH_DISPLAY_INDEX = 2,  // the index pane
    HH_DISPLAY_SEARCH = 3, // the full-text search pane
    HH_HELP_CONTEXT = 0x0F // the topic of context number `data`
};

// Shows the help window for `helpFile`, owned by `owner` (nullptr: no
// owner; the window then stands on its own), and runs `command` in it. For
// a dialog or a message box the owner is the window under it (BaseWindow),
// so that help outlives the dialog; help stands beside the window it is
// asked from (HelpWindow::StandBeside). A context number that the file does not map
// shows the contents. Returns False, and shows nothing, when the file
// cannot be read as a help file or the command is unknown. `data` is used
// by HH_HELP_CONTEXT only.
bool HtmlHelp(QWidget* owner, const vb::String& helpFile, int command, std::int32_t data);

// The program's help window, or nullptr before the first call.
HelpWindow* CurrentHelpWindow();

} // namespace help
