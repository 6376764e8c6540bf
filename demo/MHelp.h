#pragma once
// The demo's help: the help file beside the program, at a topic.

#include "platform/vb/Error.h"

#include <cstdint>

namespace MHelp {

// The help file the demo uses, in the program's folder. The start-up makes
// it App.HelpFile once; the Help button and F1 both open App.HelpFile.
vb::String HelpFilePath();

// Opens App.HelpFile at the topic of the context number and shows its
// contents, in a help window of its own. Both steps run whatever the first
// does; any failure shows nothing and is not reported.
void ShowHelp(std::int32_t ContextId);

} // namespace MHelp
