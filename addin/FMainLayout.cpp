// The main window's geometry, in twips: the placement made when it loads,
// the rules that follow every resize and every splitter move, the errors
// pane, the tab pages and the path in the status bar.

#include "addin/FMain.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "controls/Scroller.h"
#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXString.h"
#include "util/ui/CXSplit.h"
#include "util/ui/MXForm.h"
#include "util/ui/WidgetSurface.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {

const char* const msModule = "FMain";

constexpr std::int32_t kStatusHeight = 315;
constexpr std::int32_t kPaneTop = 690;
// System colours of the errors pane's title bar.
constexpr int kActiveTitle = 2;
constexpr int kInactiveTitle = 3;
constexpr int kActiveTitleText = 9;
constexpr int kInactiveTitleText = 19;

// Only the one palette role changes; SetBack paints a visible background only because
// CreateErrorsPane already turned on background filling for lblErrors[0].
void SetBack(QWidget* w, int sysColor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, forms::SysColor(sysColor));
    w->setPalette(p);
}

void SetFore(QWidget* w, int sysColor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, forms::SysColor(sysColor));
    w->setPalette(p);
}

// SetHeight and SetWidth keep the other three values of the control's geometry.
void SetHeight(QWidget* w, std::int32_t height) {
    forms::Move(w, forms::Left(w), forms::Top(w), forms::Width(w), height);
}

void SetWidth(QWidget* w, std::int32_t width) {
    forms::Move(w, forms::Left(w), forms::Top(w), width, forms::Height(w));
}

std::int32_t Max0(std::int32_t value) {
    return MXForm::MaskNegative(value, 0);
}

} // namespace

std::int32_t FMain::InnerWidth() const {
    return forms::Width(picClient);
}

std::int32_t FMain::InnerHeight() const {
    return forms::Height(picClient);
}

// Order matters. The client area is fitted first so the default bars stand at thirds of it,
// RestorePosition then runs on the window and each bar, and the client is fitted again for the
// window's size after that. With an inner area 9000 by 6000, picSplit1 goes to 3000, picSplit2 to
// 6000 and picSplit3 to 4000.
void FMain::InitialLayout() {
    for (Caption* page : {lblProperties, lblCode, lblResults})
        page->Border(false);
    MXForm::FitToScreen(form_);
    FitClient();
    forms::Move(picSplit1, InnerWidth() / 3, forms::Top(picSplit1));
    forms::Move(picSplit2, (InnerWidth() / 3) * 2, forms::Top(picSplit2));
    forms::Move(picSplit3, forms::Left(picSplit3), (InnerHeight() / 3) * 2);
    MXForm::RestorePosition(form_, mhKey, true);
    MXForm::RestorePosition(picSplit1, mhKeySplit1, true);
    MXForm::RestorePosition(picSplit2, mhKeySplit2, true);
    MXForm::RestorePosition(picSplit3, mhKeySplit3, true);
    FitClient();

    // Tops are fixed whatever was restored: captions at 390, bars at 375, the right pane at 360,
    // and the tree and lists at kPaneTop.
    forms::Move(lblTree, 0, 390);
    forms::Move(lblList, forms::Left(lblList), 390);
    forms::Move(picContainer, forms::Left(picContainer), 360);
    forms::Move(picSplit1, forms::Left(picSplit1), 375);
    forms::Move(picSplit2, forms::Left(picSplit2), 375);
    forms::Move(tvwProjects, 0, kPaneTop);
    for (QWidget* list : {static_cast<QWidget*>(lvwMods), static_cast<QWidget*>(lvwProcs),
                          static_cast<QWidget*>(lblListViewSurrogate)})
        forms::Move(list, forms::Left(list), kPaneTop);
    forms::Move(lblErrors[0], 0, 0);
    forms::Move(lblErrors[1], 30, 30);
    forms::Move(cmdHideErrors, forms::Width(fraErrors) - 210, 30);
    forms::Move(srlErrors, 0, 270);
    // Widths follow the bars before Form_Resize sets the heights from them.
    FitPanesToBars();
    Form_Resize();

    oSplit1 = std::make_unique<CXSplit>();
    oSplit2 = std::make_unique<CXSplit>();
    oSplit3 = std::make_unique<CXSplit>();
    // The list group belongs to both upright splitters: it is the B side of oSplit1 and the A side
    // of oSplit2, so moving either bar resizes it. oSplit3 splits the lists above from the errors
    // frame below.
    QWidget* const listGroup[] = {lblList,   lvwProcs, lvwMods, lblListViewSurrogate,
                                  picSplit3, fraErrors};
    for (QWidget* w : {static_cast<QWidget*>(lblTree), static_cast<QWidget*>(tvwProjects)})
        oSplit1->AddASide(w);
    for (QWidget* w : listGroup) {
        oSplit1->AddBSide(w);
        oSplit2->AddASide(w);
    }
    oSplit2->AddBSide(picContainer);
    for (QWidget* w : {static_cast<QWidget*>(lvwProcs), static_cast<QWidget*>(lvwMods),
                       static_cast<QWidget*>(lblListViewSurrogate)})
        oSplit3->AddASide(w);
    oSplit3->AddBSide(fraErrors);
    oSplit1->AfterSplit.Connect([this] { oSplit1_AfterSplit(); });
    oSplit2->AfterSplit.Connect([this] { oSplit2_AfterSplit(); });
    oSplit3->AfterSplit.Connect([this] { oSplit3_AfterSplit(); });
    const std::pair<CXSplit*, forms::PictureBox*> splits[] = {
        {oSplit1.get(), picSplit1}, {oSplit2.get(), picSplit2}, {oSplit3.get(), picSplit3}};
    for (const auto& [split, bar] : splits) {
        split->Margin(600);
        split->MarginSnap(false);
        split->RealTime(false);
        split->Split(bar, bar == picSplit3 ? 1 : 0);
    }
    // The errors pane starts hidden, after the splitters are built, and the lists take the tree's
    // full height.
    HideErrors();
}

