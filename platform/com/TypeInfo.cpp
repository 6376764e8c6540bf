/*
 * Builds and checks interface tables and answers late-bound lookups on them. Parameter
 * declarations in VB syntax are parsed into ParamInfo rows and merged with the parameters taken
 * from the C++ member. Each mismatch is recorded in that row's problems. The InterfaceInfo
 * constructor runs FindProblems on the whole table and aborts on any fault. It then assigns
 * missing identifiers and builds two sorted indexes, from names to identifiers and from
 * identifiers to one member per kind, which IdOfName, Find and Invoke search by binary search.
 * TypeLib points each interface it holds back to itself through the mutable lib_.
 */
#include "platform/com/TypeInfo.h"

#include "platform/com/Members.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace com {

namespace {

std::string Lower(std::string_view s) {
    return vb::LCase(s);
}

bool SameName(std::string_view a, std::string_view b) {
    return vb::EqualsNoCase(a, b);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Splits at commas outside double-quoted texts.
std::vector<std::string_view> SplitParams(std::string_view text) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each double quote flips the state, so a doubled quote inside a text flips it twice and
        // leaves it unchanged. For example, `a, b = "x,y"` splits into `a` and `b = "x,y"`.
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ',' && !quoted) {
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last part is added only when the whole text is not blank, so an empty declaration gives
    // no parts. A trailing comma after text, as in "a,", still adds an empty last part.
    if (!Trim(text).empty()) parts.push_back(Trim(text.substr(start)));
    return parts;
}

TypeDesc TypeNamed(std::string_view name) {
    static const std::pair<const char*, VarType> builtins[] = {
        {"Integer", VarType::Integer},   {"Long", VarType::Long},
        {"Single", VarType::Single},     {"Double", VarType::Double},
        {"Currency", VarType::Currency}, {"Date", VarType::Date},
        {"String", VarType::String},     {"Object", VarType::Object},
        {"Boolean", VarType::Boolean},   {"Variant", VarType::Variant},
        {"Byte", VarType::Byte},
    };
    // Built-in names match case-insensitively and come back in the table's spelling, e.g. "long"
    // gives {Long, "Long"}.
    for (auto [builtin, vt] : builtins)
        if (SameName(name, builtin)) return {vt, builtin};
    return {VarType::Variant, std::string(name)}; // an enumeration or a class
}

// A default value as VB writes it: a quoted text, True, False or a number.
std::optional<Variant> ParseDefault(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string value;
        // Worked case: for "a""b" the loop copies a, then the first quote, skips the second and
        // copies b, giving a"b. A bare "" gives an empty string.
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            value.push_back(text[i]);
            if (text[i] == '"') ++i; // "" stands for one quote
        }
        return Variant(value);
    }
    if (SameName(text, "True")) return Variant(true);
    if (SameName(text, "False")) return Variant(false);
    // The integer parse comes first and must consume the whole text, so "3" becomes a 32-bit whole
    // number. "3.5", and 3000000000 (which overflows int32), fall through to the double parse.
    std::int32_t whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) return Variant(whole);
    double real = 0;
    auto [end2, ec2] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (ec2 == std::errc() && end2 == text.data() + text.size()) return Variant(real);
    return std::nullopt;
}

// Maps each kind to its column in Entry::byKind and in KindName, in the order method, get, let,
// set.
int KindIndex(MemberKind kind) {
    switch (kind) {
    case MemberKind::Method:
        return 0;
    case MemberKind::Get:
        return 1;
    case MemberKind::Let:
        return 2;
    case MemberKind::Set:
        return 3;
    }
    return 0;
}

const char* KindName(MemberKind kind) {
    static const char* names[] = {"method", "get", "let", "set"};
    return names[KindIndex(kind)];
}

// Members without an identifier take the one of an earlier member of the same
// name, else the lowest one still free, counting from 1.
std::vector<MemberInfo> WithIds(std::vector<MemberInfo> members) {
    // byName is seeded with every given identifier before any is assigned. An unnumbered member
    // therefore reuses an identifier given to a same-named member further down the table as well.
    // next only grows, and used holds every given and assigned identifier, so with given ids {1,2}
    // the first new name gets 3.
    std::map<std::string, DISPID> byName;
    std::set<DISPID> used;
    for (const auto& m : members)
        if (m.id) {
            byName.emplace(Lower(m.name), *m.id);
            used.insert(*m.id);
        }
    DISPID next = 1;
    for (auto& m : members) {
        if (m.id) continue;
        // A name already seen reuses its identifier, so a property's get, let and set share one
        // identifier unless they were given different ones.
        auto [it, added] = byName.emplace(Lower(m.name), 0);
        if (added) {
            while (used.count(next))
                ++next;
            it->second = next;
            used.insert(next);
        }
        m.id = it->second;
    }
    return members;
}

} // namespace

