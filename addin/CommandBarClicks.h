#pragma once
// The click events of one command-bar control as the add-in receives them:
// connected to the control's events source, each click runs the handler.
// Disconnecting (or ending) stops the clicks; a click already under way
// finishes safely.

#include "platform/com/Unknown.h"
#include "platform/vbide/CommandBars.h"

#include <functional>

class CommandBarClicks {
public:
    explicit CommandBarClicks(std::function<void()> onClick);
    ~CommandBarClicks();
    CommandBarClicks(const CommandBarClicks&) = delete;
    CommandBarClicks& operator=(const CommandBarClicks&) = delete;

    // Drops an earlier source first.
    void Connect(vbide::CommandBarEvents& source);
    void Disconnect();

private:
    class Sink;

    std::function<void()> onClick_;
    com::Ptr<Sink> sink_;
    vbide::CommandBarEvents* source_ = nullptr;
};
