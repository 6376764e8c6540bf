#pragma once
// Late binding: members are found by name (ignoring case) as dispatch
// identifiers and invoked with an argument list of Variants, in the order
// the member declares its parameters.

#include "platform/com/Unknown.h"

#include <span>
#include <string_view>

namespace com {

class Variant;
class InterfaceInfo;

using DISPID = std::int32_t;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;

// How a member is invoked; a late-bound `x = o.Name` asks for method or get.
using InvokeFlags = std::uint16_t;
inline constexpr InvokeFlags DISPATCH_METHOD = 1;
inline constexpr InvokeFlags DISPATCH_PROPERTYGET = 2;
inline constexpr InvokeFlags DISPATCH_PROPERTYPUT = 4;    // Let
inline constexpr InvokeFlags DISPATCH_PROPERTYPUTREF = 8; // Set

struct IDispatch : IUnknown {
    static constexpr IID iid = Guid("{00020400-0000-0000-C000-000000000046}");

    // The description of this interface, valid while the object lives; null
    // when the object has none.
    virtual HRESULT GetTypeInfo(const InterfaceInfo** info) = 0;
    // DISP_E_UNKNOWNNAME when no member has the name.
    virtual HRESULT GetIDsOfNames(std::string_view name, DISPID* id) = 0;
    // A property's new value is the last argument of a Let or Set. By-reference
    // arguments are Variants that refer to the caller's Variant (Variant::Ref);
    // `result` may be null when the caller does not want it.
    virtual HRESULT Invoke(DISPID id, InvokeFlags flags, std::span<const Variant> args,
                           Variant* result) = 0;

protected:
    ~IDispatch() = default;
};

} // namespace com
