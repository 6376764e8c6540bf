#include "util/CXParamString.h"

#include "runtime/client/ErrorBlock.h"

namespace {
const char* const msModule = "CXParamString";
} // namespace

vb::String CXParamString::Property(const vb::String& Name) const {
    vb::String result;
    corvane::Procedure proc(msModule, "Property [Get]");
    proc.Run([&] {
        const auto start = FindPair(Name);
        if (start == vb::String::npos) return;
        const auto value = start + Name.size() + 1;
        // A text without its final "&" still ends its last value.
        result = msParamString.substr(value, msParamString.find('&', value) - value);
    });
    return result;
}

void CXParamString::Property(const vb::String& Name, const vb::String& Value) {
    corvane::Procedure proc(msModule, "Property [Let]");
    proc.Run([&] {
        const auto start = FindPair(Name);
        if (start != vb::String::npos) {
            // The pair and its "&"; a last pair without one runs to the end.
            const auto end = msParamString.find('&', start);
            if (end == vb::String::npos) {
                msParamString.erase(start);
            } else {
                msParamString.erase(start, end + 1 - start);
            }
        }
        msParamString = Name + "=" + Value + "&" + msParamString;
    });
}

vb::String CXParamString::ParamString() const {
    return msParamString.empty() ? vb::String() : msParamString.substr(0, msParamString.size() - 1);
}

void CXParamString::ParamString(const vb::String& sParamString) {
    corvane::Procedure proc(msModule, "ParamString [Let]");
    proc.Run([&] {
        msParamString = sParamString;
        if (!msParamString.empty() && msParamString.back() != '&') msParamString += '&';
    });
}

vb::String::size_type CXParamString::FindPair(const vb::String& Name) const {
    // Searching "&" + text for "&" + name makes only whole names match; the
    // "&" found stands one place before the name, so its position in the
    // padded text is the name's position in msParamString.
    return ("&" + msParamString).find("&" + Name + "=");
}
