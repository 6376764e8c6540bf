#pragma once
// The one seam through which the system reaches the things a test must be
// able to script: message boxes, sleeping, the clock and timers. Code asks
// vb::services() for them; programs get the Qt implementation, tests
// install a scripted one.
//
// The installed services are shared by the program and every library it
// loads (like the platform's own kernel), so a test that scripts a message
// box also scripts the boxes an in-process server shows.

#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <functional>
#include <memory>
#include <vector>

namespace vb {

// Buttons, icons and default button of a message box (the platform's values).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user chose.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The buttons a style shows, in order, and the one Enter would press.
std::vector<MsgBoxResult> MsgBoxButtons(int style);
MsgBoxResult MsgBoxDefault(int style);

// A timer control: while enabled with an interval above 0 it calls its
// handler every `interval` milliseconds on the thread's event loop.
class Timer {
public:
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Enabling, or changing the interval while enabled, starts a new period.
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    bool running() const { return enabled_ && interval_ > 0; }

    // The handler may disable, re-enable or destroy the timer.
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    Timer() = default;
    // Runs the handler; the timer may be gone when this returns.
    void tick() const;
    // Called after every change of interval or enabled state.
    virtual void restart() = 0;

private:
    int interval_ = 0;
    bool enabled_ = false;
    std::function<void()> handler_;
};

class Services {
public:
    virtual ~Services() = default;

    // Shows a modal message box and returns the button chosen. `title` is
    // already filled in (see vb::MsgBox).
    virtual MsgBoxResult messageBox(const String& prompt, int style, const String& title) = 0;
    // Blocks the calling thread; no events run meanwhile.
    virtual void sleep(int milliseconds) = 0;
    // The local date and time.
    virtual Date now() = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The services in use: the ones installed last, else the Qt implementation.
Services& services();
// Installs `s` (nullptr goes back to the Qt implementation) and returns what
// was installed before.
Services* setServices(Services* s);

// The language's MsgBox: an empty title is the application's title.
MsgBoxResult MsgBox(const String& prompt, int style = vbOKOnly, const String& title = {});

// The language's Now.
inline Date Now() {
    return services().now();
}

} // namespace vb
