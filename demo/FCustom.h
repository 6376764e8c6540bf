#pragma once
// A mock help-desk form, shown over the runtime library's error dialog by
// its third custom button. It collects nothing: whatever is typed is gone
// when it closes.

#include "platform/forms/Form.h"

class FCustom : public forms::Form {
public:
    // Shows a new form modally; Submit, Cancel, Enter, Escape and the close
    // box all close it.
    static void Display();

    FCustom();
};
