// The Advanced tab: an error raised while an object is destroyed during the
// clean-up of another error; the first error still reaches its click
// handler.

#include "demo/CAsyncErrorSource.h"
#include "demo/Controls.h"
#include "demo/FDemo.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Services.h"
#include "platform/win/System.h"
#include "runtime/client/ErrorBlock.h"

#include <QGroupBox>
#include <QPushButton>
#include <memory>

void FDemo::BuildAdvancedTab(QWidget* page) {
    QGroupBox* frame4 =
        demo::Group(page, "Frame4", "Async Class Terminate Errors", 120, 120, 7200, 900);
    cmdAsync =
        demo::Button(frame4, "cmdAsync", "Provoke Async Class_Terminate Error", 240, 360, 3855);
    connect(cmdAsync, &QPushButton::clicked, this, [this] { cmdAsync_Click(); });
}

void FDemo::cmdAsync_Click() {
    bool ended = false;
    corvane::Procedure proc = Block("cmdAsync_Click", cvnBoundaryVB);
    proc.Run(
        [&] {
            cmdAsync->setEnabled(false);
            forms::SetScreenMousePointer(forms::vbHourglass);
            win::Sleep(500);
            proc.Unit([&] { DoProvokeAsync(); });
            cmdAsync->setEnabled(true);
            forms::SetScreenMousePointer(forms::vbDefault);
            ended = true;
        },
        [&] {
            if (ended) return;
            cmdAsync->setEnabled(true);
            forms::SetScreenMousePointer(forms::vbDefault);
            vb::MsgBox("Caught Async Error OK", vb::vbOKOnly);
        });
}

// The object goes on the way out: after the error 68 has been handled, its
// termination raises 911, which is handled before the first error leaves.
void FDemo::DoProvokeAsync() {
    std::unique_ptr<CAsyncErrorSource> source;
    corvane::Procedure proc = Block("DoProvokeAsync", cvnBoundaryNone);
    proc.Run(
        [&] {
            proc.Unit([&] { source = std::make_unique<CAsyncErrorSource>(); });
            proc.Unit([] { vb::Raise(68); });
        },
        [&] { source.reset(); });
}
