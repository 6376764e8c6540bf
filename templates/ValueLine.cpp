#include "templates/ValueLine.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "templates/Placeholders.h"
#include "templates/ValueTables.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace valueline {

namespace {

// The lower-cased constant names of each value as code holds them, by
// number; entry 0, empty, is the value left empty.
const std::array<std::array<vb::String, 5>, kValueCount>& LowerNames() {
    static const auto names = [] {
        std::array<std::array<vb::String, 5>, kValueCount> n;
        for (std::int32_t id = 1; id <= 4; ++id) {
            n[vBoundary][id] = vb::LCase(MRizovar::BoundaryName(id));
            n[vSeverity][id] = vb::LCase(MRizovar::SeverityName(id));
            n[vRetry][id] = vb::LCase(MRizovar::RetryName(id));
        }
        return n;
    }();
    return names;
}

std::size_t ChoiceOf(std::int32_t b, std::int32_t s, std::int32_t r) {
    return static_cast<std::size_t>(b * 16 + s * 4 + r);
}

// Where a line's normal form has got to while a template line is written
// into it: code position, whether anything but blanks was written yet, and
// whether a blank waits for what follows (a run of blanks is one blank, and
// none at either end of the line).
struct State {
    std::size_t pos = 0;
    bool bWritten = false;
    bool bBlank = false;
};

// Writes `sText` on; false when the code does not go on with it.
bool Write(std::string_view sCode, State& s, std::string_view sText) {
    for (const char c : sText) {
        if (vb::IsBlank(c)) {
            s.bBlank = s.bWritten;
            continue;
        }
        if (s.bBlank) {
            if (s.pos >= sCode.size() || sCode[s.pos] != ' ') return false;
            ++s.pos;
            s.bBlank = false;
        }
        if (s.pos >= sCode.size() || sCode[s.pos] != c) return false;
        ++s.pos;
        s.bWritten = true;
    }
    return true;
}

// What a procedure's name is followed by, and its type, as code holds them.
constexpr std::string_view kKinds[] = {"", " [get]", " [let]", " [set]"};
constexpr std::string_view kProcTypes[] = {"sub", "function", "property"};

} // namespace

Choices AllChoices() {
    return Choices().set();
}

Choices ChoicesWhere(Value value, std::int32_t id) {
    static const auto table = [] {
        std::array<std::array<Choices, 5>, kValueCount> t{};
        for (std::int32_t b = 0; b <= kLastOf[vBoundary]; ++b)
            for (std::int32_t s = 0; s <= kLastOf[vSeverity]; ++s)
                for (std::int32_t r = 0; r <= kLastOf[vRetry]; ++r) {
                    const std::size_t c = ChoiceOf(b, s, r);
                    t[vBoundary][b].set(c);
                    t[vSeverity][s].set(c);
                    t[vRetry][r].set(c);
                }
        return t;
    }();
    return table[value][id];
}

std::int32_t ValueIn(std::size_t choice, Value value) {
    const auto c = static_cast<std::int32_t>(choice);
    return value == vBoundary ? c / 16 : value == vSeverity ? c / 4 % 4 : c % 4;
}

std::uint32_t IdsOf(const Choices& choices, Value value) {
    std::uint32_t ids = 0;
    for (std::int32_t id = 0; id <= kLastOf[value]; ++id) {
        if ((choices & ChoicesWhere(value, id)).any()) ids |= 1u << id;
    }
    return ids;
}

std::string_view PlaceholderOf(Value value) {
    static constexpr std::string_view kPlaceholders[] = {
        placeholder::kBoundary, placeholder::kSeverity, placeholder::kRetry};
    return kPlaceholders[value];
}

bool HoldsAnyValue(std::string_view sLine) {
    for (std::int32_t v = 0; v < kValueCount; ++v) {
        if (sLine.find(PlaceholderOf(static_cast<Value>(v))) != std::string_view::npos) return true;
    }
    return false;
}