int MemberInfo::RequiredArgs() const {
    // Counts the parameters that are neither Optional nor a ParamArray. Their order is checked by
    // FindProblems, not here.
    return static_cast<int>(std::count_if(params.begin(), params.end(), [](const ParamInfo& p) {
        return !p.optional && !p.paramArray;
    }));
}

int MemberInfo::MaxArgs() const {
    if (!params.empty() && params.back().paramArray) return -1;
    return static_cast<int>(params.size());
}

std::vector<WrittenParam> ParseParams(std::string_view declaration,
                                      std::vector<std::string>& problems) {
    std::vector<WrittenParam> list;
    for (std::string_view part : SplitParams(declaration)) {
        WrittenParam w;
        std::string_view rest = part;
        std::string_view defaultText;
        // The default is split off at the first '=' before words are read, so a quoted default
        // containing blanks stays whole.
        if (auto eq = rest.find('='); eq != std::string_view::npos) {
            defaultText = Trim(rest.substr(eq + 1));
            rest = Trim(rest.substr(0, eq));
        }
        std::vector<std::string_view> words;
        // Splits at spaces and tabs; trimming after each word skips runs of blanks.
        while (!rest.empty()) {
            auto end = rest.find_first_of(" \t");
            words.push_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
        }
        std::size_t i = 0;
        // Modifiers are accepted in any order and may repeat; the first other word is the name.
        for (; i < words.size(); ++i) {
            if (SameName(words[i], "Optional"))
                w.param.optional = true;
            else if (SameName(words[i], "ByVal"))
                w.param.passing = Passing::ByVal, w.passingWritten = true;
            else if (SameName(words[i], "ByRef"))
                w.param.passing = Passing::ByRef, w.passingWritten = true;
            else if (SameName(words[i], "ParamArray"))
                w.param.paramArray = true;
            else
                break;
        }
        // A part holding only modifiers, or the empty part after a trailing comma, is reported and
        // dropped.
        if (i == words.size()) {
            problems.push_back("parameter without a name: '" + std::string(part) + "'");
            continue;
        }
        std::string_view name = words[i++];
        // A trailing "()" is removed from the name; the type is not changed by it.
        if (name.ends_with("()")) name.remove_suffix(2);
        w.param.name = std::string(name);
        if (i < words.size()) {
            // Only exactly "As Type" may follow the name. For example, "x As Long Extra" is
            // reported and the type stays Variant.
            if (!SameName(words[i], "As") || i + 2 != words.size()) {
                problems.push_back("cannot read parameter '" + std::string(part) + "'");
            } else {
                w.param.type = TypeNamed(words[i + 1]);
                w.typeWritten = true;
            }
        }
        // A ParamArray is always typed Variant(), whatever type was written.
        if (w.param.paramArray)
            w.param.type = {VarType(unsigned(VarType::Array) | unsigned(VarType::Variant)),
                            "Variant()"};
        if (!defaultText.empty()) {
            if (auto value = ParseDefault(defaultText))
                w.param.defaultValue = *value;
            else
                problems.push_back("cannot read the default of '" + std::string(part) + "'");
        }
        list.push_back(std::move(w));
    }
    return list;
}

MemberInfo Event(std::string name, std::string_view declaration) {
    MemberInfo m;
    m.name = std::move(name);
    for (auto& w : ParseParams(declaration, m.problems))
        m.params.push_back(std::move(w.param)); // unwritten passing stays ByRef, as in VB
    return m;
}

