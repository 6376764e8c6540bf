/*
 * Keeps the help file path and the owner window, and forwards each help request to help::HtmlHelp
 * with them. The path lives in a function-local static reached only through HelpFileSlot. That
 * static is built on first use, whichever caller reaches it first.
 */
#include "util/ui/MXHTMLHelp.h"

#include "platform/help/HtmlHelp.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXFile.h"

namespace MXHTMLHelp {
namespace {

const char* const msModule = "MXHTMLHelp";

vb::String& HelpFileSlot() {
    static vb::String file;
    return file;
}

} // namespace

QWidget* ghWndOwner = nullptr;

vb::String HelpFile() {
    vb::String result;
    corvane::Procedure proc(msModule, "HelpFile");
    proc.Run([&] { result = HelpFileSlot(); });
    return result;
}

void HelpFile(const vb::String& sHelpFile) {
    corvane::Procedure proc(msModule, "HelpFile");
    proc.Run([&] { HelpFileSlot() = sHelpFile; });
}

bool HelpExists() {
    // Errors suspended: any failure means there is no help to offer.
    try {
        // Reads the slot directly rather than through HelpFile, so no error block can report a
        // failure here.
        return MXFile::FileExists(HelpFileSlot());
    } catch (...) {
        return false;
    }
}

void ShowHelpTOC(std::int32_t ContextId) {
    corvane::Procedure proc(msModule, "ShowHelpTOC");
    proc.Run([&] {
        // Two requests: the first opens the topic of the context number, the second shows the
        // contents pane beside it.
        help::HtmlHelp(ghWndOwner, HelpFileSlot(), help::HH_HELP_CONTEXT, ContextId);
        help::HtmlHelp(ghWndOwner, HelpFileSlot(), help::HH_DISPLAY_TOC, 0);
    });
}

void ShowHelpIndex() {
    corvane::Procedure proc(msModule, "ShowHelpIndex");
    proc.Run([&] { help::HtmlHelp(ghWndOwner, HelpFileSlot(), help::HH_DISPLAY_INDEX, 0); });
}

void ShowHelpSearch() {
    corvane::Procedure proc(msModule, "ShowHelpSearch");
    proc.Run([&] { help::HtmlHelp(ghWndOwner, HelpFileSlot(), help::HH_DISPLAY_SEARCH, 0); });
}

} // namespace MXHTMLHelp
