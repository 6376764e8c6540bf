#pragma once
// A reference to an object for late binding, as VB's `Object` type: members
// are called by name or dispatch identifier, and failures are raised as
// vb::Error. A Nothing reference raises 91 when used.

#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"

#include <array>

namespace com {

class Object : public Ptr<IDispatch> {
public:
    Object() = default;
    Object(Ptr<IDispatch> p) : Ptr<IDispatch>(std::move(p)) {}
    explicit Object(IDispatch* p) : Ptr<IDispatch>(p) {}
    // Any interface of an object: its dispatch interface (13 without one).
    template <class I> static Object From(const Ptr<I>& p) {
        if (!p) return Object();
        Ptr<IDispatch> d = p.template As<IDispatch>();
        if (!d) vb::Raise(13);
        return Object(std::move(d));
    }

    bool IsNothing() const { return get() == nullptr; }

    // 438 when the object has no member of that name.
    DISPID IdOf(std::string_view member) const;
    Variant Invoke(DISPID id, InvokeFlags flags, std::span<const Variant> args) const;

    // `o.Member(args)` as VB compiles it: a method or a property get.
    template <class... A> Variant Call(std::string_view member, A&&... args) const {
        std::array<Variant, sizeof...(A)> list{Variant(std::forward<A>(args))...};
        return Invoke(IdOf(member), DISPATCH_METHOD | DISPATCH_PROPERTYGET, list);
    }
    template <class... A> Variant Get(std::string_view member, A&&... args) const {
        std::array<Variant, sizeof...(A)> list{Variant(std::forward<A>(args))...};
        return Invoke(IdOf(member), DISPATCH_PROPERTYGET, list);
    }
    void Let(std::string_view member, Variant value) const;
    void Set(std::string_view member, const Object& value) const;
};

} // namespace com