// The panes start where the bars stand, so that each splitter finds its two
// sides on either side of its bar: the list group between the two upright
// bars, the right pane after the second, the errors pane below the level one.
void FMain::FitPanesToBars() {
    // With picSplit1 at 3000 and 45 wide and picSplit2 at 6045, the list group starts at 3045 and
    // is 3000 wide, and the right pane starts at 6090.
    const std::int32_t lListLeft = forms::Left(picSplit1) + forms::Width(picSplit1);
    const std::int32_t lListWidth = Max0(forms::Left(picSplit2) - lListLeft);
    for (QWidget* w : {static_cast<QWidget*>(lblTree), static_cast<QWidget*>(tvwProjects)})
        SetWidth(w, forms::Left(picSplit1));
    for (QWidget* w : {static_cast<QWidget*>(lblList), static_cast<QWidget*>(lvwProcs),
                       static_cast<QWidget*>(lvwMods), static_cast<QWidget*>(lblListViewSurrogate),
                       static_cast<QWidget*>(picSplit3), static_cast<QWidget*>(fraErrors)})
        forms::Move(w, lListLeft, forms::Top(w), lListWidth);
    // The frame sits right below the level bar: with the bar at 4000 and 45 high, its top is 4045.
    forms::Move(fraErrors, lListLeft, forms::Top(picSplit3) + forms::Height(picSplit3));
    forms::Move(picContainer, forms::Left(picSplit2) + forms::Width(picSplit2),
                forms::Top(picContainer));
}

// The menu bar, the client area and the status bar follow the window.
void FMain::FitClient() {
    // The menu bar is measured in pixels. The client area below it never goes below 0 high, and
    // the status bar, placed in twips, sits along the client's bottom edge.
    const int menuHeight = mnuBar->sizeHint().height();
    mnuBar->setGeometry(0, 0, form_->width(), menuHeight);
    picClient->setGeometry(0, menuHeight, form_->width(),
                           std::max(0, form_->height() - menuHeight));
    forms::Move(StatusBar1, 0, InnerHeight() - kStatusHeight, InnerWidth(), kStatusHeight);
}

