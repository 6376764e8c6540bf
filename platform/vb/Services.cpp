/*
 * Holds the services pointer that the program and its libraries share, and falls back to a
 * function-local QtServices when none is installed. It also turns a message box style into its
 * buttons and its default button. Timer state changes are forwarded to the implementation's
 * restart.
 */
#include "platform/vb/Services.h"

#include "platform/vb/App.h"
#include "platform/vb/ProcessSlot.h"
#include "platform/vb/QtServices.h"

CORVANE_PROCESS_SLOT vb::Services* corvane_services;
vb::Services* corvane_services = nullptr;

namespace vb {

std::vector<MsgBoxResult> MsgBoxButtons(int style) {
    // The low three bits choose the buttons; 0, 6 and 7 all show OK alone.
    switch (style & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

MsgBoxResult MsgBoxDefault(int style) {
    const std::vector<MsgBoxResult> buttons = MsgBoxButtons(style);
    // Bits 8 and 9 choose the default button; an index past the buttons, e.g. vbDefaultButton3
    // with vbYesNo, falls back to the first button.
    const size_t index = (style >> 8) & 3;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void Timer::tick() const {
    if (handler_) {
        // A copy: the handler may destroy this timer.
        const std::function<void()> handler = handler_;
        handler();
    }
}

Services& services() {
    if (corvane_services) return *corvane_services;
    static QtServices qt;
    return qt;
}

Services* setServices(Services* s) {
    // The caller gets the previous pointer back, so it can restore it later.
    Services* previous = corvane_services;
    corvane_services = s;
    return previous;
}

MsgBoxResult MsgBox(const String& prompt, int style, const String& title) {
    return services().messageBox(prompt, style, title.empty() ? App().Title : title);
}

} // namespace vb
