/*
 * Builds the registration dialog and runs its buttons. Display builds the form and uses two
 * registry probes to pick which method starts checked. It then stores the form in goFRegister and
 * shows it without waiting. Each button's work runs inside Handler's error procedure. OK
 * registers, confirms and calls Unload, which clears goFRegister, hides the form and defers its
 * deletion so a handler of its own can call it.
 */
#include "registrar/FRegister.h"

#include "platform/forms/Geometry.h"
#include "platform/help/ContextHelp.h"
#include "platform/registry/Registry.h"
#include "platform/vb/Services.h"
#include "registrar/MRegister.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXRegistry.h"
#include "util/ui/MXHTMLHelp.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const msModule = "FRegister";
const char* const msContext = "";
// One help context serves both the form and the Help button's table of contents.
constexpr std::int32_t kHelpContext = 8000;

// Keys the environments' installers leave; only their existence counts.
const char* const msVB5Key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VB5";
const char* const msVB6Key = "SOFTWARE\\Microsoft\\Visual Basic\\6.0\\";

// A QPointer becomes null when the form is deleted by any path, so Instance never returns a
// destroyed form.
QPointer<FRegister> goFRegister;

// Names the widget and places it through forms::Move, returning it so creating and storing a
// control is one expression.
template <class W> W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    forms::Move(widget, left, top, width, height);
    return widget;
}

// Each button handler is one procedure with the VB boundary, so no error
// leaves it.
template <class Body> void Handler(const char* procedure, Body&& body) {
    corvane::Procedure proc(msModule, procedure, cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine,
                            msContext, false);
    proc.Run(std::forward<Body>(body));
}

} // namespace

FRegister::FRegister() : forms::Form(QStringLiteral("FRegister")) {
    setWindowTitle(QStringLiteral("Register Corvane Rizovar"));
    SetBorderStyle(vbFixedDialog);
    help::SetHelpContextID(this, kHelpContext);
    SetClientSize(4590, 2235);

    cmdOK = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 480, 1740, 1215, 345);
    cmdCancel =
        Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 1860, 1740, 1215, 345);
    cmdHelp =
        Place(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp", 3240, 1740, 1215, 345);
    optIniFile = Place(
        new QRadioButton(QStringLiteral("Using the VBAddin.INI File (for VB 5.0 and 6.0)"), this),
        "optIniFile", 240, 840, 3615, 255);
    optRegistry =
        Place(new QRadioButton(QStringLiteral("Using the Registry (for VB 6.0 Only)"), this),
              "optRegistry", 240, 1260, 3675, 255);
    Label1 =
        Place(new QLabel(QStringLiteral("How do you want Corvane Rizovar to be Registered as a "
                                        "Visual Basic Add-In?"),
                         this),
              "Label1", 180, 180, 4215, 495);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Enter presses OK; the buttons come first in tab order, then the two options.
    cmdOK->setDefault(true);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);
    setTabOrder(cmdHelp, optIniFile);
    setTabOrder(optIniFile, optRegistry);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Handler("cmdOK_Click", [&] {
            // The INI option registers by RegisterVB5, the other by RegisterVB6. Display checks
            // one of the two, and radio buttons sharing a parent exclude each other.
            const bool bRegistered =
                optIniFile->isChecked() ? MRegister::RegisterVB5() : MRegister::RegisterVB6();
            // A failure has been reported: the dialog stays for another try.
            if (!bRegistered) return;
            vb::MsgBox("Corvane Rizovar Registered as a Visual Basic Add-In",
                       vb::vbInformation | vb::vbOKOnly);
            // Safe inside the form's own handler because Unload only defers the deletion.
            Unload();
        });
    });
    connect(cmdCancel, &QPushButton::clicked, this,
            [] { Handler("cmdCancel_Click", [] { Unload(); }); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { Handler("cmdHelp_Click", [] { MXHTMLHelp::ShowHelpTOC(kHelpContext); }); });
}

void FRegister::reject() {
    // Going through the button's click runs Cancel's own handler, with its error procedure.
    cmdCancel->click();
}

FRegister* FRegister::Instance() {
    return goFRegister.data();
}

void FRegister::Unload() {
    FRegister* form = goFRegister.data();
    if (!form) return;
    // Cleared before hiding, so a second Unload, for example from EndApplication, returns at once,
    // and Instance is null from here on.
    goFRegister = nullptr;
    form->hide();
    // Deleted only once control is back in the event loop, so a handler of this form still running
    // keeps a valid object.
    form->deleteLater();
}

void FRegister::Display() {
    FRegister* form = nullptr;
    bool bShown = false;
    corvane::Procedure proc(msModule, "Display", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            msContext, false);
    proc.Run(
        [&] {
            form = new FRegister;
            // The registry method suits VB 6.0 alone; with VB 5.0, or
            // neither found, the INI method serves both.
            bool bVB6 = false;
            // VB 5.0's key, when present, selects the INI method without probing VB 6.0. VB 6.0
            // alone selects the registry; neither key also selects INI.
            if (!MXRegistry::RegKeyExists(win::HKEY_LOCAL_MACHINE, msVB5Key))
                bVB6 = MXRegistry::RegKeyExists(win::HKEY_LOCAL_MACHINE, msVB6Key);
            form->optIniFile->setChecked(!bVB6);
            form->optRegistry->setChecked(bVB6);
            // Stored before showing, so Instance and Unload find the form during its showing.
            goFRegister = form;
            form->ShowModeless();
            bShown = true;
        },
        // A form that was never shown has no handler running: it goes now,
        // so no hidden window keeps the program alive.
        [&] {
            // A form never shown is deleted here, and goFRegister, if already set, becomes null
            // with it. A null `form`, from a failed construction, is a harmless delete.
            if (!bShown) delete form;
        });
}
