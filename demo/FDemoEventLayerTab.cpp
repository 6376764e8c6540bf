// The Event Layer tab: two cascades of three click handlers, each starting
// the next. Every handler is an event with the VB boundary, where a
// collapse of the call stack stops, so an error in an inner event does not
// reach the outer ones by itself. The first cascade repairs the state of
// the whole cascade where the error happens; the second counts its nested
// events and makes every outer one leave as well.

#include "demo/Controls.h"
#include "demo/FDemo.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Services.h"
#include "platform/win/System.h"
#include "runtime/client/ErrorBlock.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

void FDemo::BuildEventLayerTab(QWidget* page) {
    QGroupBox* frame6 = demo::Group(page, "Frame6", "Call Types", 120, 120, 7200, 780);
    optExplicit = demo::Place(new QRadioButton(QStringLiteral("Explicit"), frame6), "optExplicit",
                              240, 360, 1695, demo::kRowHeight);
    optCascade = demo::Place(new QRadioButton(QStringLiteral("Cascaded"), frame6), "optCascade",
                             2055, 360, 1695, demo::kRowHeight);
    optCascade->setChecked(true);

    QGroupBox* frame5 =
        demo::Group(page, "Frame5", "Event Cascade with State Management", 120, 1020, 7200, 900);
    cmdEvent1A = demo::Button(frame5, "cmdEvent1A", "Event1", 240, 360, 1695);
    cmdEvent2A = demo::Button(frame5, "cmdEvent2A", "Event2", 2055, 360, 1695);
    cmdEvent3A = demo::Button(frame5, "cmdEvent3A", "Event3", 3870, 360, 1695);

    QGroupBox* frame3 =
        demo::Group(page, "Frame3", "Event Cascade with Event Stack", 120, 2040, 7200, 900);
    cmdEvent1B = demo::Button(frame3, "cmdEvent1B", "Event1", 240, 360, 1695);
    cmdEvent2B = demo::Button(frame3, "cmdEvent2B", "Event2", 2055, 360, 1695);
    cmdEvent3B = demo::Button(frame3, "cmdEvent3B", "Event3", 3870, 360, 1695);

    for (QWidget* frame : {frame6, frame5, frame3})
        help::SetHelpContextID(frame, 9210);

    connect(cmdEvent1A, &QPushButton::clicked, this, [this] { cmdEvent1A_Click(); });
    connect(cmdEvent2A, &QPushButton::clicked, this, [this] { cmdEvent2A_Click(); });
    connect(cmdEvent3A, &QPushButton::clicked, this, [this] { cmdEvent3A_Click(); });
    connect(cmdEvent1B, &QPushButton::clicked, this, [this] { cmdEvent1B_Click(); });
    connect(cmdEvent2B, &QPushButton::clicked, this, [this] { cmdEvent2B_Click(); });
    connect(cmdEvent3B, &QPushButton::clicked, this, [this] { cmdEvent3B_Click(); });
}

// ---- The event stack --------------------------------------------------------

void FDemo::EventPush() {
    ++miEventDepth;
    forms::SetScreenMousePointer(forms::vbHourglass);
}

void FDemo::EventPop() {
    if (--miEventDepth < 0) miEventDepth = 0;
    if (miEventDepth == 0) {
        forms::SetScreenMousePointer(forms::vbDefault);
        mbEventError = false;
    }
}

// ---- Both cascades ------------------------------------------------------------

// As "Call Types" says now: through the next button's click event, which
// runs to its end before this returns, or as a plain call.
void FDemo::CallNext(QPushButton* next, Handler handler) {
    if (optCascade->isChecked())
        next->click();
    else
        (this->*handler)();
}

// One event of either cascade. The first cascade shows the hourglass while
// its event runs and, on its error exit, puts the whole cascade back; the
// second counts its events on the event stack and, on its error exit,
// marks the error for the outer events after a pause.
template <class Work>
void FDemo::CascadeEvent(const char* procedure, QPushButton* own, bool eventStack, Work&& work) {
    bool ended = false;
    corvane::Procedure proc = Block(procedure, cvnBoundaryVB);
    proc.Run(
        [&] {
            if (eventStack)
                EventPush();
            else
                forms::SetScreenMousePointer(forms::vbHourglass);
            own->setEnabled(false);
            win::Sleep(500);
            work(proc);
            own->setEnabled(true);
            if (eventStack)
                EventPop();
            else
                forms::SetScreenMousePointer(forms::vbDefault);
            ended = true;
        },
        [&] {
            if (ended) return;
            if (!eventStack) {
                ResetEventButtons();
                return;
            }
            win::Sleep(500);
            mbEventError = true;
            EventPop();
            own->setEnabled(true);
        });
}

// Event3 of either cascade: the error, if the user wants one.
void FDemo::Event3(const char* procedure, QPushButton* own, bool eventStack) {
    CascadeEvent(procedure, own, eventStack, [](corvane::Procedure& proc) {
        if (vb::MsgBox("Raise an Error?", vb::vbQuestion | vb::vbYesNo) == vb::vbYes)
            proc.Unit([] { vb::Raise(666); });
    });
}

// ---- The first cascade: state management ------------------------------------

// Event1 and Event2: whichever event fails puts the whole cascade back, so
// the outer events go on as if the inner one had succeeded.
void FDemo::cmdEvent1A_Click() {
    CascadeEvent("cmdEvent1A_Click", cmdEvent1A, false, [this](corvane::Procedure& proc) {
        proc.Unit([this] { CallNext(cmdEvent2A, &FDemo::cmdEvent2A_Click); });
    });
}

void FDemo::cmdEvent2A_Click() {
    CascadeEvent("cmdEvent2A_Click", cmdEvent2A, false, [this](corvane::Procedure& proc) {
        proc.Unit([this] { CallNext(cmdEvent3A, &FDemo::cmdEvent3A_Click); });
    });
}

void FDemo::cmdEvent3A_Click() {
    Event3("cmdEvent3A_Click", cmdEvent3A, false);
}

void FDemo::ResetEventButtons() {
    cmdEvent1A->setEnabled(true);
    cmdEvent2A->setEnabled(true);
    cmdEvent3A->setEnabled(true);
    forms::SetScreenMousePointer(forms::vbDefault);
}

// ---- The second cascade: the event stack ------------------------------------

// Event1 and Event2: an inner event that left through its error exit makes
// this one leave too, by forcing the collapse error here.
void FDemo::StackEvent(const char* procedure, QPushButton* own, QPushButton* next,
                       Handler handler) {
    CascadeEvent(procedure, own, true, [&](corvane::Procedure& proc) {
        proc.Unit([&] { CallNext(next, handler); });
        if (mbEventError) proc.Unit([] { goErrorHandler->ForcePropagateError(); });
    });
}

void FDemo::cmdEvent1B_Click() {
    StackEvent("cmdEvent1B_Click", cmdEvent1B, cmdEvent2B, &FDemo::cmdEvent2B_Click);
}

void FDemo::cmdEvent2B_Click() {
    StackEvent("cmdEvent2B_Click", cmdEvent2B, cmdEvent3B, &FDemo::cmdEvent3B_Click);
}

void FDemo::cmdEvent3B_Click() {
    Event3("cmdEvent3B_Click", cmdEvent3B, true);
}
