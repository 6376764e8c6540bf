#pragma once
// While it lives, what the engine reports is kept here instead of reaching
// its handlers: the writer's and the remover's messages about code that is
// only tried, never kept, are not for the Results pane.

#include "platform/vb/Error.h"
#include "util/Event.h"

#include <utility>

class CapturedReports {
public:
    explicit CapturedReports(Event<const vb::String&>& event)
        : mEvent(event), mSaved(std::move(event)) {
        mEvent = Event<const vb::String&>();
        mEvent.Connect([this](const vb::String& s) {
            if (mFirst.empty()) mFirst = s;
        });
    }
    ~CapturedReports() { mEvent = std::move(mSaved); }
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    // The first line reported since the last call, without its indentation.
    vb::String TakeFirst() {
        const std::size_t from = mFirst.find_first_not_of(' ');
        const vb::String sFirst = from == vb::String::npos ? vb::String() : mFirst.substr(from);
        mFirst.clear();
        return sFirst;
    }

private:
    Event<const vb::String&>& mEvent;
    Event<const vb::String&> mSaved;
    vb::String mFirst;
};
