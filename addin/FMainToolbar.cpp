// The main window's own flat toolbar: seven picture buttons that show a
// raised frame under the pointer and a sunken one while pressed, and run the
// command of their menu item when released over themselves; and the rules
// that enable the buttons, the top-level menus and the project tree.

#include "addin/FMain.h"
#include "addin/FMainImages.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TreeView.h"
#include "platform/vbide/VBE.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/MXHTMLHelp.h"
#include "util/ui/Printers.h"

#include <QMap>
#include <QMenu>

namespace {

// Module name under which each Procedure in this file reports errors; FMainTree.cpp uses the same
// name, so both files report as FMain.
const char* const msModule = "FMain";

// System colour indices for forms::SysColor. A raised frame draws its left and top lines in the
// highlight and its right and bottom lines in the shadow, and ButtonDown swaps the two to look
// sunken.
constexpr int kButtonShadow = 16;
constexpr int kButtonHighlight = 20;

// The seven buttons' image keys and tooltips; ButtonClick runs their commands.
const char* const kKeys[] = {"Open", "Print", "Tree", "List", "Wand", "Star", "Help"};
// Same order as kKeys and as the cases of ButtonClick, so index i means the same button in all
// three.
const char* const kToolTips[] = {"Open Template File...",
                                 "Print...",
                                 "Project Folders",
                                 "No Project Folders",
                                 "Copy Suggested Properties...",
                                 "Apply Pending Properties...",
                                 "Help"};

// Built once, on the first call. ButtonEnabled looks up a button's Tag, or the Tag plus X when the
// button is disabled; QMap::value gives a null pixmap for a key that is absent.
QMap<QString, QPixmap>& Images() {
    static QMap<QString, QPixmap> images = FMainImages::Toolbar();
    return images;
}

} // namespace

// Each button gets its size here (285 by 270) but only a placeholder position, which ToolbarLayout
// replaces. The lambdas pass on the index and the mouse button, plus X and Y for moves.
void FMain::CreateToolbar() {
    for (int i = 0; i < 7; ++i) {
        auto* button = new forms::PictureBox(picClient);
        button->setObjectName(forms::ArrayName("picButton", i));
        button->setProperty("Tag", QString::fromLatin1(kKeys[i]));
        button->setToolTip(QString::fromLatin1(kToolTips[i]));
        button->SetBackColor(forms::SysColor(15));
        forms::Move(button, 0, 60, 285, 270);
        const auto index = static_cast<std::int16_t>(i);
        connect(button, &forms::PictureBox::MouseDown, form_,
                [this, index](int b, int, int, int) { picButton_MouseDown(index, b); });
        connect(button, &forms::PictureBox::MouseMove, form_,
                [this, index](int b, int, int x, int y) { picButton_MouseMove(index, b, x, y); });
        connect(button, &forms::PictureBox::MouseUp, form_,
                [this, index](int b, int, int, int) { picButton_MouseUp(index, b); });
        picButton[static_cast<std::size_t>(i)] = button;
    }
    // Only separator pair 0 is made here; ToolbarLayout makes pairs 1 to 3 as it lays them out.
    linSep1[0] = new forms::Line(picClient, forms::ArrayName("linSep1", 0));
    linSep2[0] = new forms::Line(picClient, forms::ArrayName("linSep2", 0));
    linLeft = new forms::Line(picClient, QStringLiteral("linLeft"));
    linTop = new forms::Line(picClient, QStringLiteral("linTop"));
    linRight = new forms::Line(picClient, QStringLiteral("linRight"));
    linBottom = new forms::Line(picClient, QStringLiteral("linBottom"));
    for (forms::Line* line : {linLeft, linTop})
        line->SetBorderColor(forms::SysColor(kButtonHighlight));
    for (forms::Line* line : {linRight, linBottom})
        line->SetBorderColor(forms::SysColor(kButtonShadow));
    ButtonFrameHide();
    // Two lines, shadow then highlight; only their colours are set here.
    for (int i = 0; i < 2; ++i) {
        linToolbarTop[static_cast<std::size_t>(i)] =
            new forms::Line(picClient, forms::ArrayName("linToolbarTop", i));
        linToolbarTop[static_cast<std::size_t>(i)]->SetBorderColor(
            forms::SysColor(i == 0 ? kButtonShadow : kButtonHighlight));
    }
}