void FMain::Form_Resize() {
    // The resize can come before the controls exist. FitClient runs even when the window is
    // minimized; every other rule is skipped then.
    if (!form_ || !picClient) return;
    FitClient();
    if (form_->isMinimized()) return;
    Handler("Form_Resize", [&] {
        const std::int32_t lInnerWidth = InnerWidth();
        const std::int32_t lInnerHeight = InnerHeight();
        const std::int32_t lStatus = forms::Height(StatusBar1);
        forms::Move(picProgress, 0, lInnerHeight - lStatus + 45);
        linToolbarTop[0]->SetPoints(0, 0, lInnerWidth, 0);
        linToolbarTop[1]->SetPoints(0, 15, lInnerWidth, 15);
        SetWidth(picContainer, Max0(lInnerWidth - forms::Left(picContainer)));
        // Panel 2 takes whatever panel 1 leaves of the status bar, and the path is then trimmed
        // again to the new width.
        StatusBar1->SetPanelWidth(
            2, MXForm::MaskNegative(forms::Width(StatusBar1) - StatusBar1->PanelWidth(1), 2000));
        TrimPanel2();
        // Widths change at any size, heights only when the inner area is over 3000. With an inner
        // height of 6000 and a 315 status bar, picSplit2 gets 5265, the tree starting at 690 gets
        // 4995, and picSplit1 gets 5325.
        if (lInnerHeight <= 3000) return;
        SetHeight(picSplit2, Max0(lInnerHeight - 420 - lStatus));
        SetHeight(picContainer, Max0(lInnerHeight - forms::Top(picContainer) - lStatus));
        SetHeight(tvwProjects, Max0(lInnerHeight - forms::Top(tvwProjects) - lStatus));
        SetHeight(picSplit1, forms::Height(tvwProjects) + 330);
        // With the errors pane shown, the lists keep the heights they have.
        if (!mbErrorsVisible) {
            for (QWidget* w : {static_cast<QWidget*>(lvwMods), static_cast<QWidget*>(lvwProcs),
                               static_cast<QWidget*>(lblListViewSurrogate)})
                SetHeight(w, forms::Height(tvwProjects));
        }
        SetHeight(fraErrors, Max0(lInnerHeight - forms::Top(fraErrors) - lStatus));
        oSplit3_AfterSplit();
    });
}

void FMain::picContainer_Resize() {
    Handler("picContainer_Resize", [&] {
        forms::Move(tabView, 0, 0, forms::Width(picContainer), forms::Height(picContainer));
        const std::int32_t lLeft = tabView->ClientLeft();
        const std::int32_t lTop = tabView->ClientTop();
        const std::int32_t lWidth = tabView->ClientWidth();
        const std::int32_t lHeight = tabView->ClientHeight();
        // A page's caption is as high as its text, at least the 225 the
        // design leaves it; the page starts below it, so that a font larger
        // than the design's never covers the caption.
        const std::int32_t lCaption = std::max<std::int32_t>(
            225, forms::TextHeight(lblProperties->font(), QStringLiteral("Ag")) +
                     2 * forms::TwipsPerPixelY());
        // The three captions share one rectangle, and the three pages share another below it;
        // tabView_Click decides which pair shows, and raise keeps them above the tab strip. With a
        // text 240 high and 15 twips a pixel, lCaption is 270 and the pages start 300 below the
        // client top.
        for (QWidget* w : {static_cast<QWidget*>(lblProperties), static_cast<QWidget*>(lblCode),
                           static_cast<QWidget*>(lblResults)}) {
            forms::Move(w, lLeft, lTop + 30, lWidth, lCaption);
            w->raise();
        }
        for (QWidget* w : {static_cast<QWidget*>(prlProperties), static_cast<QWidget*>(txtCode),
                           static_cast<QWidget*>(srlResults)}) {
            forms::Move(w, lLeft, lTop + 30 + lCaption, lWidth, Max0(lHeight - 30 - lCaption));
            w->raise();
        }
    });
}

void FMain::oSplit1_AfterSplit() {
    corvane::Procedure proc(msModule, "oSplit1_AfterSplit");
    // An oSplit1 move resizes the list group, fraErrors included, so the errors pane's contents
    // refit just as after an oSplit2 move.
    proc.Run([&] { oSplit2_AfterSplit(); });
}

void FMain::oSplit2_AfterSplit() {
    corvane::Procedure proc(msModule, "oSplit2_AfterSplit");
    proc.Run([&] {
        // The title strip and the log take the frame's width, and the close button stays 255 from
        // its right edge.
        const std::int32_t w = forms::Width(fraErrors);
        SetWidth(lblErrors[0], w);
        forms::Move(cmdHideErrors, w - 255, forms::Top(cmdHideErrors));
        SetWidth(srlErrors, w);
    });
}

void FMain::oSplit3_AfterSplit() {
    Handler("oSplit3_AfterSplit",
            [&] { SetHeight(srlErrors, Max0(forms::Height(fraErrors) - 270)); });
}

