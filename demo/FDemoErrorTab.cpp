// The Error tab: an error in ordinary code, a failing system call and a
// processor exception, each handled by the procedure's error-handling block
// and, for the first two, inline.

#include "addin/kit/ClientStartUp.h"
#include "demo/Controls.h"
#include "demo/FDemo.h"
#include "platform/exceptions/Exceptions.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TopLevelWindows.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Drive.h"
#include "platform/vb/LastError.h"
#include "platform/vb/Services.h"
#include "platform/vb/Strings.h"
#include "platform/win/System.h"
#include "runtime/client/CaughtError.h"
#include "runtime/client/ErrorBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Err as it stands right after a system call: its last system error.
vb::ErrObject ErrAfterCall() {
    // A fresh Err object whose only filled field is the last system error.
    vb::ErrObject err;
    err.LastDllError = static_cast<std::int32_t>(vb::LastSystemError());
    return err;
}

// The library's checks of the result of a call just made.
void HandleAPIResult(CorvaneAPIReturnType type, std::int32_t result) {
    // The caller's result argument is evaluated before this body runs, so the error read here is
    // the one left by that call.
    vb::ErrObject err = ErrAfterCall();
    goErrorHandler->HandleAPIError(err, type, result);
}

void CacheAPIResult(CorvaneAPIReturnType type, std::int32_t result) {
    vb::ErrObject err = ErrAfterCall();
    // Cached rather than handled; the inline variant then calls CheckLastAPIError and reads the
    // result through APIReturnValue.
    goErrorHandler->CacheAPIError(err, type, result);
}

void BringToFront(win::HWND window) {
    // SetForegroundWindow's result goes to the library to be judged as a boolean.
    HandleAPIResult(cvnAPIBool, win::SetForegroundWindow(window));
}

vb::String TextOf(const QComboBox* list) {
    // Converted to an ANSI string for the VB-style calls and for FindWindowA.
    return vb::ToAnsi(list->currentText());
}

vb::String TextOf(const QLineEdit* box) {
    return vb::ToAnsi(box->text());
}

} // namespace

