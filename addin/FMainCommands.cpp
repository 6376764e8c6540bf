// The File menu's print commands, the Options command and the Help menu.
// The work is done by the commands and dialogs they call (MPrintCommands,
// FOptions, MHelpMenu); here they get the window's lists and model, and the
// panes get the fonts the user chose. None of these handlers writes trace
// lines.

#include "addin/FMain.h"
#include "addin/FOptions.h"
#include "addin/MHelpMenu.h"
#include "addin/MOptions.h"
#include "addin/MPrintCommands.h"
#include "addin/OptionFont.h"
#include "controls/Scroller.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"

#include <QPlainTextEdit>

namespace {

template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

constexpr bool kUntraced = false;

} // namespace

void FMain::mnuFilePrint_Click() {
    Bracketed(
        "mnuFilePrint_Click",
        [&] {
            bool bPrinters = true;
            ModelCall([&](CIDEHandler& model) {
                bPrinters = MPrintCommands::PrintCommand(form_, model, *lvwMods, *lvwProcs,
                                                         mhProject, mhComponent);
            });
            // No printer: the File menu's rules disable the print commands.
            if (!bPrinters && Loaded()) mnuFile_Click();
        },
        {}, kUntraced);
}

void FMain::mnuFilePageSetup_Click() {
    Bracketed(
        "mnuFilePageSetup_Click", [&] { MPrintCommands::PageSetup(form_); }, {}, kUntraced);
}

void FMain::mnuToolsOptions_Click() {
    Handler(
        "mnuToolsOptions_Click",
        [&] {
            if (!FOptions::Display() || !Loaded()) return;
            form_->repaint();
            ApplyFonts();
        },
        [] { forms::SetScreenMousePointer(forms::vbDefault); }, kUntraced);
}

void FMain::ApplyFonts() {
    using namespace MOptions;
    Ignoring([&] {
        txtCode->setFont(
            OptionFont(gsCodeFontFace, glCodeFontSize, gbCodeFontBold, gbCodeFontItalic));
    });
    const auto paneFont = [](Scroller* pane, const vb::String& sFace, std::int32_t lSize,
                             bool bBold, bool bItalic) {
        // The face as the code box gets it: the design face stands for the
        // system's own where it is not installed.
        Ignoring(
            [&] { pane->FontName(vb::ToAnsi(OptionFont(sFace, lSize, bBold, bItalic).family())); });
        Ignoring([&] { pane->FontSize(lSize); });
        Ignoring([&] { pane->FontBold(bBold); });
        Ignoring([&] { pane->FontItalic(bItalic); });
    };
    paneFont(srlResults, gsResultsFontFace, glResultsFontSize, gbResultsFontBold,
             gbResultsFontItalic);
    paneFont(srlErrors, gsErrorFontFace, glErrorFontSize, gbErrorFontBold, gbErrorFontItalic);
}

void FMain::mnuHelpIndex_Click() {
    Handler(
        "mnuHelpIndex_Click", [] { MHelpMenu::ShowIndex(); }, [] {}, kUntraced);
}

void FMain::mnuHelpSearch_Click() {
    Handler(
        "mnuHelpSearch_Click", [] { MHelpMenu::ShowSearch(); }, [] {}, kUntraced);
}

void FMain::mnuHelpSupport_Click() {
    Handler(
        "mnuHelpSupport_Click", [] { MHelpMenu::ShowSupport(); }, [] {}, kUntraced);
}

void FMain::mnuHelpWeb_Click() {
    Handler(
        "mnuHelpWeb_Click", [&] { MHelpMenu::OpenWebSite(form_); }, [] {}, kUntraced);
}

void FMain::mnuHelpAbout_Click() {
    Handler(
        "mnuHelpAbout_Click", [] { MHelpMenu::ShowAbout(); }, [] {}, kUntraced);
}
