/*
 * Builds and runs the Print dialog. Two check boxes choose what to print (Project Summary and
 * Procedure Property Settings), and two radio buttons choose the scope of the settings report
 * (current module or current project). Display fills in the printer name, limits the scopes to
 * what the caller's selection allows, runs the form modally and turns the controls into a Choice.
 * OK is enabled only while a box is checked. Cancel or a close leaves the Choice as it was made.
 */
#include "addin/FPrintOption.h"

#include "addin/MPrintCommands.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Geometry.h"
#include "platform/vb/Ansi.h"
#include "util/ui/MXHTMLHelp.h"
#include "util/ui/Printers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const msModule = "FPrintOption";

// Names and places a widget and returns it, so that it can be made, set up and assigned in one
// expression.
template <class W>
W* Placed(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    forms::Move(widget, left, top, width, height);
    return widget;
}

} // namespace

// Form_Load
FPrintOption::FPrintOption() : AddInDialog(msModule, "Print", 2400, msModule, false) {
    lblPrinter =
        Placed(new QLabel(QStringLiteral("Printer:"), this), "lblPrinter", 60, 120, 4560, 195);
    lblPrinter->setTextFormat(Qt::PlainText);
    Frame1 =
        Placed(new QGroupBox(QStringLiteral("Print What"), this), "Frame1", 120, 480, 3135, 1635);
    chkProjectSummary = new forms::CheckBox(QStringLiteral("Project &Summary"), Frame1,
                                            QStringLiteral("chkProjectSummary"));
    forms::Move(chkProjectSummary, 240, 300, 1755, 195);
    chkProcSettings = new forms::CheckBox(QStringLiteral("Procedure Property &Settings for"),
                                          Frame1, QStringLiteral("chkProcSettings"));
    forms::Move(chkProcSettings, 240, 630, 2775, 315);
    optProcSettingsModule = Placed(new QRadioButton(QStringLiteral("Current &Module"), Frame1),
                                   "optProcSettingsModule", 600, 1020, 1500, 195);
    optProcSettingsProject = Placed(new QRadioButton(QStringLiteral("Current &Project"), Frame1),
                                    "optProcSettingsProject", 600, 1320, 1500, 195);
    // Module is the default scope; Display switches to Project when no component is selected.
    optProcSettingsModule->setChecked(true);

    cmdOK = Button(QStringLiteral("cmdOK"), "OK", 3420, 420, 1200, 345);
    cmdOK->setDefault(true);
    cmdCancel = Button(QStringLiteral("cmdCancel"), "Cancel", 3420, 840, 1200, 345);
    cmdPrintSetup =
        Button(QStringLiteral("cmdPrintSetup"), "Page Set&up...", 3420, 1320, 1200, 345);
    cmdHelp = Button(QStringLiteral("cmdHelp"), "&Help", 3420, 1770, 1200, 345);

    connect(chkProjectSummary, &QCheckBox::toggled, this,
            [this] { Handler("chkProjectSummary_Click", [&] { EnableOK(); }); });
    // Checking Procedure Settings also turns the scope buttons on or off.
    connect(chkProcSettings, &QCheckBox::toggled, this, [this] {
        Handler("chkProcSettings_Click", [&] {
            EnableScopes();
            EnableOK();
        });
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Handler("cmdOK_Click", [&] {
            // mbCancel decides the result. Display sets it true before showing, so only this
            // handler clears it, and any other way of closing counts as a cancel.
            mbCancel = false;
            hide();
        });
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Handler("cmdCancel_Click", [&] {
            mbCancel = true;
            hide();
        });
    });
    connect(cmdPrintSetup, &QPushButton::clicked, this, [this] {
        Handler("cmdPrintSetup_Click", [&] {
            // The hourglass shows only for the time of the page setup call.
            forms::SetScreenMousePointer(forms::vbHourglass);
            MPrintCommands::PageSetup(this);
            forms::SetScreenMousePointer(forms::vbDefault);
        });
    });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { Handler("cmdHelp_Click", [&] { ShowHelp(); }); });

    Handler("Form_Load", [&] {
        SetClientSize(4740, 2235);
        Place();
    });
}

void FPrintOption::EnableOK() {
    cmdOK->setEnabled(chkProjectSummary->isChecked() || chkProcSettings->isChecked());
}

// The module report needs a module: without one selected only the project
// can be chosen.
void FPrintOption::EnableScopes() {
    // With the box checked and no component selected, Module is disabled and Project is enabled;
    // with the box unchecked, both are disabled.
    const bool bOn = chkProcSettings->isChecked();
    optProcSettingsModule->setEnabled(bOn && mbComponentSelected);
    optProcSettingsProject->setEnabled(bOn);
}

FPrintOption::Choice FPrintOption::Display(bool bComponentSelected) {
    Choice choice;
    corvane::Procedure proc(msModule, "Display", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            "", false);
    proc.Run([&] {
        ModalLife<FPrintOption> form(new FPrintOption);
        form->lblPrinter->setText(QStringLiteral("Printer: ") +
                                  vb::ToQString(printing::Printer().DeviceName()));
        form->mbComponentSelected = bComponentSelected;
        if (!bComponentSelected) form->optProcSettingsProject->setChecked(true);
        form->EnableScopes();
        form->mbCancel = true;
        // OK starts disabled; only a toggle of either box turns it on, through EnableOK.
        form->cmdOK->setEnabled(false);
        form->cmdHelp->setEnabled(MXHTMLHelp::HelpExists());
        if (!form.Show() || form->mbCancel) return;
        const bool bProcSettings = form->chkProcSettings->isChecked();
        choice.Summary = form->chkProjectSummary->isChecked();
        // Scopes count only when Procedure Settings is checked; a checked radio button under an
        // unchecked box gives false for both.
        choice.bModule = bProcSettings && form->optProcSettingsModule->isChecked();
        choice.Project = bProcSettings && form->optProcSettingsProject->isChecked();
    });
    return choice;
}