ValueLine::ValueLine(const vb::String& sLine, const vb::String& sTemplateName, bool bModule) {
    // Placeholders count only as the writer replaces them: in this case.
    enum Placeholder { phSignature, phModuleName, phProcName, phProcType, phValue };
    static const std::pair<std::string_view, Placeholder> kPlaceholders[] = {
        {placeholder::kSignature, phSignature}, {placeholder::kModuleName, phModuleName},
        {placeholder::kProcName, phProcName},   {placeholder::kProcType, phProcType},
        {PlaceholderOf(vBoundary), phValue},    {PlaceholderOf(vSeverity), phValue},
        {PlaceholderOf(vRetry), phValue}};

    vb::String sLiteral;
    auto literal = [&](std::string_view sText) {
        for (const char c : sText)
            sLiteral += vb::LCase(c);
    };
    auto segment = [&](Segment s) {
        if (!sLiteral.empty()) maSegments.push_back({kLiteral, std::move(sLiteral), {}, {}});
        sLiteral.clear();
        maSegments.push_back(std::move(s));
    };
    for (std::size_t i = 0; i < sLine.size();) {
        if (sLine.compare(i, 2, "<%") != 0) {
            literal(std::string_view(sLine).substr(i++, 1));
            continue;
        }
        const auto* found =
            std::find_if(std::begin(kPlaceholders), std::end(kPlaceholders), [&](const auto& p) {
                return sLine.compare(i, p.first.size(), p.first) == 0;
            });
        if (found == std::end(kPlaceholders)) {
            // Any other "<%...>" stays as written; the template's patterns
            // take any text for it, and so does reading.
            const std::size_t close = sLine.find('>', i + 2);
            if (close == vb::String::npos) {
                literal(std::string_view(sLine).substr(i++, 1));
            } else {
                segment({kWord, vb::LCase(sLine.substr(i, close + 1 - i)), {}, {}});
                i = close + 1;
            }
            continue;
        }
        switch (found->second) {
        case phSignature:
            literal(sTemplateName);
            break;
        case phModuleName:
            segment({kWord, {}, {}, {}});
            break;
        case phProcName:
            if (bModule) {
                literal("(declarations)");
            } else {
                segment({kWord, {}, {}, {}});
                segment({kOneOf, {}, {}, kKinds});
            }
            break;
        case phProcType:
            if (!bModule) segment({kOneOf, {}, {}, kProcTypes});
            break;
        case phValue: {
            const auto value = static_cast<Value>(found - std::begin(kPlaceholders) - phValue);
            mabHolds[value] = true;
            segment({kValue, {}, value, {}});
            break;
        }
        }
        i += found->first.size();
    }
    if (!sLiteral.empty()) maSegments.push_back({kLiteral, std::move(sLiteral), {}, {}});
}

// Every way of writing the segments from one on into the code: each value
// tried with every name it can take (and empty), each word with every
// length it can have.
struct ValueLine::Walk {
    const std::vector<Segment>& aSegments;
    std::string_view sCode;
    std::array<std::int32_t, kValueCount> aId{-1, -1, -1}; // -1: not met yet
    Choices fits;

    void From(std::size_t i, State s) {
        if (i == aSegments.size()) {
            if (s.pos == sCode.size()) fits |= Chosen();
            return;
        }
        const Segment& seg = aSegments[i];
        switch (seg.eKind) {
        case kLiteral:
            if (Write(sCode, s, seg.sText)) From(i + 1, s);
            return;
        case kOneOf:
            for (const std::string_view sText : seg.asTexts) {
                State next = s;
                if (Write(sCode, next, sText)) From(i + 1, next);
            }
            return;
        case kValue: {
            std::int32_t& id = aId[seg.eValue];
            const auto& asNames = LowerNames()[seg.eValue];
            if (id >= 0) { // met before in this line: the same name again
                if (Write(sCode, s, asNames[id])) From(i + 1, s);
                return;
            }
            for (id = 0; id <= kLastOf[seg.eValue]; ++id) {
                State next = s;
                if (Write(sCode, next, asNames[id])) From(i + 1, next);
            }
            id = -1;
            return;
        }
        case kWord:
            if (seg.sText.find(' ') != vb::String::npos) { // as written, blanks and all
                State next = s;
                if (Write(sCode, next, seg.sText)) From(i + 1, next);
            }
            if (s.bBlank) {
                if (s.pos >= sCode.size() || sCode[s.pos] != ' ') return;
                ++s.pos;
            }
            for (std::size_t end = s.pos; end < sCode.size() && sCode[end] != ' '; ++end)
                From(i + 1, State{end + 1, true, false});
            return;
        }
    }

    Choices Chosen() const {
        Choices c = AllChoices();
        for (std::int32_t v = 0; v < kValueCount; ++v) {
            if (aId[v] >= 0) c &= ChoicesWhere(static_cast<Value>(v), aId[v]);
        }
        return c;
    }
};

Choices ValueLine::Fits(std::string_view sNormalCode) const {
    Walk walk{maSegments, sNormalCode, {-1, -1, -1}, {}};
    walk.From(0, State{});
    return walk.fits;
}

} // namespace valueline
