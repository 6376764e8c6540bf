#pragma once
// The services every test uses: message boxes answered from a script, a
// clock that only moves when the test says so, sleeps that return at once,
// and timers that fire as the test lets time pass. Constructing one
// installs it for the whole process; destroying it restores what was there.

#include "platform/vb/Services.h"

#include <deque>
#include <memory>
#include <vector>

namespace testing_support {

class ScriptedServices : public vb::Services {
public:
    struct Box {
        vb::String prompt;
        int style = 0;
        vb::String title;
    };

    ScriptedServices();
    ~ScriptedServices() override;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // Message boxes take the queued answers in order; with none left a box
    // is answered with its default button.
    void answer(vb::MsgBoxResult result) { answers_.push_back(result); }
    const std::vector<Box>& boxes() const { return boxes_; }
    size_t unusedAnswers() const { return answers_.size(); }

    // The clock starts at 2026-12-14 09:48:00.
    void setNow(const vb::DateParts& parts);
    // Time passes while the event loop runs: every running timer fires each
    // time its interval elapses, in the order of their due times.
    void advance(int milliseconds);
    // The durations asked of sleep(), in order. Sleeping moves the clock
    // but fires no timer: the thread is blocked.
    const std::vector<int>& sleeps() const { return sleeps_; }
    // The timers alive now, in the order they were created.
    std::vector<vb::Timer*> timers() const;

    vb::MsgBoxResult messageBox(const vb::String& prompt, int style,
                                const vb::String& title) override;
    void sleep(int milliseconds) override;
    vb::Date now() override;
    std::unique_ptr<vb::Timer> createTimer() override;

    struct Clock; // shared with the timers, which may outlive this object

private:
    std::shared_ptr<Clock> clock_;
    std::deque<vb::MsgBoxResult> answers_;
    std::vector<Box> boxes_;
    std::vector<int> sleeps_;
    vb::Services* previous_ = nullptr;
};

} // namespace testing_support
