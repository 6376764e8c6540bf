#pragma once
// The add-in's error client: the shared client of every program, except
// that ending the application ends the add-in's work while the development
// environment runs on.

#include "addin/kit/ErrorClient.h"

class CErrorClient final : public clientkit::ErrorClient {
public:
    // Clears gbErrorHandlingReady, silences the handler, hides every window
    // of the add-in at once (the main window stays loaded, its modal display
    // ends; the others are destroyed once the stack has unwound, so none
    // goes under its own handler) and removes the connected add-in object's
    // menu item and toolbar. Every failing step is skipped.
    void EndApplication() override;
};
