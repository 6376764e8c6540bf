#include "runtime/ErrorWindows.h"

#include "platform/com/Apartment.h"
#include "runtime/CustomDialogSettings.h"

namespace corvane {

namespace {
IErrorWindowFactory* gFactory = nullptr;
}

IErrorWindowFactory* SetErrorWindowFactory(IErrorWindowFactory* factory) {
    IErrorWindowFactory* previous = gFactory;
    gFactory = factory;
    return previous;
}

IErrorWindowFactory* ErrorWindowFactory() {
    return gFactory;
}

// Per thread, without a thread_local destructor: that would keep a server
// library loaded after its last object is gone.
CustomDialogSettings& ThreadCustomDialogSettings() {
    static com::ApartmentLocal<CustomDialogSettings> settings;
    return *settings;
}

} // namespace corvane
