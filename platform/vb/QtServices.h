#pragma once
// The services of a running program, on Qt Core: a blocking sleep, the
// local clock and QTimer-driven timers. Message boxes need widgets; until
// the program installs services that show them, a box is written to
// stderr and answered with its default button.

#include "platform/vb/Services.h"

namespace vb {

class QtServices : public Services {
public:
    MsgBoxResult messageBox(const String& prompt, int style, const String& title) override;
    void sleep(int milliseconds) override;
    Date now() override;
    std::unique_ptr<Timer> createTimer() override;
};

} // namespace vb
