/*
 * Maps each Help menu command to one help-system or shell call; the contexts and the show mode are
 * named constants.
 */
#include "addin/MHelpMenu.h"

#include "addin/FAbout.h"
#include "platform/forms/ShellExecute.h"
#include "util/Addresses.h"
#include "util/ui/MXHTMLHelp.h"

namespace MHelpMenu {
namespace {

constexpr std::int32_t kContents = 0;
// Help context of the technical support topic, passed to ShowHelpTOC.
constexpr std::int32_t kTechnicalSupport = 1800;
// Show mode passed to ShellExecute for a normal window.
constexpr std::int32_t kShowNormal = 1;

} // namespace

bool HelpItemsEnabled() {
    return MXHTMLHelp::HelpExists();
}

void ShowContents() {
    MXHTMLHelp::ShowHelpTOC(kContents);
}

void ShowIndex() {
    MXHTMLHelp::ShowHelpIndex();
}

void ShowSearch() {
    MXHTMLHelp::ShowHelpSearch();
}

void ShowSupport() {
    MXHTMLHelp::ShowHelpTOC(kTechnicalSupport);
}

void OpenWebSite(QWidget* owner) {
    forms::ShellExecute(owner, "Open", addresses::kWebAddress, "", "", kShowNormal);
}

void ShowAbout() {
    FAbout::Display();
}

} // namespace MHelpMenu
