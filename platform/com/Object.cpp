/*
 * Implements Object's dispatch calls. Each call raises 91 on a Nothing reference, resolves the
 * member name to a dispatch identifier, then invokes it and passes the status through Check. Let
 * and Set wrap their single value as a one-element argument span.
 */
#include "platform/com/Object.h"

namespace com {

namespace {

void RequireObject(const Object& o) {
    if (o.IsNothing()) vb::Raise(91);
}

} // namespace

DISPID Object::IdOf(std::string_view member) const {
    RequireObject(*this);
    DISPID id = DISPID_UNKNOWN;
    Check(get()->GetIDsOfNames(member, &id));
    return id;
}

Variant Object::Invoke(DISPID id, InvokeFlags flags, std::span<const Variant> args) const {
    RequireObject(*this);
    Variant result;
    Check(get()->Invoke(id, flags, args, &result));
    return result;
}

void Object::Let(std::string_view member, Variant value) const {
    Invoke(IdOf(member), DISPATCH_PROPERTYPUT, std::span<const Variant>(&value, 1));
}

void Object::Set(std::string_view member, const Object& value) const {
    // The object goes in as an IDispatch pointer inside a Variant and is put by reference
    // (PROPERTYPUTREF) rather than as a value.
    Variant v{Ptr<IDispatch>(value)};
    Invoke(IdOf(member), DISPATCH_PROPERTYPUTREF, std::span<const Variant>(&v, 1));
}

} // namespace com
