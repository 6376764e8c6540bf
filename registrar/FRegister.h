#pragma once
// The registration dialog: asks by which method the add-in is to be
// registered, preselects the one that suits the installed development
// environments, registers on OK and confirms. It is the program's only
// window: the program ends once it is unloaded.

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;

class FRegister : public forms::Form {
public:
    // Loads the form, presets the method and shows it without waiting.
    static void Display();

    // The loaded form; null before Display and once it is unloaded.
    static FRegister* Instance();

    // Hides the form at once and destroys it once the event loop runs
    // again, so a handler of its own may call this.
    static void Unload();

    // Escape and the close box: as Cancel.
    void reject() override;

private:
    FRegister();

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QRadioButton* optIniFile = nullptr;
    QRadioButton* optRegistry = nullptr;
    QLabel* Label1 = nullptr;
};