void FMain::HideErrors() {
    corvane::Procedure proc(msModule, "HideErrors");
    proc.Run([&] {
        mbErrorsVisible = false;
        picSplit3->hide();
        fraErrors->hide();
        for (QWidget* w : {static_cast<QWidget*>(lvwMods), static_cast<QWidget*>(lvwProcs),
                           static_cast<QWidget*>(lblListViewSurrogate)})
            SetHeight(w, forms::Height(tvwProjects));
    });
}

void FMain::ShowErrors() {
    corvane::Procedure proc(msModule, "ShowErrors");
    proc.Run([&] {
        mbErrorsVisible = true;
        // The level bar is pulled up to 645 above the status bar when it stands lower, unless that
        // would leave no more than 600 between the tree's top and the bar. With the status bar at
        // 5685 the limit is 5040, so a bar at 5300 moves there when the tree starts at 690.
        const std::int32_t lLimit = forms::Top(StatusBar1) - 645;
        if (forms::Top(picSplit3) > lLimit && forms::Top(tvwProjects) + 600 < lLimit)
            forms::Move(picSplit3, forms::Left(picSplit3), lLimit);
        // The frame's height is recomputed from the top the first DoSplit leaves it at, down to
        // the status bar, and DoSplit runs again with that height.
        oSplit3->DoSplit();
        SetHeight(fraErrors,
                  Max0(InnerHeight() - forms::Top(fraErrors) - forms::Height(StatusBar1)));
        oSplit3->DoSplit();
        picSplit3->show();
        fraErrors->show();
        // The pane is shown before the focus moves, since a hidden widget does not take it.
        srlErrors->setFocus();
    });
}

void FMain::cmdHideErrors_Click() {
    Handler("cmdHideErrors_Click", [&] { HideErrors(); });
}

void FMain::mnuViewErrors_Click() {
    Handler("mnuViewErrors_Click", [&] {
        if (mbErrorsVisible)
            HideErrors();
        else
            ShowErrors();
    });
}

void FMain::lblErrors_MouseDown() {
    // A click on the title strip gives the log the focus, which the focus handlers below show in
    // the title's colours.
    Handler("lblErrors_MouseDown", [&] { srlErrors->setFocus(); });
}

void FMain::srlErrors_GotFocus() {
    Handler("srlErrors_GotFocus", [&] {
        SetBack(lblErrors[0], kActiveTitle);
        SetFore(lblErrors[1], kActiveTitleText);
    });
}

void FMain::srlErrors_LostFocus() {
    Handler("srlErrors_LostFocus", [&] {
        SetBack(lblErrors[0], kInactiveTitle);
        SetFore(lblErrors[1], kInactiveTitleText);
    });
}

void FMain::tabView_Click() {
    Handler("tabView_Click", [&] {
        for (QWidget* w : {static_cast<QWidget*>(lblProperties), static_cast<QWidget*>(lblCode),
                           static_cast<QWidget*>(lblResults), static_cast<QWidget*>(prlProperties),
                           static_cast<QWidget*>(txtCode), static_cast<QWidget*>(srlResults)})
            w->hide();
        // A key other than these three leaves every page hidden.
        const QString sKey = tabView->SelectedKey();
        if (sKey == QLatin1String("Properties")) {
            prlProperties->show();
            lblProperties->show();
        } else if (sKey == QLatin1String("Code")) {
            txtCode->show();
            lblCode->show();
        } else if (sKey == QLatin1String("Results")) {
            srlResults->show();
            lblResults->show();
        }
    });
}

void FMain::ShowPanel2Path(const vb::String& sPath) {
    // The tag keeps the full path and the panel text only its trimmed form, so TrimPanel2 can
    // refit it from the full path after each resize.
    StatusBar1->SetPanelTag(2, vb::ToQString(sPath));
    TrimPanel2();
}

void FMain::TrimPanel2() {
    WidgetSurface surface(form_);
    const vb::String sPath = vb::ToAnsi(StatusBar1->PanelTag(2));
    // 360 twips of the panel are left clear: a 2000-wide panel fits the path into 1640.
    StatusBar1->SetPanelText(2, vb::ToQString(MXString::TrimPathToFit(
                                    sPath, surface, StatusBar1->PanelWidth(2) - 360, false)));
}
