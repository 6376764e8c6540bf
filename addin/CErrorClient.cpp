/*
 * Ends the add-in's work without ending the environment. Error handling is marked not ready first,
 * so the add-in's entry points return at once; every later step runs under Ignoring, so one
 * failure cannot stop the rest.
 */
#include "addin/CErrorClient.h"

#include "addin/Connect.h"
#include "addin/MStartUp.h"
#include "platform/forms/Form.h"
#include "runtime/client/ErrorBlock.h"

namespace {

template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

bool IsMainWindow(const forms::Form* form) {
    return form->objectName() == QLatin1String("FMain");
}

} // namespace

void CErrorClient::EndApplication() {
    MStartUp::gbErrorHandlingReady = false;
    Ignoring([] {
        if (goErrorHandler) goErrorHandler->SetSilent(true);
    });
    for (forms::Form* form : forms::LoadedForms()) {
        if (IsMainWindow(form)) continue;
        Ignoring([form] {
            form->hide();
            form->deleteLater();
        });
    }
    // In this second pass the main window is only hidden, not deleted.
    for (forms::Form* form : forms::LoadedForms()) {
        if (IsMainWindow(form)) Ignoring([form] { form->hide(); });
    }
    Ignoring([] {
        if (MStartUp::goConnect) MStartUp::goConnect->RemoveMenus();
    });
}
