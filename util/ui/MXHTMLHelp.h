#pragma once
// The add-in's help calls: the help file at a topic, its contents, its
// index or its full-text search, shown in the program's help window (see
// platform/help/HtmlHelp.h). The results of the calls are not checked: a
// missing help file simply shows nothing, and windows enable their help
// buttons by HelpExists.

#include "platform/vb/Error.h"

#include <cstdint>

class QWidget;

namespace MXHTMLHelp {

// The owner of the help window; the main window sets it to itself while it
// is loaded and back to nullptr when it unloads. nullptr: no owner.
extern QWidget* ghWndOwner;

// The full path of the help file; empty until the start-up sets it.
vb::String HelpFile();
void HelpFile(const vb::String& sHelpFile);

// The help file exists and is not a folder; False on any failure.
bool HelpExists();

// The topic of the context number, then the contents pane; a context the
// file does not map (0 among them) shows the contents page.
void ShowHelpTOC(std::int32_t ContextId);
void ShowHelpIndex();
void ShowHelpSearch();

} // namespace MXHTMLHelp