namespace detail {

// Matches the parsed declaration to the C++ parameters by position. The C++ type and passing are
// kept, and every disagreement becomes a problem on the member.
void MergeParams(MemberInfo& m, std::string_view declaration, std::vector<ParamInfo> cpp) {
    std::vector<WrittenParam> written = ParseParams(declaration, m.problems);
    bool property = m.kind == MemberKind::Let || m.kind == MemberKind::Set;
    // A let or set written with no declaration gets one implicit parameter named value, so that
    // its C++ argument has a row.
    if (written.empty() && Trim(declaration).empty() && property && !cpp.empty()) {
        written.emplace_back();
        written.back().param.name = "value";
    }
    // One C++ parameter more than written is the result, and its type becomes m.result. For
    // example, a get declared "" with a single pointer parameter gets no parameters and that type
    // as its result. The result must be ByRef, i.e. a pointer, and not a ParamArray.
    if (cpp.size() == written.size() + 1) {
        ParamInfo last = std::move(cpp.back());
        cpp.pop_back();
        if (last.passing != Passing::ByRef || last.paramArray)
            m.problems.push_back("the result parameter must be a pointer");
        m.result = std::move(last.type);
    } else if (cpp.size() != written.size()) {
        m.problems.push_back("declares " + std::to_string(written.size()) +
                             " parameters, the C++ member has " + std::to_string(cpp.size()));
    }
    // Only positions present in both lists are paired; a count mismatch was already reported
    // above.
    for (std::size_t i = 0; i < written.size() && i < cpp.size(); ++i) {
        WrittenParam& w = written[i];
        const ParamInfo& c = cpp[i];
        // Written types are compared by name only. A ParamArray's written type is skipped because
        // parsing already replaced it with Variant().
        if (w.typeWritten && !w.param.paramArray && !SameName(w.param.type.name, c.type.name))
            m.problems.push_back("parameter " + w.param.name + " is written As " +
                                 w.param.type.name + " but is " + c.type.name + " in C++");
        if (w.param.paramArray != c.paramArray)
            m.problems.push_back("parameter " + w.param.name +
                                 ": a ParamArray is exactly a const std::vector<Variant>&");
        else if (w.passingWritten && w.param.passing != c.passing)
            m.problems.push_back("parameter " + w.param.name +
                                 " is written with the other passing than its C++ type");
        w.param.type = c.type;
        w.param.passing = c.passing;
        m.params.push_back(std::move(w.param));
    }
    // A get must have a result. A let or set has none and takes its value as the last parameter,
    // and for a set that value must be an Object.
    if (m.kind == MemberKind::Get && !m.result)
        m.problems.push_back("a property get needs a result");
    if (property && m.result) m.problems.push_back("a property let or set has no result");
    if (property && m.params.empty()) m.problems.push_back("a property let or set needs its value");
    if (m.kind == MemberKind::Set && !m.params.empty() &&
        m.params.back().type.vt != VarType::Object)
        m.problems.push_back("a property set takes an object");
}

} // namespace detail

// --- InterfaceInfo ---

std::vector<std::string> InterfaceInfo::FindProblems(const std::string& name,
                                                     const std::vector<MemberInfo>& members) {
    std::vector<std::string> problems;
    auto add = [&](const MemberInfo& m, const std::string& what) {
        problems.push_back(name + "." + m.name + " [" + KindName(m.kind) + "]: " + what);
    };
    // Row 0 must sit in the slot right after IDispatch::Invoke, one slot per row. For example,
    // with Invoke in slot k, row 2 must be in slot k+3.
    const int firstSlot = detail::SlotOf(&IDispatch::Invoke) + 1;
    // A table with any member that has an invoker is checked as dual. Otherwise every row must be
    // an event with slot -1.
    bool dual = std::any_of(members.begin(), members.end(),
                            [](const MemberInfo& m) { return m.invoke != nullptr; });
    // Identifiers are checked after the same assignment that the constructor performs later.
    std::vector<MemberInfo> list = WithIds(members);
    std::map<std::pair<DISPID, int>, std::string> seen;
    std::map<DISPID, std::string> nameOfId;
    for (std::size_t row = 0; row < list.size(); ++row) {
        const MemberInfo& m = list[row];
        for (const auto& p : m.problems)
            add(m, p);
        if (dual && m.slot != firstSlot + int(row))
            add(m, "is in slot " + std::to_string(m.slot) + " of the C++ interface but in row " +
                       std::to_string(row) + " of the table (slot " +
                       std::to_string(firstSlot + int(row)) + ")");
        if (!dual && m.slot >= 0) add(m, "an event has no C++ member");
        // After an Optional parameter, every later one must be Optional or the ParamArray.
        bool optionalSeen = false;
        for (std::size_t i = 0; i < m.params.size(); ++i) {
            const ParamInfo& p = m.params[i];
            if (p.paramArray && (i + 1 != m.params.size() || p.optional))
                add(m, "a ParamArray is the last parameter and not Optional");
            if (!p.optional && !p.paramArray && optionalSeen)
                add(m, "parameter " + p.name + " follows an Optional one");
            optionalSeen = optionalSeen || p.optional;
        }
        // Unlisted rows get the slot and parameter checks but not the identifier checks.
        if (!m.listed) continue;
        // An identifier may carry at most one member of each kind, so a get and a let may share
        // it.
        if (!seen.emplace(std::pair(*m.id, KindIndex(m.kind)), m.name).second)
            add(m, "a second " + std::string(KindName(m.kind)) + " with identifier " +
                       std::to_string(*m.id));
        // Different names on one identifier are a fault; names are compared lower-cased.
        auto [it, added] = nameOfId.emplace(*m.id, Lower(m.name));
        if (!added && it->second != Lower(m.name))
            add(m, "shares identifier " + std::to_string(*m.id) + " with " + it->second);
    }
    return problems;
}

