#include "runtime/ErrorWindows.h"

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

CustomDialogSettings& ThreadCustomDialogSettings() {
    thread_local CustomDialogSettings settings;
    return settings;
}

} // namespace corvane
