/*
 * Implements the parts of Variant that need a complete Array: the box that gives Variants arrays
 * copied by value, VarType reporting, equality and TypeName, and then the one-dimensional Array
 * itself. Every query first looks through a by-reference Variant with Value(). A typed array keeps
 * each element converted to its element type on Set and Append. A subscript outside the bounds
 * raises VB error 9.
 */
#include "platform/com/Variant.h"

#include "platform/com/TypeInfo.h"

namespace com {

Variant::Variant(Array array) : v_(ArrayBox(std::move(array))) {}

Variant::ArrayBox::ArrayBox(Array a) : array(std::make_unique<Array>(std::move(a))) {}
// Copying deep-copies the array, so two Variants never share one array and writes through one
// never show in the other.
Variant::ArrayBox::ArrayBox(const ArrayBox& o) : array(std::make_unique<Array>(*o.array)) {}
Variant::ArrayBox& Variant::ArrayBox::operator=(const ArrayBox& o) {
    array = std::make_unique<Array>(*o.array);
    return *this;
}
Variant::ArrayBox::~ArrayBox() = default;
bool Variant::ArrayBox::Same(const ArrayBox& a, const ArrayBox& b) {
    return *a.array == *b.array;
}

// An array reports Array ORed with its element type: a Long() gives 0x2000 | 3 = 0x2003.
VarType Variant::Type() const {
    const auto& s = Value().v_;
    if (auto* box = std::get_if<ArrayBox>(&s))
        return VarType(unsigned(VarType::Array) | unsigned(box->array->ElementType()));
    // Byte sits at alternative index 12 but its VarType is 17, so it cannot use the index rule
    // below.
    if (std::holds_alternative<std::uint8_t>(s)) return VarType::Byte;
    return VarType(s.index()); // the alternatives before Byte follow VarType's numbering
}

bool Variant::IsMissing() const {
    auto* e = Holds<ErrorValue>(*this);
    // Only the error value DISP_E_PARAMNOTFOUND, which Variant::Missing creates, counts as
    // missing; other error values do not.
    return e && e->scode == DISP_E_PARAMNOTFOUND;
}

const Array& Variant::ToArray() const {
    if (auto* box = std::get_if<ArrayBox>(&Value().v_)) return *box->array;
    // Any value other than an array is a type mismatch (13).
    vb::Raise(13);
}

Array& Variant::ToArray() {
    // The array belongs to this non-const Variant, so the const lookup's result may be handed out
    // as mutable.
    return const_cast<Array&>(std::as_const(*this).ToArray());
}

bool operator==(const Variant& a, const Variant& b) {
    const auto &x = a.Value().v_, &y = b.Value().v_;
    // Different alternatives are unequal even when conversion would make them equal, so Integer 1
    // and Long 1 differ; arrays compare by contents through ArrayBox.
    if (x.index() != y.index()) return false;
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The indices matched, so y holds a T as well; Date is compared by its value member.
            const T& other = std::get<T>(y);
            if constexpr (std::is_same_v<T, Date>)
                return value.value == other.value;
            else
                return value == other;
        },
        x);
}

namespace {

const char* ScalarTypeName(VarType t) {
    switch (t) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Integer:
        return "Integer";
    case VarType::Long:
        return "Long";
    case VarType::Single:
        return "Single";
    case VarType::Double:
        return "Double";
    case VarType::Currency:
        return "Currency";
    case VarType::Date:
        return "Date";
    case VarType::String:
        return "String";
    case VarType::Object:
        return "Object";
    case VarType::Error:
        return "Error";
    case VarType::Boolean:
        return "Boolean";
    case VarType::Variant:
        return "Variant";
    case VarType::Byte:
        return "Byte";
    default:
        return "Unknown";
    }
}

} // namespace

vb::String TypeName(const Variant& v) {
    VarType t = v.Type();
    // Masking off the Array bit leaves the element type: 0x2003 & 0xFFF = 3 gives "Long()".
    if (v.IsArray()) return vb::String(ScalarTypeName(VarType(unsigned(t) & 0xFFFu))) + "()";
    if (t != VarType::Object) return ScalarTypeName(t);
    // Type Object means the variant holds a Ptr<IDispatch>, so Holds is not null here; a null
    // pointer inside it is Nothing.
    IDispatch* object = Holds<Ptr<IDispatch>>(v)->get();
    if (!object) return "Nothing";
    const InterfaceInfo* info = nullptr;
    // The class name comes from the object's type info when it supplies some; otherwise the
    // generic "Object".
    if (SUCCEEDED(object->GetTypeInfo(&info)) && info) return info->ClassName();
    return "Object";
}

// --- Array ---

namespace {

// The value a new element starts with: Empty for Variant(), Nothing for Object(), an empty string
// for String(); every other element type gets Integer 0 converted to that type.
Variant ZeroOf(VarType element) {
    switch (element) {
    case VarType::Variant:
        return Variant();
    case VarType::Object:
        return Variant::Nothing();
    case VarType::String:
        return vb::String();
    default:
        return Variant(std::int16_t{0}).ConvertedTo(element);
    }
}

} // namespace

// All count elements start as the element type's zero, so Array(VarType::Long, 1, 3) has bounds 1
// to 3, each holding Long 0.
Array::Array(VarType element, std::int32_t lowerBound, std::size_t count)
    : element_(element), lower_(lowerBound), items_(count, ZeroOf(element)) {}

// Each item goes through Append, so it is converted to the element type.
Array Array::Of(VarType element, std::initializer_list<Variant> items, std::int32_t lowerBound) {
    Array a(element, lowerBound);
    for (const auto& item : items)
        a.Append(item);
    return a;
}

// Bytes are stored as uint8_t directly, already of the element type, so they need no conversion.
Array Array::FromBytes(std::string_view bytes) {
    Array a(VarType::Byte);
    a.items_.reserve(bytes.size());
    for (char c : bytes)
        a.items_.emplace_back(static_cast<std::uint8_t>(c));
    return a;
}

std::size_t Array::Offset(std::int32_t index) const {
    // UBound is lower_ + size - 1, so an empty array with lower bound 0 has UBound -1 and every
    // index raises 9.
    if (index < lower_ || index > UBound()) vb::Raise(9);
    // The subtraction is done in 64 bits so it cannot overflow int32.
    return static_cast<std::size_t>(std::int64_t{index} - lower_);
}

const Variant& Array::operator[](std::int32_t index) const {
    return items_[Offset(index)];
}

void Array::Set(std::int32_t index, const Variant& value) {
    std::size_t at = Offset(index);
    // The bounds check raises 9 before any conversion. A Variant() stores the looked-through
    // value, never a reference. A failing conversion raises before the element changes.
    items_[at] = element_ == VarType::Variant ? value.Value() : value.ConvertedTo(element_);
}

void Array::Append(const Variant& value) {
    items_.push_back(element_ == VarType::Variant ? value.Value() : value.ConvertedTo(element_));
}

vb::String Array::Bytes() const {
    // Only a Byte() becomes text; every element holds a uint8_t because the array keeps its
    // elements converted.
    if (element_ != VarType::Byte) vb::Raise(13);
    vb::String text;
    text.reserve(items_.size());
    for (const auto& item : items_)
        text.push_back(static_cast<char>(*Holds<std::uint8_t>(item)));
    return text;
}

} // namespace com
