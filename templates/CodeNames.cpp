#include "templates/CodeNames.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"
#include "templates/CodeText.h"
#include "templates/CodeWords.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace codetext {

namespace {

vb::String Collapsed(std::string_view code) {
    vb::String s;
    for (std::string_view rest = code;;) {
        const std::string_view word = NextWord(rest);
        if (word.empty()) return s;
        if (!s.empty()) s += ' ';
        s += word;
    }
}

// The names of a declaration's parameters, views into `rest`, which
// follows its name.
std::vector<std::string_view> ParameterNames(std::string_view rest) {
    std::vector<std::string_view> names;
    rest = vb::TrimBlanksLeft(rest);
    if (rest.empty() || rest.front() != '(') return names;
    int depth = 0;
    std::size_t close = 0;
    for (; close < rest.size(); ++close) {
        if (rest[close] == '(') ++depth;
        if (rest[close] == ')' && --depth == 0) break;
    }
    for (std::string_view item : vb::ListItems(rest.substr(1, close - 1))) {
        std::string_view word = NextWord(item);
        while (IsWord(word, "Optional") || IsWord(word, "ByVal") || IsWord(word, "ByRef") ||
               IsWord(word, "ParamArray"))
            word = NextWord(item);
        const std::string_view name = vb::LeadingName(word);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The letters a Def statement's ranges cover ("A-C, X").
std::uint32_t DefLetters(std::string_view list) {
    std::uint32_t mLetters = 0;
    auto letter = [](std::string_view s) {
        s = vb::TrimBlanks(s);
        const char c = s.size() == 1 ? vb::LCase(s[0]) : '\0';
        return c >= 'a' && c <= 'z' ? c - 'a' : -1;
    };
    for (std::string_view item : vb::ListItems(list)) {
        const std::size_t dash = item.find('-');
        const int from = letter(item.substr(0, dash));
        const int to = dash == std::string_view::npos ? from : letter(item.substr(dash + 1));
        for (int i = from; i >= 0 && i <= to; ++i)
            mLetters |= 1u << i;
    }
    return mLetters;
}

bool IsDefKeyword(std::string_view word) {
    static constexpr std::string_view kDefs[] = {
        "DefBool", "DefByte", "DefInt", "DefLng",  "DefLngLng", "DefLngPtr", "DefCur",
        "DefSng",  "DefDbl",  "DefDec", "DefDate", "DefStr",    "DefObj",    "DefVar"};
    return std::any_of(std::begin(kDefs), std::end(kDefs),
                       [&](std::string_view def) { return vb::EqualsNoCase(word, def); });
}

// An Enum's member ("eA = 1", "[_Last]"): a name of the module's scope, as
// a constant's is. Conditional-compilation lines name none.
void AddEnumMember(std::string_view code, std::vector<vb::String>& names) {
    code = vb::TrimBlanksLeft(code);
    if (code.starts_with('#')) return;
    if (code.starts_with('[')) {
        const std::size_t close = code.find(']');
        if (close != std::string_view::npos && close > 1)
            names.emplace_back(code.substr(1, close - 1));
        return;
    }
    const std::string_view name = vb::LeadingName(code);
    if (!name.empty()) names.emplace_back(name);
}

// The name of an external procedure, `rest` following "Declare" and left
// after the name; empty when it declares none.
std::string_view ExternalProcedureName(std::string_view& rest) {
    const std::string_view kind = NextWord(rest);
    const std::string_view name = vb::LeadingName(NextWord(rest));
    return IsWord(kind, "Sub") || IsWord(kind, "Function") ? name : std::string_view();
}

// What one statement declares, into `out`.
void ReadStatement(std::string_view code, Declarations& out) {
    using Kind = vb::StatementKind;
    const vb::Statement st = vb::ClassifyStatement(code);
    switch (st.kind) {
    case Kind::Const:
    case Kind::Variable:
        for (const std::string_view name : vb::DeclaredNames(st.list, st.kind == Kind::Variable))
            out.asNames.emplace_back(name);
        return;
    case Kind::Event:
        out.asNames.emplace_back(st.name);
        return;
    case Kind::Procedure:
        // The name is a view into `code`: the parameters follow it.
        for (const std::string_view name :
             ParameterNames(code.substr(st.name.data() + st.name.size() - code.data())))
            out.asNames.emplace_back(name);
        return;
    default:
        break;
    }
    std::string_view rest;
    const std::string_view word = KeyWord(code, rest);
    if (st.kind == Kind::TypeStart || st.kind == Kind::EnumStart) {
        const std::string_view name = vb::LeadingName(NextWord(rest));
        if (!name.empty()) out.asNames.emplace_back(name);
    } else if (IsWord(word, "Static")) {
        for (const std::string_view name : vb::DeclaredNames(rest, true))
            out.asNames.emplace_back(name);
    } else if (IsWord(word, "Declare")) {
        const std::string_view name = ExternalProcedureName(rest);
        if (!name.empty()) out.asNames.emplace_back(name);
    } else if (IsWord(word, "Option")) {
        std::string_view after = rest;
        out.aOptions.push_back({Collapsed(code), vb::LCase(NextWord(after)), 0});
    } else if (IsDefKeyword(word)) {
        out.aOptions.push_back({Collapsed(code), {}, DefLetters(rest)});
    }
}

// The names one statement of a declarations section takes for itself
// without declaring them in the module's scope, views into `code`: a
// Type's member, the parameters of an Event or an external procedure.
std::vector<std::string_view> OwnNamesOf(std::string_view code, const vb::Statement& st,
                                         bool bTypeMember) {
    if (bTypeMember) return {vb::LeadingName(vb::TrimBlanksLeft(code))};
    if (st.kind == vb::StatementKind::Event)
        return ParameterNames(code.substr(st.name.data() + st.name.size() - code.data()));
    std::string_view rest;
    if (st.kind != vb::StatementKind::Other || !IsWord(KeyWord(code, rest), "Declare")) return {};
    if (ExternalProcedureName(rest).empty()) return {};
    // Its Lib and Alias clauses come first; their literals are emptied.
    return ParameterNames(rest.substr(std::min(rest.find('('), rest.size())));
}

// The first of `asNames` that one statement's code uses as a name: not a
// member after a dot or bang, nor one of `own` (views into `code`).
std::optional<vb::String> NameUsedIn(std::string_view code, const std::vector<vb::String>& asNames,
                                     const std::vector<std::string_view>& own = {}) {
    for (std::size_t at = 0; at < code.size();) {
        if (!vb::IsNameChar(code[at])) {
            ++at;
            continue;
        }
        const std::string_view name = vb::LeadingName(code.substr(at));
        const bool bMember = at > 0 && (code[at - 1] == '.' || code[at - 1] == '!');
        const bool bOwn = std::any_of(own.begin(), own.end(),
                                      [&](std::string_view s) { return s.data() == name.data(); });
        at += name.size();
        if (bMember || bOwn) continue;
        for (const vb::String& sName : asNames)
            if (vb::EqualsNoCase(name, sName)) return sName;
    }
    return std::nullopt;
}

std::vector<vb::String> Lowered(const std::vector<vb::String>& asNames) {
    std::vector<vb::String> asLower;
    for (const vb::String& sName : asNames)
        asLower.push_back(vb::LCase(sName));
    return asLower;
}

bool MayHoldOne(std::string_view code, const std::vector<vb::String>& asLower) {
    return std::any_of(asLower.begin(), asLower.end(),
                       [&](const vb::String& s) { return ContainsNoCase(code, s); });
}

} // namespace

bool HoldsName(const std::vector<vb::String>& asNames, const vb::String& sName) {
    return std::any_of(asNames.begin(), asNames.end(),
                       [&](const vb::String& s) { return vb::EqualsNoCase(s, sName); });
}

bool Declarations::Declares(const vb::String& sName) const {
    return HoldsName(asNames, sName);
}

Declarations DeclarationsOf(const MXString::TokenList& asLines, std::int32_t lFirst,
                            std::int32_t lLast) {
    Declarations out;
    lFirst = std::max(lFirst, 1);
    lLast = std::min(lLast, LastLine(asLines));
    if (lFirst > lLast) return out;
    const std::vector<std::string_view> views = LineViews(asLines);
    vb::StatementReader reader(
        std::span<const std::string_view>(views).subspan(lFirst, lLast - lFirst + 1));
    bool bInEnum = false;
    while (reader.Next()) {
        const vb::StatementKind kind = reader.Current().kind;
        if (bInEnum) {
            bInEnum = kind != vb::StatementKind::EndEnum;
            if (bInEnum) AddEnumMember(reader.Code(), out.asNames);
            continue;
        }
        bInEnum = kind == vb::StatementKind::EnumStart;
        ReadStatement(reader.Code(), out);
    }
    return out;
}

std::optional<vb::String> FirstNameUsed(const MXString::TokenList& asLines,
                                        const std::vector<vb::String>& asNames) {
    if (asNames.empty()) return std::nullopt;
    const std::vector<vb::String> asLower = Lowered(asNames);
    vb::SourceLineReading reading;
    bool bInComment = false; // the line before was a comment that goes on
    bool bInCode = false;    // the line before was code that goes on
    for (std::int32_t i = 1; i <= LastLine(asLines); ++i) {
        const std::string_view line = asLines[i];
        // Most lines hold none of the names: they are read only when they
        // may go on in the next line.
        const bool bMay = MayHoldOne(line, asLower);
        const bool bStartsStatement = !bInCode;
        if (!bMay && !vb::TrimBlanksRight(line).ends_with('_')) {
            bInComment = bInCode = false;
            continue;
        }
        vb::ReadSourceLine(line, bInComment, reading);
        bInComment = reading.continues && reading.comment;
        bInCode = reading.continues && !reading.comment;
        if (!bMay) continue;
        std::string_view code = reading.code;
        if (bStartsStatement) {
            code.remove_prefix(vb::ReadLineLabel(code).code);
            if (vb::TrimBlanksLeft(code).starts_with('#')) continue;
        }
        if (auto sName = NameUsedIn(code, asNames)) return sName;
    }
    return std::nullopt;
}

std::optional<vb::String> FirstNameUsedBySection(const MXString::TokenList& asLines,
                                                 const std::vector<vb::String>& asNames) {
    // Most sections use none of the names: they are read statement by
    // statement only when a line seems to.
    if (!FirstNameUsed(asLines, asNames)) return std::nullopt;
    const std::vector<vb::String> asLower = Lowered(asNames);
    const std::vector<std::string_view> views = LineViews(asLines);
    vb::StatementReader reader(std::span<const std::string_view>(views).subspan(
        1, static_cast<std::size_t>(LastLine(asLines))));
    bool bInType = false;
    while (reader.Next()) {
        const vb::Statement& st = reader.Current();
        const bool bTypeMember = bInType && st.kind != vb::StatementKind::EndType;
        bInType = st.kind == vb::StatementKind::TypeStart || bTypeMember;
        std::string_view code = reader.Code();
        if (!MayHoldOne(code, asLower)) continue;
        code.remove_prefix(vb::ReadLineLabel(code).code);
        if (vb::TrimBlanksLeft(code).starts_with('#')) continue;
        if (auto sName = NameUsedIn(code, asNames, OwnNamesOf(code, st, bTypeMember))) return sName;
    }
    return std::nullopt;
}

} // namespace codetext
