/*
 * Keeps the sinks connected to one object and calls them in turn (SinkList), and on the client
 * side connects a set of named handlers to an object's events (EventSink). On connecting,
 * EventSink looks up each handler's event name in the source's outgoing interface, binds the
 * handlers to dispatch identifiers in a new Receiver, and advises that Receiver to the source.
 * Disconnect, also run by the destructor and before every new connection, unadvises the stored
 * cookie and drops the Receiver.
 */
#include "platform/com/Events.h"

#include <algorithm>

namespace com {

HRESULT SinkList::Advise(IDispatch* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = nextCookie_++;
    sinks_.emplace_back(*cookie, Ptr<IDispatch>(sink));
    return S_OK;
}

HRESULT SinkList::Unadvise(std::uint32_t cookie) {
    auto it = std::find_if(sinks_.begin(), sinks_.end(),
                           [&](const auto& s) { return s.first == cookie; });
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    sinks_.erase(it);
    return S_OK;
}

HRESULT SinkList::Raise(DISPID id, std::span<const Variant> args) {
    // A sink may disconnect (itself or others) while it handles the event.
    auto sinks = sinks_;
    HRESULT first = S_OK;
    std::optional<vb::ErrObject> firstInfo;
    for (auto& [cookie, sink] : sinks) {
        HRESULT hr = sink->Invoke(id, DISPATCH_METHOD, args, nullptr);
        if (FAILED(hr) && SUCCEEDED(first)) {
            first = hr;
            // Taking the information now keeps a later sink's failure from replacing it in the
            // slot.
            firstInfo = TakeErrorInfo(hr);
        }
    }
    // Later sinks may have left their own information in the slot; storing the first failure's
    // again makes it answer for `first`.
    if (firstInfo) SetErrorInfo(first, *firstInfo);
    return first;
}

// The dispatch object the source calls.
class EventSink::Receiver : public Implements<Receiver, IDispatch> {
public:
    std::vector<std::pair<DISPID, Handler>> handlers;

    HRESULT GetTypeInfo(const InterfaceInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::string_view, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeFlags, std::span<const Variant> args, Variant*) override {
        return Guard([&] {
            // Every handler bound to the identifier runs in order; one that raises stops the rest,
            // and Guard turns the error into the failed status.
            for (auto& [handled, handler] : handlers)
                if (handled == id) handler(args);
        });
    }
};

EventSink::EventSink() = default;
EventSink::~EventSink() {
    Disconnect();
}

EventSink& EventSink::On(std::string event, Handler handler) {
    handlers_.emplace_back(std::move(event), std::move(handler));
    return *this;
}

void EventSink::ConnectTo(Ptr<IConnectionPoint> source) {
    Disconnect();
    if (!source) vb::Raise(459, {}, "Object or class does not support the set of events");
    const InterfaceInfo* events = nullptr;
    Check(source->GetConnectionInterface(&events));
    auto receiver = Make<Receiver>();
    for (auto& [name, handler] : handlers_) {
        DISPID id = DISPID_UNKNOWN;
        Check(events->IdOfName(name, &id));
        receiver->handlers.emplace_back(id, handler);
    }
    std::uint32_t cookie = 0;
    Check(source->Advise(receiver.get(), &cookie));
    // Stored only after Advise succeeded, so a raise above leaves the sink disconnected.
    receiver_ = std::move(receiver);
    source_ = std::move(source);
    cookie_ = cookie;
}

void EventSink::Disconnect() {
    if (source_) source_->Unadvise(cookie_);
    source_.reset();
    receiver_.reset();
    cookie_ = 0;
}

} // namespace com
