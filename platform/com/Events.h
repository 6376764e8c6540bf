#pragma once
// Events: a class exposes one outgoing interface (a table of events, see
// com::Event); clients connect sinks, dispatch objects that receive each
// event by its dispatch identifier. By-reference event arguments are
// Variant::Ref, so sinks can answer through them.
//
// Server:  class Widget : public com::Implements<Widget, IWidget, com::Events<DWidgetEvents>>
//          ... RaiseEvent(1, text, com::Variant::Ref(&response));
// Client:  com::EventSink sink;
//          sink.On("Changed", [&](com::EventArgs args) { ... });
//          sink.Connect(widget);

#include "platform/com/Implements.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace com {

struct IConnectionPoint : IUnknown {
    static constexpr IID iid = Guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");

    // The outgoing interface: the events' names, identifiers and parameters.
    virtual HRESULT GetConnectionInterface(const InterfaceInfo** events) = 0;
    virtual HRESULT Advise(IDispatch* sink, std::uint32_t* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that is not connected.
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

// The sinks connected to one object.
class SinkList {
public:
    HRESULT Advise(IDispatch* sink, std::uint32_t* cookie);
    HRESULT Unadvise(std::uint32_t cookie);
    bool empty() const { return sinks_.empty(); }
    // Calls every sink in the order they connected, also when one fails; the
    // answer is the first failure, with its error information.
    HRESULT Raise(DISPID id, std::span<const Variant> args);

private:
    std::vector<std::pair<std::uint32_t, Ptr<IDispatch>>> sinks_;
    std::uint32_t nextCookie_ = 1;
};

// The outgoing interface E (a type with a static Info() and no members of
// its own) of an Implements class.
template <class E> class Events : public IConnectionPoint {
public:
    HRESULT GetConnectionInterface(const InterfaceInfo** events) override {
        if (!events) return E_POINTER;
        *events = &E::Info();
        return S_OK;
    }
    HRESULT Advise(IDispatch* sink, std::uint32_t* cookie) override {
        return sinks_.Advise(sink, cookie);
    }
    HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.Unadvise(cookie); }

protected:
    bool HasSinks() const { return !sinks_.empty(); }
    template <class... A> HRESULT RaiseEvent(DISPID id, A&&... args) {
        std::array<Variant, sizeof...(A)> list{Variant(std::forward<A>(args))...};
        return sinks_.Raise(id, list);
    }

private:
    SinkList sinks_;
};

using EventArgs = std::span<const Variant>;

// A client's connection to the events of one object, with a handler per
// event name. Disconnects when destroyed.
class EventSink {
public:
    using Handler = std::function<void(EventArgs args)>;

    EventSink();
    ~EventSink();
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    // Handlers are bound to the event identifiers when connecting; events
    // without a handler are ignored. A handler may raise vb::Error, which
    // the source receives as a failed event.
    EventSink& On(std::string event, Handler handler);

    // Raises 459 for an object without events and 438 for a handler that
    // names no event of it; an earlier connection is dropped first.
    template <class I> void Connect(const Ptr<I>& source) {
        ConnectTo(source.template As<IConnectionPoint>());
    }
    void Disconnect();
    bool Connected() const { return source_ != nullptr; }

private:
    class Receiver;
    void ConnectTo(Ptr<IConnectionPoint> source);

    std::vector<std::pair<std::string, Handler>> handlers_;
    Ptr<Receiver> receiver_;
    Ptr<IConnectionPoint> source_;
    std::uint32_t cookie_ = 0;
};

} // namespace com
