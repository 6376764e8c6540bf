// A library that links the VB runtime stand-ins the way every in-process
// server does, for seeing what it shares with the program that loads it.
#include "platform/vb/App.h"
#include "platform/vb/LastError.h"
#include "platform/vb/Services.h"

#define PROBE extern "C" __attribute__((visibility("default")))

PROBE vb::AppObject* probe_app() {
    return &vb::App();
}
PROBE int probe_msgbox(const char* prompt) {
    return vb::MsgBox(prompt, vb::vbYesNo);
}
PROBE std::uint32_t probe_last_error() {
    return vb::LastSystemError();
}
PROBE void probe_set_last_error(std::uint32_t code) {
    vb::SetLastSystemError(code);
}
