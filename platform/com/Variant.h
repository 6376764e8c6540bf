#pragma once
// VB's Variant: one value of any of the types the language passes around,
// with VB's conversions between them. A Variant may also refer to another
// Variant; that is how by-reference arguments travel through late binding.

#include "platform/com/Dispatch.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace com {

class Array;
class Object;

// VB's VarType values; an array is Array plus its element type.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 0x2000,
};

// A fixed-point amount: the value times 10,000.
struct Currency {
    std::int64_t scaled = 0;
    friend bool operator==(Currency, Currency) = default;
};

// Days since 30 December 1899; the fraction is the time of day.
using Date = vb::Date;

// An error value (VB's CVErr); the omitted optional argument is one.
struct ErrorValue {
    HRESULT scode = 0;
    friend bool operator==(ErrorValue, ErrorValue) = default;
};

class Variant {
public:
    Variant() = default;
    Variant(std::int16_t v) : v_(v) {}
    Variant(std::int32_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(Currency v) : v_(v) {}
    Variant(Date v) : v_(v) {}
    Variant(vb::String v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(vb::String(v)) {}
    Variant(bool v) : v_(Bool{v}) {}
    Variant(std::uint8_t v) : v_(v) {}
    Variant(ErrorValue v) : v_(v) {}
    Variant(Ptr<IDispatch> object) : v_(std::move(object)) {}
    Variant(Array array);
    template <class E>
    requires std::is_enum_v<E> Variant(E v) : Variant(static_cast<std::int32_t>(v)) {}

    static Variant Null() { return Variant(NullValue{}); }
    // The value of an optional argument the caller left out.
    static Variant Missing() { return ErrorValue{DISP_E_PARAMNOTFOUND}; }
    static Variant Nothing() { return Ptr<IDispatch>(); }
    // Refers to `target`: the callee reads and writes the caller's Variant.
    static Variant Ref(Variant* target) {
        return Variant(target->IsByRef() ? target->RefTarget() : target);
    }

    // VB's VarType of the value (looking through a reference).
    VarType Type() const;
    bool IsByRef() const { return std::holds_alternative<Variant*>(v_); }
    Variant* RefTarget() const { return IsByRef() ? std::get<Variant*>(v_) : nullptr; }
    // The value itself, looking through a reference.
    const Variant& Value() const { return IsByRef() ? *std::get<Variant*>(v_) : *this; }

    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsMissing() const;
    bool IsObject() const { return Type() == VarType::Object; }
    bool IsArray() const { return (static_cast<unsigned>(Type()) & 0x2000u) != 0; }

    // VB's conversions (CInt, CLng, ...). They raise 13 (type mismatch), 6
    // (overflow), 94 (Null) or 91 (Nothing) as VB does; an object gives the
    // value of its default member.
    std::int16_t ToInteger() const;
    std::int32_t ToLong() const;
    float ToSingle() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    Date ToDate() const;
    vb::String ToString() const;
    bool ToBoolean() const;
    std::uint8_t ToByte() const;
    Object ToObject() const;
    // The array held (13 when it is no array).
    const Array& ToArray() const;
    Array& ToArray();

    // The value converted to a type named by its VarType (13 for Variant
    // arrays and other types without a conversion).
    Variant ConvertedTo(VarType type) const;

    // Same type and same value (objects: same object).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct NullValue {
        friend bool operator==(NullValue, NullValue) = default;
    };
    struct Bool {
        bool value;
        friend bool operator==(Bool, Bool) = default;
    };
    // Arrays are copied as values, like VB's.
    struct ArrayBox {
        std::unique_ptr<Array> array;
        ArrayBox(Array a);
        ArrayBox(const ArrayBox& o);
        ArrayBox(ArrayBox&&) noexcept = default;
        ArrayBox& operator=(const ArrayBox& o);
        ArrayBox& operator=(ArrayBox&&) noexcept = default;
        ~ArrayBox();
        friend bool operator==(const ArrayBox& a, const ArrayBox& b) { return Same(a, b); }
        static bool Same(const ArrayBox& a, const ArrayBox& b);
    };
    explicit Variant(NullValue v) : v_(v) {}
    explicit Variant(Variant* target) : v_(target) {}

    friend class Array;
    friend vb::String TypeName(const Variant& v);
    template <class T> friend const T* Holds(const Variant& v);

    std::variant<std::monostate, NullValue, std::int16_t, std::int32_t, float, double, Currency,
                 Date, vb::String, Ptr<IDispatch>, ErrorValue, Bool, std::uint8_t, ArrayBox,
                 Variant*>
        v_;
};

// The value held when it is exactly of type T (through a reference), else
// null. T is one of the C++ types the constructors take (bool for Boolean).
template <class T> const T* Holds(const Variant& v) {
    const auto& s = v.Value().v_;
    if constexpr (std::is_same_v<T, bool>) {
        auto* b = std::get_if<Variant::Bool>(&s);
        return b ? &b->value : nullptr;
    } else {
        return std::get_if<T>(&s);
    }
}

// VB's TypeName: "Integer", "String", "Byte()", "Nothing", "Empty", or the
// class of an object.
vb::String TypeName(const Variant& v);

// A one-dimensional VB array with its lower bound. Elements of a typed array
// (Long(), String(), Byte(), ...) are kept converted to the element type;
// a Variant() holds anything.
class Array {
public:
    explicit Array(VarType element = VarType::Variant, std::int32_t lowerBound = 0,
                   std::size_t count = 0);
    static Array Of(VarType element, std::initializer_list<Variant> items,
                    std::int32_t lowerBound = 0);
    // Byte(): each byte of the text in order.
    static Array FromBytes(std::string_view bytes);

    VarType ElementType() const { return element_; }
    std::int32_t LBound() const { return lower_; }
    std::int32_t UBound() const { return lower_ + static_cast<std::int32_t>(items_.size()) - 1; }
    std::size_t size() const { return items_.size(); }

    // Raise 9 (subscript out of range) outside the bounds.
    const Variant& operator[](std::int32_t index) const;
    void Set(std::int32_t index, const Variant& value);
    void Append(const Variant& value);
    // The elements of a Byte() as one text.
    vb::String Bytes() const;

    friend bool operator==(const Array&, const Array&) = default;

private:
    std::size_t Offset(std::int32_t index) const;

    VarType element_;
    std::int32_t lower_;
    std::vector<Variant> items_;
};

} // namespace com
