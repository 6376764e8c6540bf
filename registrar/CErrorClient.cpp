#include "registrar/CErrorClient.h"

#include "registrar/FRegister.h"

void CErrorClient::EndApplication() {
    // Called from inside a handler's error block, perhaps the dialog's own:
    // the dialog hides now and goes once that handler has returned.
    FRegister::Unload();
}
