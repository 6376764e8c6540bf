#pragma once
// Reading the boundary, severity and retry values back from a line of code
// that a template line wrote. Each value is one of a few constant names or
// empty, so the values are told apart by trying the names where they can
// stand, not by cutting the line at the text that follows them: values
// written side by side, or empty between blanks that then collapsed, read
// back as they were written.

#include "platform/vb/Error.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace valueline {

// The three values a template writes, in the order of their placeholders.
enum Value : std::int32_t { vBoundary = 0, vSeverity, vRetry, kValueCount };

// Constant numbers run from 1 to the last of a value; 0 stands for empty.
constexpr std::int32_t kLastOf[kValueCount] = {4, 3, 3};

// A set of choices of all three values at once; choice (b, s, r) is bit
// b * 16 + s * 4 + r.
using Choices = std::bitset<(kLastOf[vBoundary] + 1) * 16>;

Choices AllChoices();
// The choices in which `value` is `id`.
Choices ChoicesWhere(Value value, std::int32_t id);
std::int32_t ValueIn(std::size_t choice, Value value);

// Which ids of `value` the choices hold: bit id for each.
std::uint32_t IdsOf(const Choices& choices, Value value);

// A value's placeholder as the writer replaces it: "<%Boundary>",
// "<%Severity>", "<%Retry>".
std::string_view PlaceholderOf(Value value);
// Whether a template line holds a value's placeholder.
bool HoldsAnyValue(std::string_view sLine);

// A template line as the writer fills it in, for one template. Literal text
// is compared lower-cased as code is; "<%Signature>" stands for the
// template's name; "<%ProcType>" and "<%ProcName>" for what a procedure or
// a declarations section gets; "<%ModuleName>", a procedure's name and
// any other "<%...>" (which the writer leaves as it stands) for a run of
// characters without a blank.
class ValueLine {
public:
    ValueLine(const vb::String& sLine, const vb::String& sTemplateName, bool bModule);

    bool Holds(Value value) const { return mabHolds[value]; }

    // Every choice of values for which this line, written with some
    // procedure and module name and then normalised (lower-cased, blanks
    // collapsed and trimmed), gives `sNormalCode`. Values the line does not
    // hold are free in each choice.
    Choices Fits(std::string_view sNormalCode) const;

private:
    enum Kind { kLiteral, kValue, kWord, kOneOf };
    struct Segment {
        Kind eKind;
        vb::String sText;                          // kLiteral, kWord as written: lower-cased
        Value eValue = vBoundary;                  // kValue
        std::span<const std::string_view> asTexts; // kOneOf
    };
    struct Walk;

    std::vector<Segment> maSegments;
    std::array<bool, kValueCount> mabHolds{};
};

} // namespace valueline