void FDemo::BuildErrorTab(QWidget* page) {
    QGroupBox* frame1 =
        demo::Group(page, "Frame1", "Error Handling in VB Code", 120, 120, 7200, 1200);
    help::SetHelpContextID(frame1, 9010);
    demo::Label(frame1, "Label5", "Drive Letter", 240, 330, 1320);
    cboDrive = demo::Place(new QComboBox(frame1), "cboDrive", 1560, 300, 855, demo::kRowHeight);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cboDrive->addItem(QString(QLatin1Char(letter)));
    // With nothing selected, both Change Drive buttons stay disabled until Form_Load selects the
    // first letter.
    cboDrive->setCurrentIndex(-1);
    cmdChange = demo::Button(frame1, "cmdChange", "Change Drive", 240, 720, 2055);
    cmdChangeInline = demo::Button(frame1, "cmdChangeInline",
                                   "Change Drive with Inline Error Handling", 2415, 720, 4005);
    help::SetHelpContextID(cmdChangeInline, 9120);
    cmdChange->setEnabled(false);
    cmdChangeInline->setEnabled(false);

    QGroupBox* frame2 =
        demo::Group(page, "Frame2", "Error Handling in Win32 API Call", 120, 1440, 7200, 1200);
    help::SetHelpContextID(frame2, 9130);
    demo::Label(frame2, "Label8", "Window Class", 240, 330, 1320);
    // The preset text is set before textChanged is connected, so txtClass_Change does not run and
    // the Find buttons keep their default enabled state.
    txtClass = demo::TextBox(frame2, QStringLiteral("txtClass"), "Notepad", 1560, 300, 2415);
    cmdFind = demo::Button(frame2, "cmdFind", "Find Window", 240, 720, 2055);
    cmdFindInline = demo::Button(frame2, "cmdFindInline", "Find Window with Inline Error Handling",
                                 2415, 720, 4005);

    QGroupBox* frame7 = demo::Group(page, "Frame7", "Exception Handling", 120, 2760, 7200, 900);
    help::SetHelpContextID(frame7, 9140);
    chkHandleExceptions =
        demo::Check(frame7, "chkHandleExceptions", "Handle Exceptions", 240, 390, 2055);
    // The box is checked before its toggled connection exists, so SetExceptionFilter is not called
    // for this starting state.
    chkHandleExceptions->setChecked(true);
    cmdRaiseException =
        demo::Button(frame7, "cmdRaiseException", "Raise Exception", 2415, 345, 2055);

    // The single index-change signal drives cboDrive_Click, which hands on to cboDrive_Change.
    connect(cboDrive, &QComboBox::currentIndexChanged, this, [this] { cboDrive_Click(); });
    connect(txtClass, &QLineEdit::textChanged, this, [this] { txtClass_Change(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
    connect(cmdChangeInline, &QPushButton::clicked, this, [this] { cmdChangeInline_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdFindInline, &QPushButton::clicked, this, [this] { cmdFindInline_Click(); });
    connect(cmdRaiseException, &QPushButton::clicked, this, [this] { cmdRaiseException_Click(); });
    // Each later toggle switches the library's exception filter on or off.
    connect(chkHandleExceptions, &QCheckBox::toggled, this,
            [](bool set) { clientkit::SetExceptionFilter(set); });
}

// ---- Enabling ---------------------------------------------------------------

void FDemo::cboDrive_Click() {
    cboDrive_Change();
}

void FDemo::cboDrive_Change() {
    // An empty selection, as after setCurrentIndex(-1), disables both buttons; the inline button
    // always copies the plain one's state.
    cmdChange->setEnabled(!cboDrive->currentText().isEmpty());
    cmdChangeInline->setEnabled(cmdChange->isEnabled());
}

void FDemo::txtClass_Change() {
    // A class name of spaces only trims to empty and disables both Find buttons.
    cmdFind->setEnabled(!vb::Trim(TextOf(txtClass)).empty());
    cmdFindInline->setEnabled(cmdFind->isEnabled());
}

// ---- The buttons ------------------------------------------------------------

template <class Demonstration>
void FDemo::Demonstrate(const char* procedure, QPushButton* button, bool hourglass,
                        Demonstration&& demonstration) {
    // A VB-boundary block, so an error from the demonstration stops here and does not leave the
    // slot.
    corvane::Procedure proc = Block(procedure, cvnBoundaryVB);
    // The second lambda runs on every exit, normal or after an error, so the button and the
    // pointer are always restored.
    proc.Run(
        [&] {
            button->setEnabled(false);
            if (hourglass) {
                forms::SetScreenMousePointer(forms::vbHourglass);
                // The half-second pause keeps the hourglass visible before the demonstration
                // starts.
                win::Sleep(500);
            }
            // Run as a unit of this block, so an error that the demonstration lets out is handled
            // here.
            proc.Unit(demonstration);
        },
        [&] {
            button->setEnabled(true);
            if (hourglass) forms::SetScreenMousePointer(forms::vbDefault);
        });
}

// Only the drive change and the exception show the hourglass; the other demonstrations pass false.
void FDemo::cmdChange_Click() {
    Demonstrate("cmdChange_Click", cmdChange, true, [this] { DoSwitchDrive(); });
}

void FDemo::cmdChangeInline_Click() {
    Demonstrate("cmdChangeInline_Click", cmdChangeInline, false, [this] { DoSwitchDriveInline(); });
}

void FDemo::cmdFind_Click() {
    Demonstrate("cmdFind_Click", cmdFind, false, [this] { DoFindWindow(); });
}

void FDemo::cmdFindInline_Click() {
    Demonstrate("cmdFindInline_Click", cmdFindInline, false, [this] { DoFindWindowInline(); });
}

void FDemo::cmdRaiseException_Click() {
    // The question is asked inside the demonstration, so the button is already disabled while it
    // is shown.
    Demonstrate("cmdRaiseException_Click", cmdRaiseException, true, [this] {
        if (!chkHandleExceptions->isChecked()) {
            const vb::MsgBoxResult answer =
                vb::MsgBox("About to Raise an Exception without Exception Handling enabled.\r\n"
                           "This will intentionally crash this Demo and the VB IDE!\r\n\r\n"
                           "Do you want to Continue?",
                           vb::vbQuestion | vb::vbYesNo);
            // Any answer but Yes returns without raising anything; the exit path still re-enables
            // the button.
            if (answer != vb::vbYes) return;
        }
        DoRaiseException();
    });
}

// ---- The demonstrations -----------------------------------------------------

// An error in ordinary code; a retry repeats the whole procedure.
void FDemo::DoSwitchDrive() {
    // No boundary here, so an error this block does not resolve goes on to the click handler's
    // VB-boundary block.
    corvane::Procedure proc = Block("DoSwitchDrive", cvnBoundaryNone, cvnRetryProcedure);
    proc.Run([&] {
        // Block passes msContext to the library, so this context goes with any error raised below.
        msContext = "Changing Drive";
        proc.Unit([&] { vb::ChDrive(TextOf(cboDrive)); });
    });
}

// The same error, expected and handled where it happens.
void FDemo::DoSwitchDriveInline() {
    corvane::Procedure proc = Block("DoSwitchDriveInline", cvnBoundaryNone, cvnRetryProcedure);
    proc.Run([&] {
        msContext = "Trying Something Inline";
        // ChDrive's failure is caught and stored instead of propagating; err stays empty when the
        // change succeeds.
        vb::ErrObject err;
        try {
            vb::ChDrive(TextOf(cboDrive));
        } catch (...) {
            err = corvane::CaughtError();
        }
        // The error is cached first; CheckInlineError(68) then checks it against 68, the one
        // number this procedure handles itself.
        goErrorHandler->CacheInlineError(err);
        proc.Unit([] { goErrorHandler->CheckInlineError(68); });
        // Only a cached 68 produces this message, which names the selected letter.
        if (goErrorHandler->InlineError() == 68)
            vb::MsgBox("Can't Find Drive '" + TextOf(cboDrive) + "'", vb::vbOKOnly);
    });
}

// A system call whose result the library judges.
void FDemo::DoFindWindow() {
    corvane::Procedure proc = Block("DoFindWindow", cvnBoundaryNone);
    proc.Run([&] {
        msContext = "Finding a Window";
        proc.Unit([&] {
            // No window name is passed, so a window of that class matches whatever its title.
            HandleAPIResult(cvnAPIHandle, win::FindWindowA(TextOf(txtClass).c_str(), nullptr));
        });
        // The handle is read back from the library, because HandleAPIResult does not return it.
        const win::HWND window = goErrorHandler->APIReturnValue();
        proc.Unit([window] { BringToFront(window); });
    });
}

// The same call, its expected failure handled where it happens.
void FDemo::DoFindWindowInline() {
    corvane::Procedure proc = Block("DoFindWindowInline", cvnBoundaryNone);
    proc.Run([&] {
        const vb::String windowClass = TextOf(txtClass);
        proc.Unit(
            [&] { CacheAPIResult(cvnAPIHandle, win::FindWindowA(windowClass.c_str(), nullptr)); });
        proc.Unit([] { goErrorHandler->CheckLastAPIError(2); });
        // Found or not is told by the handle; the last system error may be
        // left over from an earlier call.
        const win::HWND window = goErrorHandler->APIReturnValue();
        // A zero handle means no window matched; only a found handle is brought to the front.
        if (window == 0)
            vb::MsgBox("Can't Find Window '" + windowClass + "'", vb::vbOKOnly);
        else
            proc.Unit([window] { BringToFront(window); });
    });
}

// A processor exception, which the exception filter turns into an error.
void FDemo::DoRaiseException() {
    corvane::Procedure proc = Block("DoRaiseException", cvnBoundaryNone);
    proc.Run([&] {
        // The argument lives in this frame so its address stays valid; the argument count is 0, so
        // RaiseException does not read it.
        const win::ULONG_PTR argument = 0;
        proc.Unit([&] { win::RaiseException(win::EXCEPTION_ACCESS_VIOLATION, 0, 0, &argument); });
    });
}
