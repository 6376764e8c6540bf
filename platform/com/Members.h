#pragma once
// Rows of an interface table built from the interface's C++ members:
//
//     com::Method<&IWidget::Add>("Add", "ByVal A, ByVal B").Help("Adds two numbers.")
//     com::Get<&IWidget::get_Name>("Name")
//     com::Let<&IWidget::let_Name>("Name")
//
// Every member returns a status. Its C++ parameters say the types and the
// passing: V for by value (V one of int16_t Integer, int32_t Long, float,
// double, bool Boolean, uint8_t Byte, Currency, Date, vb::String, Variant,
// Array or an enumeration; const V& alike), V* by reference, J* an
// interface by value and J** by reference, vb::ErrObject* VB's error object,
// const std::vector<Variant>& a parameter array. When the C++ member has one
// parameter more than the declaration names, the last one receives the
// result. The declaration names the parameters in VB syntax (see ParseParams);
// ByVal/ByRef may be left out there, the C++ type decides. A Let or Set
// declared without parameters takes one by-value "value".
//
// An enumeration gets its own name in the type information through a
// function found by argument-dependent lookup:
//     constexpr const char* ComEnumName(MyEnum) { return "MyEnum"; }

#include "platform/com/ErrObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Object.h"
#include "platform/com/TypeInfo.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace com {

