#include "demo/MHelp.h"

#include "addin/kit/ClientStartUp.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"

namespace MHelp {

namespace {
// Nothing assigns it: the help window stands on its own.
QWidget* const mhWndOwner = nullptr;
} // namespace

vb::String HelpFilePath() {
    const vb::String& folder = vb::App().Path;
    return folder + (folder.ends_with('/') ? "" : "/") + clientkit::kHelpFile;
}

void ShowHelp(std::int32_t ContextId) {
    try {
        const vb::String file = vb::App().HelpFile;
        help::HtmlHelp(mhWndOwner, file, help::HH_HELP_CONTEXT, ContextId);
        help::HtmlHelp(mhWndOwner, file, help::HH_DISPLAY_TOC, 0);
    } catch (...) {
    }
}

} // namespace MHelp
