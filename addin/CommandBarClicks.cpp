#include "addin/CommandBarClicks.h"

#include "platform/com/Implements.h"

// The environment holds the sink while it is connected, and may hold it a
// little longer than its owner; a detached sink ignores clicks.
class CommandBarClicks::Sink final
    : public com::Implements<CommandBarClicks::Sink, vbide::CommandBarEventsSink> {
public:
    explicit Sink(const std::function<void()>* onClick) : onClick_(onClick) {}
    void Detach() { onClick_ = nullptr; }

    void Click(vbide::CommandBarControl&, bool&, bool&) override {
        if (onClick_) (*onClick_)();
    }

private:
    const std::function<void()>* onClick_;
};

CommandBarClicks::CommandBarClicks(std::function<void()> onClick)
    : onClick_(std::move(onClick)), sink_(com::Make<Sink>(&onClick_)) {}

CommandBarClicks::~CommandBarClicks() {
    Disconnect();
    sink_->Detach();
}

void CommandBarClicks::Connect(vbide::CommandBarEvents& source) {
    Disconnect();
    source.Advise(sink_.get());
    source_ = &source;
}

void CommandBarClicks::Disconnect() {
    if (!source_) return;
    vbide::CommandBarEvents* source = source_;
    source_ = nullptr;
    try {
        source->Unadvise(sink_.get());
    } catch (...) {
        // A source that is gone holds no sink.
    }
}