// Trace of x: button 0 sits at 15. A separator adds 360, draws its shadow line at 375 and its
// highlight line at 390, then adds 60, so button 1 sits at 450. Separators follow buttons 0, 1, 3
// and 5, and a plain step of 345 follows buttons 2 and 4. The lefts are 15, 450, 885, 1230, 1665,
// 2010 and 2445, grouping Open | Print | Tree, List | Wand, Star | Help.
void FMain::ToolbarLayout() {
    corvane::Procedure proc(msModule, "ToolbarLayout");
    proc.Run([&] {
        mlButtonTop = 60;
        std::int32_t x = 15;
        std::size_t pair = 0;
        for (std::size_t i = 0; i < 7; ++i) {
            // Kept so that ButtonDown and ButtonUp can shift the button away from this place and
            // back.
            malButtonLeft[i] = x;
            forms::Move(picButton[i], x, mlButtonTop);
            if (i == 0 || i == 1 || i == 3 || i == 5) {
                if (pair > 0) {
                    linSep1[pair] = new forms::Line(picClient, forms::ArrayName("linSep1", pair));
                    linSep2[pair] = new forms::Line(picClient, forms::ArrayName("linSep2", pair));
                }
                x += 360;
                linSep1[pair]->SetBorderColor(forms::SysColor(kButtonShadow));
                linSep1[pair]->SetPoints(x, 45, x, 375);
                x += 15;
                linSep2[pair]->SetBorderColor(forms::SysColor(kButtonHighlight));
                linSep2[pair]->SetPoints(x, 45, x, 375);
                x += 60;
                linSep1[pair]->show();
                linSep2[pair]->show();
                ++pair;
            } else if (i == 2 || i == 4) {
                x += 345;
            }
        }
        // This also loads every button's picture, since ButtonEnabled picks the image.
        for (std::int16_t i = 0; i < 7; ++i)
            ButtonEnabled(i, true);
    });
}

// The picture follows the state: for the button tagged Print, disabled shows image PrintX and
// enabled shows Print.
void FMain::ButtonEnabled(std::int16_t Index, bool bState) {
    corvane::Procedure proc(msModule, "ButtonEnabled");
    proc.Run([&] {
        forms::PictureBox* button = picButton.at(static_cast<std::size_t>(Index));
        button->setEnabled(bState);
        QString sKey = button->property("Tag").toString();
        if (!bState) sKey += 'X';
        button->SetPicture(Images().value(sKey));
    });
}

// Each index from 0 to 6 runs one menu command. Any other index runs nothing, but still passes
// through EventPush and EventPop.
void FMain::ButtonClick(std::int16_t Index) {
    corvane::Procedure proc(msModule, "ButtonClick");
    proc.Run([&] {
        EventPush(11);
        switch (Index) {
        case 0:
            mnuFileOpenTemplate_Click();
            break;
        case 1:
            mnuFilePrint_Click();
            break;
        case 2:
            mnuViewProjectTree_Click();
            break;
        case 3:
            mnuViewProjectList_Click();
            break;
        case 4:
            mnuPropsCopySuggest_Click();
            break;
        case 5:
            mnuToolsApplyPending_Click();
            break;
        case 6:
            mnuHelpTopics_Click();
            break;
        default:
            break;
        }
        EventPop();
    });
}

// Drawn pressed: the frame colours swap, and the button moves 15 right and 15 down from its
// laid-out place. ButtonUp undoes both.
void FMain::ButtonDown(std::int16_t Index) {
    corvane::Procedure proc(msModule, "ButtonDown");
    proc.Run([&] {
        for (forms::Line* line : {linLeft, linTop})
            line->SetBorderColor(forms::SysColor(kButtonShadow));
        for (forms::Line* line : {linRight, linBottom})
            line->SetBorderColor(forms::SysColor(kButtonHighlight));
        const auto i = static_cast<std::size_t>(Index);
        forms::Move(picButton.at(i), malButtonLeft.at(i) + 15, mlButtonTop + 15);
    });
}

void FMain::ButtonUp(std::int16_t Index) {
    corvane::Procedure proc(msModule, "ButtonUp");
    proc.Run([&] {
        for (forms::Line* line : {linLeft, linTop})
            line->SetBorderColor(forms::SysColor(kButtonHighlight));
        for (forms::Line* line : {linRight, linBottom})
            line->SetBorderColor(forms::SysColor(kButtonShadow));
        const auto i = static_cast<std::size_t>(Index);
        forms::Move(picButton.at(i), malButtonLeft.at(i), mlButtonTop);
    });
}

void FMain::ButtonFrameHide() {
    corvane::Procedure proc(msModule, "ButtonFrameHide");
    proc.Run([&] {
        for (forms::Line* line : {linLeft, linTop, linRight, linBottom})
            line->hide();
    });
}

