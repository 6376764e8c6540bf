#pragma once
// A set of named values kept in one text: "name=value&name=value&", the pair
// set last first. Names and values are stored as given: a value must not
// hold "&", a name neither "&" nor "=". Names compare exactly.

#include "platform/vb/Error.h"

class CXParamString {
public:
    vb::String msParamString;

    // The value stored for the name; the empty text when it is not there.
    vb::String Property(const vb::String& Name) const;
    // Stores the value under the name, moving the pair to the front.
    void Property(const vb::String& Name, const vb::String& Value);

    // The pairs without the final "&"; writing adds a missing one.
    vb::String ParamString() const;
    void ParamString(const vb::String& sParamString);

private:
    // Where the name's pair starts in msParamString; npos when absent.
    vb::String::size_type FindPair(const vb::String& Name) const;
};
