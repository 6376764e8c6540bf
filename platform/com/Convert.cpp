// VB's conversions between the Variant types: banker's rounding to integers,
// overflow and type-mismatch errors, and the texts CStr gives.

#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "platform/vb/Number.h"
#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace com {

namespace {

// A number written as VB reads one: blanks around it, an optional sign,
// decimal with an optional exponent, or &H / &O for hexadecimal and octal.
double ParseNumber(std::string_view text) {
    // Blanks are trimmed and the sign is removed first, so the sign applies to hexadecimal and
    // octal values too: "-&H10" gives -16.
    std::string_view s = vb::TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Requiring more than two characters ensures at least one digit follows the prefix; a bare
    // "&H" goes on to the decimal parse and raises 13 there.
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        std::int64_t value = 0;
        // Digits are read into a 64-bit integer; a value too large for it makes from_chars fail,
        // and that raises 13, not 6.
        auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), value, base);
        if (ec != std::errc() || end != s.data() + s.size()) vb::Raise(13);
        return negative ? -double(value) : double(value);
    }
    double value = 0;
    // The order of the checks matters: empty input or trailing characters raise 13 first, and only
    // a fully read number that is out of range, such as "1e999", raises 6.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || end != s.data() + s.size()) vb::Raise(13);
    if (ec == std::errc::result_out_of_range) vb::Raise(6);
    if (ec != std::errc()) vb::Raise(13);
    return negative ? -value : value;
}

// Reads an object's default member (DISPID_VALUE) as a method or property get with no arguments; a
// non-object raises 13 in ToObject.
Variant DefaultValue(const Variant& v) {
    return v.ToObject().Invoke(DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
}

double NumberOf(const Variant& v) {
    switch (v.Type()) {
    case VarType::Empty:
        return 0;
    case VarType::Null:
        vb::Raise(94);
    case VarType::Integer:
        return *Holds<std::int16_t>(v);
    case VarType::Long:
        return *Holds<std::int32_t>(v);
    case VarType::Single:
        return *Holds<float>(v);
    case VarType::Double:
        return *Holds<double>(v);
    case VarType::Currency:
        // Currency keeps its value times 10000, so scaled 12345 gives 1.2345.
        return double(Holds<Currency>(v)->scaled) / 10000.0;
    case VarType::Date:
        return Holds<Date>(v)->value;
    case VarType::String:
        return ParseNumber(*Holds<vb::String>(v));
    case VarType::Boolean:
        // VB's True is -1 as a number.
        return *Holds<bool>(v) ? -1 : 0;
    case VarType::Byte:
        return *Holds<std::uint8_t>(v);
    case VarType::Object:
        // An object is converted through its default value, which may itself be an object and
        // recurse.
        return NumberOf(DefaultValue(v));
    default:
        vb::Raise(13);
    }
}

// VB's CByte: rounded like CLng, 0 to 255.
std::uint8_t ByteOf(double d) {
    // The range check applies to the value after vb::CLng has rounded it, not to the raw double.
    std::int32_t value = vb::CLng(d);
    if (value < 0 || value > 255) vb::Raise(6);
    return static_cast<std::uint8_t>(value);
}

// "yyyy/mm/dd hh:nn:ss"; the date alone at midnight, the time alone on day 0.
vb::String FormatDate(Date date) {
    vb::DateParts p = vb::SplitDate(date);
    bool hasTime = p.hour || p.minute || p.second;
    // There is a date part when the whole days are non-zero or when there is no time at all. So a
    // value of 0 prints as a date, and a value with zero whole days and a time prints the time
    // alone.
    bool hasDay = std::trunc(date.value) != 0 || !hasTime;
    if (hasDay && hasTime) return vb::Format(date, "yyyy/mm/dd hh:nn:ss");
    return vb::Format(date, hasDay ? "yyyy/mm/dd" : "hh:nn:ss");
}

// Accepts "yyyy/mm/dd" or "yyyy-mm-dd", "hh:nn[:ss]", or both separated by a blank.
Date ParseDate(std::string_view text) {
    std::string_view s = vb::TrimBlanks(text);
    vb::DateParts parts;
    // Reads one integer and consumes it; no digits at the front raises 13.
    auto number = [&](int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end == s.data()) vb::Raise(13);
        s.remove_prefix(end - s.data());
    };
    auto expect = [&](char c) {
        if (s.empty() || s.front() != c) return false;
        s.remove_prefix(1);
        return true;
    };
    // A text without ':' or with '/' or '-' starts with a date. Pure "hh:nn" text skips straight
    // to the time.
    if (s.find(':') == std::string_view::npos || s.find_first_of("/-") != std::string_view::npos) {
        number(parts.year);
        // The first separator fixes the second, so mixing '/' and '-' raises 13.
        char separator = s.empty() ? 0 : s.front();
        if (separator != '/' && separator != '-') vb::Raise(13);
        expect(separator);
        number(parts.month);
        if (!expect(separator)) vb::Raise(13);
        number(parts.day);
        // Only a blank may follow the day; further blanks are trimmed before the time.
        if (!s.empty() && !expect(' ')) vb::Raise(13);
        s = vb::TrimBlanks(s);
    }
    if (!s.empty()) {
        number(parts.hour);
        if (!expect(':')) vb::Raise(13);
        number(parts.minute);
        if (expect(':')) number(parts.second);
    }
    // Leftover text or a field out of range raises 13. The year is not range-checked here.
    if (!s.empty() || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31 ||
        parts.hour > 23 || parts.minute > 59 || parts.second > 59)
        vb::Raise(13);
    Date date = vb::MakeDate(parts);
    // Day 31 passes the range check in any month. Splitting the made date back and comparing month
    // and day rejects a day that MakeDate did not keep as given.
    vb::DateParts back = vb::SplitDate(date);
    if (back.month != parts.month || back.day != parts.day) vb::Raise(13); // 30 February
    return date;
}

