/*
 * Builds the mock help-desk form in code: two frames of labelled fields placed in twips, plus two
 * buttons that only hide the form. Display makes the form a local object and shows it modally, so
 * the form and everything typed into it are destroyed when ShowModal returns.
 */
#include "demo/FCustom.h"

#include "demo/Controls.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The four edit fields are elements 0 to 3 of one control array named Text1.
QString Text1(int index) {
    return forms::ArrayName(QStringLiteral("Text1"), index);
}

} // namespace

void FCustom::Display() {
    // Puts the pointer back to default first, because a caller may still be showing the hourglass.
    forms::SetScreenMousePointer(forms::vbDefault);
    FCustom form;
    form.ShowModal();
}

FCustom::FCustom() : forms::Form(QStringLiteral("FCustom")) {
    setWindowTitle(QStringLiteral("XYZ Corporation Help Desk System"));
    SetClientSize(5535, 4905);

    QGroupBox* application =
        demo::Group(this, "Frame1", "Application Details", 120, 120, 5295, 1200);
    demo::Label(application, "Label1", "Name", 120, 330, 1095);
    // Child positions are relative to the frame, not to the form.
    demo::Place(new QLineEdit(application), Text1(0), 1320, 300, 3855, 315);
    demo::Label(application, "Label2", "Version", 120, 750, 1095);
    demo::Place(new QLineEdit(application), Text1(1), 1320, 720, 3855, 315);

    QGroupBox* problem = demo::Group(this, "Frame2", "Problem Details", 120, 1440, 5295, 2820);
    demo::Label(problem, "Label3", "Title", 120, 330, 1095);
    demo::Place(new QLineEdit(problem), Text1(2), 1320, 300, 3855, 315);
    demo::Label(problem, "Label4", "Severity", 120, 750, 1095);
    demo::Place(new QComboBox(problem), "Combo1", 1320, 720, 2055, 315);
    demo::Label(problem, "Label5", "Description", 120, 1170, 1095);
    demo::Place(new QPlainTextEdit(problem), Text1(3), 1320, 1140, 3855, 1560);

    QPushButton* cmdOK = demo::Button(this, "cmdOK", "Submit", 3000, 4380, 1095);
    QPushButton* cmdCancel = demo::Button(this, "cmdCancel", "Cancel", 4320, 4380, 1095);
    cmdOK->setDefault(true);
    // Submit keeps nothing; like Cancel, it only hides the form, which ends the modal loop.
    connect(cmdOK, &QPushButton::clicked, this, &FCustom::hide);
    connect(cmdCancel, &QPushButton::clicked, this, &FCustom::hide);
}
