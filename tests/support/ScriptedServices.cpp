/*
 * Stands in for the platform services with a clock held as whole milliseconds in a Clock shared by
 * the services and every timer they create. Timers enrol in the clock's list when made and leave
 * it when destroyed. advance() walks that list, moving the clock to each due time and firing the
 * timer, while sleep() only moves the clock. Construction installs the object through
 * vb::setServices and keeps what it replaced, so these objects must go in the reverse order of
 * their creation.
 */
#include "support/ScriptedServices.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {
// Dates count days as a double, so the clock converts them to milliseconds and back.
constexpr double kMsPerDay = 86400000.0;
}

class ScriptedTimer;

struct ScriptedServices::Clock {
    long long nowMs = 0; // local wall time, milliseconds since day 0
    std::vector<ScriptedTimer*> timers;
};

class ScriptedTimer : public vb::Timer {
public:
    explicit ScriptedTimer(std::shared_ptr<ScriptedServices::Clock> clock)
        : clock_(std::move(clock)) {
        clock_->timers.push_back(this);
    }
    ~ScriptedTimer() override { std::erase(clock_->timers, this); }

    long long due() const { return due_; }
    // Moves on to the next period, then runs the handler (which may
    // destroy this timer).
    void fire() {
        // The next due time is set before the handler runs, so a restart() inside the handler
        // replaces it.
        due_ += interval();
        tick();
    }

private:
    // Starting or restarting counts one full interval from the present clock.
    void restart() override { due_ = clock_->nowMs + interval(); }

    std::shared_ptr<ScriptedServices::Clock> clock_;
    long long due_ = 0;
};

ScriptedServices::ScriptedServices() : clock_(std::make_shared<Clock>()) {
    setNow({2026, 12, 14, 9, 48, 0});
    previous_ = vb::setServices(this);
}

ScriptedServices::~ScriptedServices() {
    vb::setServices(previous_);
}

void ScriptedServices::setNow(const vb::DateParts& parts) {
    // Example: a date value of 0.5 days becomes 43200000 milliseconds.
    clock_->nowMs = std::llround(vb::MakeDate(parts).value * kMsPerDay);
}

void ScriptedServices::advance(int milliseconds) {
    // A negative duration counts as zero.
    const long long end = clock_->nowMs + std::max(milliseconds, 0);
    // Each round looks again for the earliest due running timer up to end, since a handler may
    // create, stop or destroy timers; equal due times go to the one created first. Example: a
    // timer of interval 300 started at 0 and advance(1000) fires at 300, 600 and 900, then the
    // clock stops at 1000.
    for (;;) {
        ScriptedTimer* next = nullptr;
        for (ScriptedTimer* t : clock_->timers)
            if (t->running() && t->due() <= end && (!next || t->due() < next->due())) next = t;
        if (!next) break;
        clock_->nowMs = next->due();
        next->fire();
    }
    clock_->nowMs = end;
}

std::vector<vb::Timer*> ScriptedServices::timers() const {
    return {clock_->timers.begin(), clock_->timers.end()};
}

vb::MsgBoxResult ScriptedServices::messageBox(const vb::String& prompt, int style,
                                              const vb::String& title) {
    boxes_.push_back({prompt, style, title});
    // The box is recorded before it is answered, so boxes() lists it even when no answer was
    // queued.
    if (answers_.empty()) return vb::MsgBoxDefault(style);
    const vb::MsgBoxResult result = answers_.front();
    answers_.pop_front();
    return result;
}

void ScriptedServices::sleep(int milliseconds) {
    sleeps_.push_back(milliseconds);
    clock_->nowMs += std::max(milliseconds, 0);
}

vb::Date ScriptedServices::now() {
    return vb::Date{clock_->nowMs / kMsPerDay};
}

std::unique_ptr<vb::Timer> ScriptedServices::createTimer() {
    return std::make_unique<ScriptedTimer>(clock_);
}

} // namespace testing_support