InterfaceInfo::InterfaceInfo(std::string name, IID iid, std::vector<MemberInfo> members,
                             std::string help)
    : name_(std::move(name)), iid_(iid), help_(std::move(help)) {
    // Prints every problem to stderr and then aborts; no exception is thrown.
    if (auto problems = FindProblems(name_, members); !problems.empty()) {
        std::fprintf(stderr, "The table of interface %s is wrong:\n", name_.c_str());
        for (const auto& p : problems)
            std::fprintf(stderr, "  %s\n", p.c_str());
        std::abort();
    }
    // members_ must not change size after this point, because entries_ holds pointers into it.
    members_ = WithIds(std::move(members));
    for (const auto& m : members_) {
        if (!m.listed) continue;
        std::string lower = Lower(m.name);
        auto at = std::lower_bound(names_.begin(), names_.end(), lower,
                                   [](const auto& e, const std::string& n) { return e.first < n; });
        // names_ stays sorted and unique, and the first listed member of a name decides its
        // identifier.
        if (at == names_.end() || at->first != lower) names_.insert(at, {lower, *m.id});
        auto entry = std::lower_bound(entries_.begin(), entries_.end(), *m.id,
                                      [](const Entry& e, DISPID id) { return e.id < id; });
        // A new identifier is inserted at its lower bound with four null kind pointers.
        // FindProblems has already ruled out two listed members with the same identifier and kind.
        if (entry == entries_.end() || entry->id != *m.id)
            entry = entries_.insert(entry, {*m.id, {}});
        entry->byKind[KindIndex(m.kind)] = &m;
    }
}

std::string InterfaceInfo::ClassName() const {
    return name_.starts_with('_') ? name_.substr(1) : name_;
}

HRESULT InterfaceInfo::IdOfName(std::string_view name, DISPID* id) const {
    std::string lower = Lower(name);
    auto at = std::lower_bound(names_.begin(), names_.end(), lower,
                               [](const auto& e, const std::string& n) { return e.first < n; });
    // *id is written only when the lower-cased name is found.
    if (at == names_.end() || at->first != lower) return DISP_E_UNKNOWNNAME;
    *id = at->second;
    return S_OK;
}

const MemberInfo* InterfaceInfo::Find(DISPID id, InvokeFlags flags) const {
    auto entry = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& e, DISPID v) { return e.id < v; });
    if (entry == entries_.end() || entry->id != id) return nullptr;
    auto [method, get, let, set] = entry->byKind;
    // A get wins whenever the flags allow one. A method call with no method falls back to the get,
    // as VB's o.Member(args) sets both flags. For example, with METHOD|PROPERTYGET on an
    // identifier that has only a method, the first test fails and the second returns the method.
    if ((flags & DISPATCH_PROPERTYGET) && get) return get;
    if (flags & DISPATCH_METHOD) return method ? method : get;
    // Let and Set do not stand in for each other, so a put on a set-only property finds nothing.
    if (flags & DISPATCH_PROPERTYPUT) return let;
    if (flags & DISPATCH_PROPERTYPUTREF) return set;
    return nullptr;
}

HRESULT InterfaceInfo::Invoke(void* self, DISPID id, InvokeFlags flags,
                              std::span<const Variant> args, Variant* result) const {
    const MemberInfo* m = Find(id, flags);
    // Rows without an invoker, such as events, are not callable late-bound.
    if (!m || !m->invoke) return DISP_E_MEMBERNOTFOUND;
    int count = static_cast<int>(args.size());
    // For example, with one required and one Optional parameter, 0 or 3 arguments give
    // DISP_E_BADPARAMCOUNT, while 1 or 2 reach the invoker.
    if (count < m->RequiredArgs() || (m->MaxArgs() >= 0 && count > m->MaxArgs()))
        return DISP_E_BADPARAMCOUNT;
    return m->invoke(self, *m, args, result);
}

// --- TypeLib ---

TypeLib::TypeLib(TypeLibDescription description) : TypeLibDescription(std::move(description)) {
    // Points each interface back at this library. Copying the TypeLib does not repoint them, so
    // Library() keeps answering the TypeLib that was constructed.
    for (const auto* i : interfaces)
        i->lib_ = this;
    for (const auto& c : classes) {
        if (c.defaultInterface) c.defaultInterface->lib_ = this;
        if (c.events) c.events->lib_ = this;
    }
}

const ClassInfo* TypeLib::FindClass(const CLSID& clsid) const {
    // Linear search with exact comparison of the CLSID; returns the first match or null.
    for (const auto& c : classes)
        if (c.clsid == clsid) return &c;
    return nullptr;
}

const EnumInfo* TypeLib::FindEnum(std::string_view name) const {
    // Linear search comparing names case-insensitively; returns the first match or null.
    for (const auto& e : enums)
        if (SameName(e.name, name)) return &e;
    return nullptr;
}

} // namespace com
