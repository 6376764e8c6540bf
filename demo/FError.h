#pragma once
// The demo's replacement error dialog: it shows the error's text and
// answers as HandleError would, 4 retry, 2 cancel, 3 end the application.
// It stays loaded between errors and is hidden when not in use.

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <cstdint>

class QPlainTextEdit;
class QPushButton;

class FError : public forms::Form {
public:
    FError();

    // Shows the text modally and returns the button pressed. Each call
    // starts without an answer; the close box and Escape answer 2.
    std::int16_t Display(const vb::String& ErrorText);

    void reject() override;

private:
    void Choose(std::int16_t result);

    QPlainTextEdit* txtError;
    QPushButton* cmdRetry;
    QPushButton* cmdCancel;
    QPushButton* cmdAbort;
    std::int16_t miResult = 0;
};
