#include "templates/ModuleKinds.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"
#include "templates/CodeText.h"
#include "templates/CodeWords.h"

#include <algorithm>
#include <span>
#include <unordered_map>

namespace codetext {

namespace {

// Why a module of that kind cannot hold one variable of a declaration
// ("x(3) As Long", "WithEvents oForm As Form"); empty when it can.
vb::String VariableNotHeld(ModuleKind kind, bool bPublic, std::string_view item,
                           const std::vector<DeclaredType>& types) {
    std::string_view rest = item;
    std::string_view word = NextWord(rest);
    const bool bWithEvents = IsWord(word, "WithEvents");
    if (bWithEvents) word = NextWord(rest);
    const vb::String sName(vb::LeadingName(word));
    if (bWithEvents) {
        return kind == ModuleKind::Standard ? "declares " + sName + " as a WithEvents variable"
                                            : vb::String();
    }
    if (kind == ModuleKind::Standard || !bPublic) return {};
    // What follows the name: a type character, bounds, an As clause.
    rest = vb::TrimBlanksLeft(item);
    rest.remove_prefix(std::min(rest.size(), sName.size()));
    if (!rest.empty() && std::string_view("%&!#@$").find(rest.front()) != std::string_view::npos)
        rest.remove_prefix(1);
    rest = vb::TrimBlanksLeft(rest);
    if (rest.starts_with('(')) return "declares " + sName + " as a public array";
    if (!IsWord(NextWord(rest), "As")) return {};
    rest = vb::TrimBlanksLeft(rest);
    if (IsWord(vb::LeadingName(rest), "New")) NextWord(rest);
    rest = vb::TrimBlanksLeft(rest);
    const std::string_view sType = vb::LeadingName(rest);
    const std::string_view after = vb::TrimBlanksLeft(rest.substr(sType.size()));
    if (vb::EqualsNoCase(sType, "String") && after.starts_with('*'))
        return "declares " + sName + " as a public fixed-length string";
    // A type of another library or module, named with a dot, is not the section's.
    if (after.starts_with('.')) return {};
    const auto type = std::find_if(types.begin(), types.end(), [&](const DeclaredType& t) {
        return vb::EqualsNoCase(t.sName, sType);
    });
    if (type == types.end() || (type->bEnum && !type->bPrivate) ||
        (kind == ModuleKind::PublicClass && !type->bPrivate))
        return {};
    return "declares " + sName + " as a public variable of the " +
           (type->bPrivate ? "private " : "") + (type->bEnum ? "Enum " : "user-defined type ") +
           vb::String(sType);
}

} // namespace

vb::String NotHeldBecause(ModuleKind kind, std::string_view code,
                          const std::vector<DeclaredType>& types) {
    using Kind = vb::StatementKind;
    const bool bObject = kind != ModuleKind::Standard;
    const vb::Statement st = vb::ClassifyStatement(code);
    // A Type or a Declare without a scope word is Public.
    const bool bPublic = st.scope == vb::Scope::Public;
    const bool bPublicByDefault = bPublic || st.scope == vb::Scope::None;
    std::string_view rest;
    const std::string_view word = KeyWord(code, rest);
    // Global is a standard module's word alone.
    std::string_view scope = code.substr(vb::ReadLineLabel(code).code);
    if (bObject && IsWord(NextWord(scope), "Global")) {
        const std::vector<std::string_view> names =
            vb::DeclaredNames(st.list, st.kind == Kind::Variable);
        return "declares " + vb::String(names.empty() ? std::string_view() : names.front()) +
               " with Global";
    }
    switch (st.kind) {
    case Kind::Event:
        return bObject ? vb::String() : "declares the event " + vb::String(st.name);
    case Kind::Const: {
        const std::vector<std::string_view> names = vb::DeclaredNames(st.list, false);
        if (!bObject || !bPublic || names.empty()) return {};
        return "declares " + vb::String(names.front()) + " as a public constant";
    }
    case Kind::TypeStart:
        if (kind != ModuleKind::Object || !bPublicByDefault) return {};
        return "declares " + vb::String(vb::LeadingName(NextWord(rest))) +
               " as a public user-defined type";
    case Kind::Variable:
        for (const std::string_view item : vb::ListItems(st.list)) {
            vb::String sWhy = VariableNotHeld(kind, bPublic, item, types);
            if (!sWhy.empty()) return sWhy;
        }
        return {};
    default:
        break;
    }
    if (IsWord(word, "Declare") && bObject && bPublicByDefault) {
        NextWord(rest); // Sub or Function
        return "declares " + vb::String(vb::LeadingName(NextWord(rest))) +
               " as a public Declare statement";
    }
    if (IsWord(word, "Implements") && !bObject) return "is an Implements statement";
    if (IsWord(word, "Option") && IsWord(NextWord(rest), "Private") && bObject)
        return "is Option Private Module";
    return {};
}

std::optional<vb::String> FirstNotHeld(ModuleKind kind, const MXString::TokenList& asBefore,
                                       const MXString::TokenList& asAfter) {
    // The lines gained: each line of asBefore stands for one of asAfter's.
    std::unordered_map<std::string_view, std::int32_t> counts;
    for (std::int32_t i = 1; i <= LastLine(asBefore); ++i)
        ++counts[asBefore[i]];
    std::vector<bool> abGained(asAfter.size(), false);
    bool bAny = false;
    for (std::int32_t i = 1; i <= LastLine(asAfter); ++i) {
        const auto it = counts.find(asAfter[i]);
        abGained[i] = it == counts.end() || it->second == 0;
        if (!abGained[i]) --it->second;
        bAny = bAny || abGained[i];
    }
    if (!bAny) return std::nullopt;

    // The statements gained, without the members of Types and Enums, and
    // every Type and Enum the section declares.
    struct Read {
        std::int32_t lLine;
        vb::String sCode;
    };
    std::vector<Read> statements;
    std::vector<DeclaredType> types;
    const std::vector<std::string_view> views = LineViews(asAfter);
    vb::StatementReader reader(std::span<const std::string_view>(views).subspan(1));
    bool bInBlock = false;
    while (reader.Next()) {
        const vb::StatementKind k = reader.Current().kind;
        if (bInBlock) {
            bInBlock = k != vb::StatementKind::EndType && k != vb::StatementKind::EndEnum;
            continue;
        }
        bInBlock = k == vb::StatementKind::TypeStart || k == vb::StatementKind::EnumStart;
        if (bInBlock) {
            std::string_view rest;
            KeyWord(reader.Code(), rest);
            types.push_back({vb::String(vb::LeadingName(NextWord(rest))),
                             k == vb::StatementKind::EnumStart,
                             reader.Current().scope == vb::Scope::Private});
        }
        const std::int32_t lLine = reader.FirstLine() + 1;
        if (abGained[lLine]) statements.push_back({lLine, vb::String(reader.Code())});
    }
    for (const Read& s : statements) {
        const vb::String sWhy = NotHeldBecause(kind, s.sCode, types);
        if (!sWhy.empty()) return "[" + vb::String(vb::TrimBlanks(asAfter[s.lLine])) + "] " + sWhy;
    }
    return std::nullopt;
}

} // namespace codetext
