// The event nesting guard and the progress display. Commands call one
// another on the one thread (a toolbar click runs a menu command, a menu
// command reselects a tree node); the guard counts how deep they are nested,
// shows the hourglass while the outermost one runs and puts everything back
// when it ends or fails. The progress display turns status panel 1 into a
// bar while the project model works.

#include "addin/FMain.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"

#include <cmath>

namespace {

const char* const msModule = "FMain";

} // namespace

void FMain::EventPush(std::int32_t lMousePointer) {
    corvane::Procedure proc(msModule, "EventPush");
    proc.Run([&] {
        ++miEventDepth;
        if (miEventDepth == 1)
            forms::SetScreenMousePointer(static_cast<std::int16_t>(lMousePointer));
    });
}

void FMain::EventPop() {
    corvane::Procedure proc(msModule, "EventPop");
    proc.Run([&] {
        if (--miEventDepth < 0) miEventDepth = 0;
        if (miEventDepth == 0) {
            forms::SetScreenMousePointer(forms::vbDefault);
            if (picProgress) picProgress->hide();
        }
    });
}

void FMain::EventFlush() {
    corvane::Procedure proc(msModule, "EventFlush");
    proc.Run([&] {
        miEventDepth = 0;
        forms::SetScreenMousePointer(forms::vbDefault);
        if (picProgress) picProgress->hide();
        // Window-update locks are scoped (forms::DrawingLock): an error has
        // already released every one of them on its way out.
    });
}

bool FMain::CascadedEvent() const {
    return miEventDepth >= 2;
}

void FMain::Handler(const char* sProcedure, const std::function<void()>& body,
                    const std::function<void()>& cleanup, bool bTraced) {
    corvane::Procedure proc(msModule, sProcedure, cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine,
                            msContext.c_str(), bTraced);
    proc.Run(body, cleanup);
}

void FMain::Bracketed(const char* sProcedure, const std::function<void()>& body,
                      const std::function<void()>& onError, bool bTraced) {
    bool bDone = false;
    Handler(
        sProcedure,
        [&] {
            EventPush(11);
            body();
            EventPop();
            bDone = true;
        },
        [&] {
            if (bDone) return;
            if (onError) onError();
            EventFlush();
        },
        bTraced);
}

void FMain::ProgressStart() {
    corvane::Procedure proc(msModule, "ProgressStart");
    proc.Run([&] {
        msSavedPanel1 = vb::ToAnsi(StatusBar1->PanelText(1));
        StatusBar1->SetPanelText(1, {});
        msSavedPanel2 = vb::ToAnsi(StatusBar1->PanelText(2));
        StatusBar1->SetPanelText(2, {});
        forms::Move(picProgress, forms::Left(picProgress), forms::Top(picProgress), 0);
        picProgress->show();
        picProgress->raise();
    });
}

void FMain::Progress(std::int16_t Percent, const vb::String& Caption) {
    corvane::Procedure proc(msModule, "Progress");
    proc.Run([&] {
        if (Percent < 0 || Percent > 100) return;
        // Halves go to the even neighbour, then the remainder is dropped.
        const double dProduct = static_cast<double>(StatusBar1->PanelWidth(1)) * Percent;
        const auto lWidth = static_cast<std::int32_t>(std::nearbyint(dProduct)) / 100;
        forms::Move(picProgress, forms::Left(picProgress), forms::Top(picProgress), lWidth);
        picProgress->repaint();
        StatusBar1->SetPanelText(2, vb::ToQString(Caption));
        StatusBar1->repaint();
    });
}

void FMain::ProgressEnd() {
    corvane::Procedure proc(msModule, "ProgressEnd");
    proc.Run([&] {
        picProgress->hide();
        forms::Move(picProgress, forms::Left(picProgress), forms::Top(picProgress), 0);
        StatusBar1->SetPanelText(1, vb::ToQString(msSavedPanel1));
        StatusBar1->SetPanelText(2, vb::ToQString(msSavedPanel2));
    });
}
