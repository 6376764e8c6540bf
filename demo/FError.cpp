#include "demo/FError.h"

#include "demo/Controls.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"

#include <QPlainTextEdit>
#include <QPushButton>

FError::FError() : forms::Form(QStringLiteral("FError")) {
    setWindowTitle(QStringLiteral("Replacement Error Dialogue"));
    SetClientSize(6855, 2340);

    txtError = demo::Place(new QPlainTextEdit(this), "txtError", 120, 120, 3255, 2100);
    cmdRetry = demo::Button(this, "cmdRetry", "Try It Again Please", 3495, 120, 3240);
    cmdCancel =
        demo::Button(this, "cmdCancel", "Skip It, I'll Try Something Else", 3495, 990, 3240);
    cmdAbort = demo::Button(this, "cmdAbort", "I Give Up! Lets Close Down", 3495, 1860, 3240);

    setTabOrder(cmdAbort, cmdCancel);
    setTabOrder(cmdCancel, cmdRetry);
    setTabOrder(cmdRetry, txtError);

    connect(cmdRetry, &QPushButton::clicked, this, [this] { Choose(4); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Choose(2); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { Choose(3); });
}

std::int16_t FError::Display(const vb::String& ErrorText) {
    miResult = 0;
    txtError->setPlainText(vb::ToQString(ErrorText));
    forms::SetScreenMousePointer(forms::vbDefault);
    cmdAbort->setFocus();
    ShowModal();
    return miResult;
}

void FError::Choose(std::int16_t result) {
    miResult = result;
    hide();
}

void FError::reject() {
    Choose(2);
}