vb::String FormatCurrency(Currency c) {
    // Division and remainder truncate toward zero. Scaled -5000 gives whole 0 and fraction -5000,
    // so the sign must be added by hand: "-0" then ".5" gives "-0.5".
    std::int64_t whole = c.scaled / 10000, fraction = c.scaled % 10000;
    vb::String text = (c.scaled < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (fraction != 0) {
        // Holds '.', four digits and the NUL, since the fraction's magnitude is below 10000.
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%04lld",
                      static_cast<long long>(std::llabs(fraction)));
        vb::String f = digits;
        // Trailing zeros are trimmed: ".2300" becomes ".23". The loop cannot reach the '.' because
        // the fraction is non-zero.
        while (f.back() == '0')
            f.pop_back();
        text += f;
    }
    return text;
}

} // namespace

std::int16_t Variant::ToInteger() const {
    // A value already of the target type is returned as stored; anything else goes through
    // NumberOf and VB's rounding.
    if (auto* i = Holds<std::int16_t>(*this)) return *i;
    return vb::CInt(NumberOf(*this));
}

std::int32_t Variant::ToLong() const {
    if (auto* i = Holds<std::int32_t>(*this)) return *i;
    return vb::CLng(NumberOf(*this));
}

std::uint8_t Variant::ToByte() const {
    return ByteOf(NumberOf(*this));
}

float Variant::ToSingle() const {
    double d = NumberOf(*this);
    // Only finite values beyond float's range overflow; infinities and NaN convert as they are.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) vb::Raise(6);
    return static_cast<float>(d);
}

double Variant::ToDouble() const {
    return NumberOf(*this);
}

Currency Variant::ToCurrency() const {
    if (auto* c = Holds<Currency>(*this)) return *c;
    double scaled = NumberOf(*this) * 10000.0;
    // The bound is just below 2^63 (about 9.2234e18), so llrint cannot overflow; the negated test
    // also rejects NaN.
    if (!(std::fabs(scaled) < 9.2233720368547e18)) vb::Raise(6);
    return Currency{std::llrint(scaled)};
}

Date Variant::ToDate() const {
    // Strings are read as date text, and Boolean is refused with 13. Every other type's number is
    // taken as the date value itself.
    if (auto* s = Holds<vb::String>(*this)) return ParseDate(*s);
    if (Type() == VarType::Boolean) vb::Raise(13);
    return Date{NumberOf(*this)};
}

bool Variant::ToBoolean() const {
    if (auto* s = Holds<vb::String>(*this)) {
        // "True" and "False" match in any case and with surrounding blanks. Other strings are
        // parsed as numbers, so "0" gives False and "abc" raises 13.
        if (vb::EqualsNoCase(vb::TrimBlanks(*s), "True")) return true;
        if (vb::EqualsNoCase(vb::TrimBlanks(*s), "False")) return false;
    }
    if (auto* b = Holds<bool>(*this)) return *b;
    return NumberOf(*this) != 0;
}

vb::String Variant::ToString() const {
    switch (Type()) {
    case VarType::Empty:
        return {};
    case VarType::Null:
        vb::Raise(94);
    case VarType::Integer:
        return std::to_string(*Holds<std::int16_t>(*this));
    case VarType::Long:
        return std::to_string(*Holds<std::int32_t>(*this));
    case VarType::Byte:
        return std::to_string(*Holds<std::uint8_t>(*this));
    case VarType::Single:
        return vb::CStr(*Holds<float>(*this));
    case VarType::Double:
        return vb::CStr(*Holds<double>(*this));
    case VarType::Currency:
        return FormatCurrency(*Holds<Currency>(*this));
    case VarType::Date:
        return FormatDate(*Holds<Date>(*this));
    case VarType::String:
        return *Holds<vb::String>(*this);
    case VarType::Boolean:
        return *Holds<bool>(*this) ? "True" : "False";
    case VarType::Object:
        // An object prints as its default value's text.
        return DefaultValue(*this).ToString();
    default:
        vb::Raise(13);
    }
}

Object Variant::ToObject() const {
    // Only a held IDispatch pointer converts; any other type, including Empty, raises 13.
    if (auto* o = Holds<Ptr<IDispatch>>(*this)) return Object(*o);
    vb::Raise(13);
}

Variant Variant::ConvertedTo(VarType type) const {
    switch (type) {
    // Empty and Null targets discard the value without converting it.
    case VarType::Empty:
        return Variant();
    case VarType::Null:
        return Null();
    case VarType::Integer:
        return ToInteger();
    case VarType::Long:
        return ToLong();
    case VarType::Single:
        return ToSingle();
    case VarType::Double:
        return ToDouble();
    case VarType::Currency:
        return ToCurrency();
    case VarType::Date:
        return ToDate();
    case VarType::String:
        return ToString();
    case VarType::Object:
        return Ptr<IDispatch>(ToObject());
    case VarType::Boolean:
        return ToBoolean();
    case VarType::Byte:
        return ToByte();
    case VarType::Variant:
        return Value();
    case VarType::Error:
        // Error and any type without its own conversion pass only when the value already has that
        // type; otherwise 13 is raised.
        if (Type() == VarType::Error) return Value();
        vb::Raise(13);
    default:
        if (Type() == type) return Value();
        vb::Raise(13);
    }
}

} // namespace com