namespace detail {

template <class T>
inline constexpr bool kValueType =
    std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, Currency> || std::is_same_v<T, Date> ||
    std::is_same_v<T, vb::String> || std::is_same_v<T, Variant> || std::is_same_v<T, Array> ||
    std::is_enum_v<T>;

template <class T>
concept ValueType = kValueType<T>;
template <class T>
concept InterfaceType = std::is_base_of_v<IUnknown, T>;

// The virtual-function slot a member pointer calls through (Itanium C++ ABI:
// a virtual member is stored as 1 + its offset in the table); -1 otherwise.
template <class Pmf> int SlotOf(Pmf pmf) {
    struct Repr {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } repr;
    static_assert(sizeof(Repr) == sizeof(Pmf));
    std::memcpy(&repr, &pmf, sizeof repr);
    return (repr.ptr & 1) ? int((repr.ptr - 1) / sizeof(void*)) : -1;
}

template <ValueType V> TypeDesc TypeOfValue() {
    if constexpr (std::is_same_v<V, std::int16_t>)
        return {VarType::Integer, "Integer"};
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return {VarType::Long, "Long"};
    else if constexpr (std::is_same_v<V, float>)
        return {VarType::Single, "Single"};
    else if constexpr (std::is_same_v<V, double>)
        return {VarType::Double, "Double"};
    else if constexpr (std::is_same_v<V, bool>)
        return {VarType::Boolean, "Boolean"};
    else if constexpr (std::is_same_v<V, std::uint8_t>)
        return {VarType::Byte, "Byte"};
    else if constexpr (std::is_same_v<V, Currency>)
        return {VarType::Currency, "Currency"};
    else if constexpr (std::is_same_v<V, Date>)
        return {VarType::Date, "Date"};
    else if constexpr (std::is_same_v<V, vb::String>)
        return {VarType::String, "String"};
    else if constexpr (std::is_same_v<V, Variant>)
        return {VarType::Variant, "Variant"};
    else if constexpr (std::is_same_v<V, Array>)
        return {VarType::Array, "Array"};
    else if constexpr (requires { ComEnumName(V{}); })
        return {VarType::Long, ComEnumName(V{})};
    else
        return {VarType::Long, "Long"};
}

template <InterfaceType J> TypeDesc TypeOfInterface() {
    if constexpr (requires { J::Info(); })
        return {VarType::Object, J::Info().ClassName()};
    else if constexpr (std::is_same_v<J, IDispatch>)
        return {VarType::Object, "Object"};
    else
        return {VarType::Object, "IUnknown"};
}

template <ValueType V> V FromVariant(const Variant& v) {
    if constexpr (std::is_same_v<V, std::int16_t>)
        return v.ToInteger();
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return v.ToLong();
    else if constexpr (std::is_same_v<V, float>)
        return v.ToSingle();
    else if constexpr (std::is_same_v<V, double>)
        return v.ToDouble();
    else if constexpr (std::is_same_v<V, bool>)
        return v.ToBoolean();
    else if constexpr (std::is_same_v<V, std::uint8_t>)
        return v.ToByte();
    else if constexpr (std::is_same_v<V, Currency>)
        return v.ToCurrency();
    else if constexpr (std::is_same_v<V, Date>)
        return v.ToDate();
    else if constexpr (std::is_same_v<V, vb::String>)
        return v.ToString();
    else if constexpr (std::is_same_v<V, Variant>)
        return v.Value();
    else if constexpr (std::is_same_v<V, Array>)
        return v.ToArray();
    else
        return static_cast<V>(v.ToLong());
}

// The value a left-out optional argument takes: its declared default, else
// the type's zero (a Variant stays Missing).
template <ValueType V> V DefaultOf(const ParamInfo& p) {
    if constexpr (std::is_same_v<V, Variant>)
        return p.defaultValue;
    else if (!p.defaultValue.IsMissing())
        return FromVariant<V>(p.defaultValue);
    else
        return V{};
}

// The argument for parameter k, or null when it was left out; a required
// one raises 449.
inline const Variant* ArgumentAt(std::span<const Variant> args, const MemberInfo& m,
                                 std::size_t k) {
    if (k < args.size() && !args[k].IsMissing()) return &args[k];
    if (!m.params[k].optional && !m.params[k].paramArray) vb::Raise(449);
    return nullptr;
}

// The object of an argument as interface J: Nothing gives null, anything
// that is not an object of that kind raises 13.
template <InterfaceType J> Ptr<J> InterfaceFrom(const Variant* arg) {
    if (!arg) return {};
    const Ptr<IDispatch>* object = Holds<Ptr<IDispatch>>(*arg);
    if (!object) vb::Raise(13);
    if (!*object) return {};
    Ptr<J> p = object->template As<J>();
    if (!p) vb::Raise(13);
    return p;
}

template <InterfaceType J> Variant VariantOfInterface(J* p) {
    if (!p) return Variant::Nothing();
    Ptr<IDispatch> d = Ptr<J>(p).template As<IDispatch>();
    if (!d) vb::Raise(13);
    return d;
}

// --- holders: one per C++ parameter, alive for the duration of the call ---

template <class V> struct ByValue {
    V value;
    ByValue(std::span<const Variant> args, const MemberInfo& m, std::size_t k) {
        const Variant* arg = ArgumentAt(args, m, k);
        value = arg ? FromVariant<V>(*arg) : DefaultOf<V>(m.params[k]);
    }
    const V& get() { return value; }
    void Finish(HRESULT, Variant*) {}
};

template <class V> struct ByReference {
    V value{};
    Variant* target = nullptr; // the caller's Variant when it was passed by reference
    ByReference(std::span<const Variant> args, const MemberInfo& m, std::size_t k) {
        const Variant* arg = ArgumentAt(args, m, k);
        if (arg) target = arg->RefTarget();
        if constexpr (std::is_same_v<V, Variant>) {
            if (!target) value = arg ? arg->Value() : m.params[k].defaultValue;
        } else {
            value = arg ? FromVariant<V>(*arg) : DefaultOf<V>(m.params[k]);
        }
    }
    V* get() {
        if constexpr (std::is_same_v<V, Variant>)
            if (target) return target; // the callee works on the caller's Variant itself
        return &value;
    }
    void Finish(HRESULT, Variant*) {
        if constexpr (!std::is_same_v<V, Variant>)
            if (target) *target = Variant(value);
    }
};

template <class J> struct InterfaceByValue {
    Ptr<J> p;
    InterfaceByValue(std::span<const Variant> args, const MemberInfo& m, std::size_t k)
        : p(InterfaceFrom<J>(ArgumentAt(args, m, k))) {}
    J* get() { return p.get(); }
    void Finish(HRESULT, Variant*) {}
};

template <class J> struct InterfaceByReference {
    J* raw = nullptr; // owned; the callee may replace it, releasing the old one
    Variant* target = nullptr;
    InterfaceByReference() = default;
    InterfaceByReference(std::span<const Variant> args, const MemberInfo& m, std::size_t k) {
        const Variant* arg = ArgumentAt(args, m, k);
        if (arg) target = arg->RefTarget();
        raw = InterfaceFrom<J>(arg).Detach();
    }
    InterfaceByReference(InterfaceByReference&& o) noexcept
        : raw(std::exchange(o.raw, nullptr)), target(o.target) {}
    ~InterfaceByReference() {
        if (raw) raw->Release();
    }
    J** get() { return &raw; }
    void Finish(HRESULT, Variant*) {
        if (target) *target = VariantOfInterface(raw);
    }
};

struct ErrObjectArgument {
    Ptr<IErrObject> object;
    ErrObjectArgument(std::span<const Variant> args, const MemberInfo& m, std::size_t k)
        : object(InterfaceFrom<IErrObject>(ArgumentAt(args, m, k))) {}
    vb::ErrObject* get() {
        if (!object) vb::Raise(91);
        return object->Target();
    }
    void Finish(HRESULT, Variant*) {}
};

struct ParamArrayArgument {
    std::vector<Variant> items;
    ParamArrayArgument(std::span<const Variant> args, const MemberInfo&, std::size_t k) {
        if (k < args.size()) items.assign(args.begin() + k, args.end());
    }
    const std::vector<Variant>& get() { return items; }
    void Finish(HRESULT, Variant*) {}
};

template <class V> struct Result {
    V value{};
    Result(std::span<const Variant>, const MemberInfo&, std::size_t) {}
    V* get() { return &value; }
    void Finish(HRESULT hr, Variant* result) {
        if (SUCCEEDED(hr) && result) *result = Variant(std::move(value));
    }
};

template <class J> struct InterfaceResult : InterfaceByReference<J> {
    InterfaceResult(std::span<const Variant>, const MemberInfo&, std::size_t) {}
    InterfaceResult(InterfaceResult&&) noexcept = default;
    void Finish(HRESULT hr, Variant* result) {
        if (SUCCEEDED(hr) && result) *result = VariantOfInterface(this->raw);
    }
};

// What each C++ parameter type means.
template <class A> struct Param; // a type the object model cannot pass

template <ValueType V> struct Param<V> {
    static constexpr Passing passing = Passing::ByVal;
    using Holder = ByValue<V>;
    static TypeDesc Type() { return TypeOfValue<V>(); }
};
template <ValueType V> struct Param<const V&> : Param<V> {};
template <ValueType V> struct Param<V*> {
    static constexpr Passing passing = Passing::ByRef;
    using Holder = ByReference<V>;
    using ResultHolder = Result<V>;
    static TypeDesc Type() { return TypeOfValue<V>(); }
};
template <InterfaceType J> struct Param<J*> {
    static constexpr Passing passing = Passing::ByVal;
    using Holder = InterfaceByValue<J>;
    static TypeDesc Type() { return TypeOfInterface<J>(); }
};
template <InterfaceType J> struct Param<J**> {
    static constexpr Passing passing = Passing::ByRef;
    using Holder = InterfaceByReference<J>;
    using ResultHolder = InterfaceResult<J>;
    static TypeDesc Type() { return TypeOfInterface<J>(); }
};
template <> struct Param<vb::ErrObject*> {
    static constexpr Passing passing = Passing::ByRef;
    using Holder = ErrObjectArgument;
    static TypeDesc Type() { return {VarType::Object, "ErrObject"}; }
};
template <> struct Param<const std::vector<Variant>&> {
    static constexpr Passing passing = Passing::ByRef;
    static constexpr bool paramArray = true;
    using Holder = ParamArrayArgument;
    static TypeDesc Type() {
        return {VarType(unsigned(VarType::Array) | unsigned(VarType::Variant)), "Variant()"};
    }
};

template <class A>
concept ResultParam = requires {
    typename Param<A>::ResultHolder;
};

template <class A, bool IsResult> struct HolderOf { using type = typename Param<A>::Holder; };
template <class A> struct HolderOf<A, true> { using type = typename Param<A>::ResultHolder; };

template <class Pmf> struct Signature;

template <class I, class... A> struct Signature<HRESULT (I::*)(A...)> {
    using Interface = I;
    static constexpr std::size_t arity = sizeof...(A);
    using Last = std::tuple_element_t<arity, std::tuple<void, A...>>; // void without parameters

    template <auto Pmf, bool HasResult, std::size_t... K>
    static HRESULT Call(I* self, [[maybe_unused]] const MemberInfo& m,
                        [[maybe_unused]] std::span<const Variant> args,
                        [[maybe_unused]] Variant* result, std::index_sequence<K...>) {
        std::tuple<typename HolderOf<A, HasResult && K + 1 == arity>::type...> holders{
            typename HolderOf < A, HasResult && K + 1 == arity > ::type(args, m, K)...};
        HRESULT hr = (self->*Pmf)(std::get<K>(holders).get()...);
        (std::get<K>(holders).Finish(hr, result), ...);
        return hr;
    }

    static std::vector<ParamInfo> CppParams() {
        std::vector<ParamInfo> list;
        (list.push_back(ParamInfo{{}, Param<A>::Type(), Param<A>::passing, false,
                                  requires { Param<A>::paramArray;
    }}),
         ...);
return list;
} // namespace detail
}; // namespace com

template <auto Pmf, bool HasResult>
HRESULT InvokeMember(void* self, const MemberInfo& m, std::span<const Variant> args,
                     Variant* result) {
    using S = Signature<decltype(Pmf)>;
    return Guard([&] {
        return S::template Call<Pmf, HasResult>(static_cast<typename S::Interface*>(self), m, args,
                                                result, std::make_index_sequence<S::arity>{});
    });
}

// Joins the written declaration with what the C++ member says; what does
// not fit goes into the row's problems.
void MergeParams(MemberInfo& m, std::string_view declaration, std::vector<ParamInfo> cpp);

template <auto Pmf>
MemberInfo Row(MemberKind kind, std::string name, std::string_view declaration) {
    using S = Signature<decltype(Pmf)>;
    MemberInfo m;
    m.name = std::move(name);
    m.kind = kind;
    m.slot = SlotOf(Pmf);
    MergeParams(m, declaration, S::CppParams());
    if constexpr (S::arity > 0 && ResultParam<typename S::Last>)
        m.invoke = m.result ? &InvokeMember<Pmf, true> : &InvokeMember<Pmf, false>;
    else
        m.invoke = &InvokeMember<Pmf, false>;
    return m;
}

} // namespace detail

template <auto Pmf> MemberInfo Method(std::string name, std::string_view declaration = {}) {
    return detail::Row<Pmf>(MemberKind::Method, std::move(name), declaration);
}
template <auto Pmf> MemberInfo Get(std::string name, std::string_view declaration = {}) {
    return detail::Row<Pmf>(MemberKind::Get, std::move(name), declaration);
}
template <auto Pmf> MemberInfo Let(std::string name, std::string_view declaration = {}) {
    return detail::Row<Pmf>(MemberKind::Let, std::move(name), declaration);
}
template <auto Pmf> MemberInfo Set(std::string name, std::string_view declaration = {}) {
    return detail::Row<Pmf>(MemberKind::Set, std::move(name), declaration);
}

} // namespace com