void FMain::picButton_MouseDown(std::int16_t Index, int Button) {
    Handler("picButton_MouseDown", [&] {
        // Only a press with Button value 1 starts tracking. Both flags are set because the press
        // begins over this button.
        if (Button != 1) return;
        mbButtonDown = true;
        mbButtonInside = true;
        ButtonDown(Index);
    });
}

void FMain::picButton_MouseMove(std::int16_t Index, int Button, int X, int Y) {
    Handler("picButton_MouseMove", [&] {
        forms::PictureBox* button = picButton.at(static_cast<std::size_t>(Index));
        const int W = forms::Width(button);
        const int H = forms::Height(button);
        // While a button is pressed, moves report a bit mask, so the test is on bit 1 rather than
        // equality. Leaving the area raises the button and coming back sinks it, each only on the
        // change.
        if (mbButtonDown && (Button & 1) != 0) {
            // The pressed button has moved by 15: shift the pointer back.
            const int d = mbButtonInside ? -15 : 0;
            // With W at 285, a sunk button counts X from -15 to 270 as inside; once it is raised,
            // the range is 0 to 285 again.
            const bool bOutside = X < d || Y < d || X > W + d || Y > H + d;
            if (bOutside && mbButtonInside) {
                mbButtonInside = false;
                ButtonUp(Index);
            } else if (!bOutside && !mbButtonInside) {
                mbButtonInside = true;
                ButtonDown(Index);
            }
            return;
        }
        // With no press under way, the frame shows only while the pointer is over the button.
        if (X < 0 || Y < 0 || X > W || Y > H) {
            ButtonFrameHide();
            return;
        }
        // The frame sits 15 outside the button's left and top and 30 outside its right and bottom
        // (285 + 30 = 315, 270 + 30 = 300), so the button, shifted 15 when pressed, still lies
        // inside it.
        const int L = forms::Left(button);
        const int T = forms::Top(button);
        linLeft->SetPoints(L - 15, T - 15, L - 15, T + 300);
        linRight->SetPoints(L + 315, T - 15, L + 315, T + 300);
        linTop->SetPoints(L - 15, T - 15, L + 315, T - 15);
        linBottom->SetPoints(L - 15, T + 300, L + 330, T + 300);
        // raise keeps the lines drawn above the buttons.
        for (forms::Line* line : {linLeft, linTop, linRight, linBottom}) {
            line->show();
            line->raise();
        }
    });
}

// A click needs the release inside the button. The command runs before ButtonUp, so it runs while
// the button is still drawn sunken. A release outside runs nothing, because MouseMove has already
// raised the button.
void FMain::picButton_MouseUp(std::int16_t Index, int Button) {
    Handler("picButton_MouseUp", [&] {
        if (Button != 1) return;
        mbButtonDown = false;
        if (mbButtonInside) {
            ButtonClick(Index);
            ButtonUp(Index);
        }
    });
}

void FMain::Form_MouseMove() {
    // The pointer on the form itself hides any frame left over from a button.
    Handler("Form_MouseMove", [&] { ButtonFrameHide(); });
}

bool FMain::ProjectsOpen() const {
    // No VB instance counts as no projects.
    return moVBInst && moVBInst->VBProjects().Count() > 0;
}

bool FMain::PrintersExist() {
    return printing::PrinterCount() > 0;
}

// Button 0 (Open) is never changed here, so it keeps the state ToolbarLayout gave it. Tree and
// List are each enabled only in the other mode, and neither is enabled while TreeMode holds some
// other text. The top-level menus need only an open template; the project tree also needs a
// project.
void FMain::ManageControls() {
    corvane::Procedure proc(msModule, "ManageControls");
    proc.Run([&] {
        const bool bOpen = TemplateOpen();
        const bool bProjects = ProjectsOpen();
        ButtonEnabled(1, PrintersExist() && bOpen && bProjects);
        ButtonEnabled(2, bOpen && TreeMode() == "List");
        ButtonEnabled(3, bOpen && TreeMode() == "Tree");
        ButtonEnabled(4, bOpen && bProjects);
        ButtonEnabled(5, bOpen && bProjects);
        ButtonEnabled(6, MXHTMLHelp::HelpExists());
        tvwProjects->setEnabled(bOpen && bProjects);
        for (QMenu* menu : {mnuView, mnuSelect, mnuRules, mnuProps, mnuTools})
            menu->menuAction()->setEnabled(bOpen);
    });
}
