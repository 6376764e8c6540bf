#include "platform/vbide/source/CodeScan.h"

#include "platform/vbide/source/Text.h"

#include <algorithm>

namespace vbide {

using namespace text;

namespace {

// One physical line with its strings emptied and its comment removed.
struct LexedLine {
    vb::String code;
    bool comment = false;   // the line is or ends in a comment
    bool continues = false; // ends with the line-continuation mark " _"
    bool hasCode = false;
};

bool EndsWithContinuation(std::string_view raw) {
    raw = TrimRight(raw);
    return !raw.empty() && raw.back() == '_' && (raw.size() == 1 || IsBlank(raw[raw.size() - 2]));
}

bool IsWordAt(std::string_view s, std::string_view word) {
    return StartsWithNoCase(s, word) && (s.size() == word.size() || !IsNameChar(s[word.size()]));
}

// A comment continued with " _" makes the next line a comment too, as VB has it.
LexedLine Lex(std::string_view raw, bool inComment) {
    LexedLine out;
    bool continues = EndsWithContinuation(raw);
    if (inComment) {
        out.comment = true;
        out.continues = continues;
        return out;
    }
    out.code.reserve(raw.size());
    bool inString = false;
    bool atStatementStart = true;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (inString) {
            if (c == '"') {
                if (i + 1 < raw.size() && raw[i + 1] == '"') {
                    ++i;
                } else {
                    inString = false;
                    out.code += '"';
                }
            }
            continue;
        }
        if (c == '\'') {
            out.comment = true;
            break;
        }
        if (IsBlank(c)) {
            out.code += c;
            continue;
        }
        if (atStatementStart && IsWordAt(raw.substr(i), "Rem")) {
            out.comment = true;
            break;
        }
        atStatementStart = c == ':';
        out.code += c;
        if (c == '"') inString = true;
    }
    if (inString) { // an unterminated string holds the "_"
        out.code += '"';
        continues = false;
    }
    out.continues = continues;
    if (continues && !out.comment) {
        size_t n = out.code.find_last_not_of(" \t");
        if (n != vb::String::npos && out.code[n] == '_') out.code.erase(n);
    }
    out.hasCode = !Trim(out.code).empty();
    return out;
}

class Words {
public:
    explicit Words(std::string_view s) : rest_(s) {}
    std::string_view Next() {
        rest_ = TrimLeft(rest_);
        size_t n = 0;
        while (n < rest_.size() && !IsBlank(rest_[n]))
            ++n;
        std::string_view w = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return w;
    }
    std::string_view Rest() const { return TrimLeft(rest_); }

private:
    std::string_view rest_;
};

bool IsNumber(std::string_view w) {
    return !w.empty() &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class Kind {
    Other,
    Proc,
    EndProc,
    TypeStart,
    EnumStart,
    EndType,
    EndEnum,
    Event,
    Const,
    Variable
};

struct Statement {
    Kind kind = Kind::Other;
    vbext_ProcKind procKind = vbext_pk_Proc;
    bool hasScope = false;
    vbext_Scope scope = vbext_Public;
    std::string_view name; // procedure, event
    std::string_view list; // names of a Const or variable declaration
};

Statement Classify(std::string_view text) {
    Statement st;
    Words words(text);
    std::string_view w = words.Next();
    if (IsNumber(w)) w = words.Next(); // a line number

    if (EqualsNoCase(w, "End")) {
        std::string_view what = LeadingName(words.Next());
        if (EqualsNoCase(what, "Sub") || EqualsNoCase(what, "Function") ||
            EqualsNoCase(what, "Property"))
            st.kind = Kind::EndProc;
        else if (EqualsNoCase(what, "Type"))
            st.kind = Kind::EndType;
        else if (EqualsNoCase(what, "Enum"))
            st.kind = Kind::EndEnum;
        return st;
    }

    bool declaresVariables = false;
    if (EqualsNoCase(w, "Public") || EqualsNoCase(w, "Global")) {
        st.hasScope = true, st.scope = vbext_Public, declaresVariables = true;
    } else if (EqualsNoCase(w, "Private") || EqualsNoCase(w, "Dim")) {
        st.hasScope = true, st.scope = vbext_Private, declaresVariables = true;
    } else if (EqualsNoCase(w, "Friend")) {
        st.hasScope = true, st.scope = vbext_Friend;
    }
    if (st.hasScope) {
        st.list = words.Rest();
        w = words.Next();
    }
    bool isStatic = EqualsNoCase(w, "Static");
    if (isStatic) w = words.Next();

    if (EqualsNoCase(w, "Sub") || EqualsNoCase(w, "Function")) {
        st.kind = Kind::Proc;
        st.name = LeadingName(words.Next());
    } else if (EqualsNoCase(w, "Property")) {
        std::string_view k = words.Next();
        st.procKind = EqualsNoCase(k, "Get")   ? vbext_pk_Get
                      : EqualsNoCase(k, "Let") ? vbext_pk_Let
                      : EqualsNoCase(k, "Set") ? vbext_pk_Set
                                               : vbext_pk_Proc;
        if (st.procKind != vbext_pk_Proc) {
            st.kind = Kind::Proc;
            st.name = LeadingName(words.Next());
        }
    } else if (isStatic) {
        return st;
    } else if (EqualsNoCase(w, "Type")) {
        st.kind = Kind::TypeStart;
    } else if (EqualsNoCase(w, "Enum")) {
        st.kind = Kind::EnumStart;
    } else if (EqualsNoCase(w, "Event")) {
        st.kind = Kind::Event;
        st.name = LeadingName(words.Next());
    } else if (EqualsNoCase(w, "Const")) {
        st.kind = Kind::Const;
        st.list = words.Rest();
    } else if (EqualsNoCase(w, "Declare")) {
        return st; // an external procedure: neither a procedure nor a member here
    } else if (declaresVariables) {
        st.kind = Kind::Variable;
    }
    if ((st.kind == Kind::Proc || st.kind == Kind::Event) && st.name.empty()) st.kind = Kind::Other;
    return st;
}

// The names of a comma-separated declaration list ("a As Long, b(3) As X").
template <class F> void ForEachDeclaredName(std::string_view list, bool variables, F&& f) {
    int depth = 0;
    size_t from = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        char c = i < list.size() ? list[i] : ',';
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c != ',' || depth > 0) continue;
        std::string_view item = TrimLeft(list.substr(from, i - from));
        from = i + 1;
        if (variables && IsWordAt(item, "WithEvents")) item = TrimLeft(item.substr(10));
        std::string_view name = LeadingName(item);
        if (!name.empty()) f(name);
    }
}

class Scanner {
public:
    explicit Scanner(const std::vector<std::string_view>& lines)
        : lines_(lines), isCode_(lines.size() + 2, 0) {}

    CodeScan Run() {
        const int n = static_cast<int>(lines_.size());
        int i = 0;
        vb::String logical;
        while (i < n) {
            int first = i + 1;
            logical.clear();
            bool inComment = false;
            LexedLine lexed;
            do {
                lexed = Lex(lines_[i], inComment);
                isCode_[i + 1] = lexed.hasCode;
                logical += ' ';
                logical += lexed.code;
                inComment = lexed.comment && lexed.continues;
                ++i;
            } while (lexed.continues && i < n);
            Logical(logical, first, i);
        }
        Finish(n);
        return std::move(scan_);
    }

private:
    enum class State { Module, Proc, Type, Enum };

    void Logical(std::string_view code, int first, int last) {
        size_t from = 0;
        for (size_t i = 0; i <= code.size(); ++i) {
            if (i < code.size() && code[i] != ':') continue;
            std::string_view text = code.substr(from, i - from);
            from = i + 1;
            if (!Trim(text).empty()) Handle(Classify(text), first, last);
        }
    }

    void Handle(const Statement& st, int first, int last) {
        switch (state_) {
        case State::Proc:
            if (st.kind == Kind::EndProc) {
                scan_.procs.back().end = last;
                state_ = State::Module;
                return;
            }
            if (st.kind != Kind::Proc) return;
            Problem(first, "a procedure starts before the previous one has ended");
            scan_.procs.back().end = first - 1;
            state_ = State::Module;
            break;
        case State::Type:
            if (st.kind == Kind::EndType) state_ = State::Module;
            return;
        case State::Enum:
            if (st.kind == Kind::EndEnum) state_ = State::Module;
            return;
        case State::Module:
            break;
        }
        switch (st.kind) {
        case Kind::Proc:
            AddProc(st, first, last);
            break;
        case Kind::TypeStart:
            state_ = State::Type, blockLine_ = first;
            break;
        case Kind::EnumStart:
            state_ = State::Enum, blockLine_ = first;
            break;
        case Kind::Event:
            AddMember(st.name, vbext_mt_Event, st.hasScope ? st.scope : vbext_Public, first, last);
            break;
        case Kind::Const:
        case Kind::Variable: {
            auto type = st.kind == Kind::Const ? vbext_mt_Const : vbext_mt_Variable;
            auto scope = st.hasScope ? st.scope : vbext_Private;
            ForEachDeclaredName(st.list, type == vbext_mt_Variable, [&](std::string_view name) {
                AddMember(name, type, scope, first, last);
            });
            break;
        }
        case Kind::EndProc:
            Problem(first, "'End' of a procedure that was never started");
            break;
        default:
            break;
        }
    }

    void AddProc(const Statement& st, int first, int last) {
        ScannedProc proc;
        proc.name = vb::String(st.name);
        proc.kind = st.procKind;
        proc.scope = st.hasScope ? st.scope : vbext_Public;
        proc.body = first;
        proc.bodyEnd = last;
        scan_.procs.push_back(std::move(proc));
        state_ = State::Proc;
        if (st.procKind != vbext_pk_Proc) {
            // A property is one member, whatever number of procedures it has.
            auto [it, added] = properties_.try_emplace(Lower(st.name), scan_.members.size());
            if (!added) {
                scan_.members[it->second].anchors.push_back(last);
                return;
            }
        }
        AddMember(st.name, st.procKind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property,
                  st.hasScope ? st.scope : vbext_Public, first, last);
    }

    void AddMember(std::string_view name, vbext_MemberType type, vbext_Scope scope, int first,
                   int last) {
        ScannedMember m;
        m.name = vb::String(name);
        m.type = type;
        m.scope = scope;
        m.line = first;
        m.anchors.push_back(last);
        scan_.members.push_back(std::move(m));
    }

    void Problem(int line, const char* message) { scan_.problems.push_back({line, message}); }

    void Finish(int n) {
        if (state_ == State::Proc) {
            Problem(scan_.procs.back().body, "the procedure has no 'End'");
            scan_.procs.back().end = n;
        } else if (state_ != State::Module) {
            Problem(blockLine_, state_ == State::Type ? "'Type' without 'End Type'"
                                                      : "'Enum' without 'End Enum'");
        }
        int firstBody = scan_.procs.empty() ? n + 1 : scan_.procs.front().body;
        int d = firstBody - 1;
        while (d > 0 && !isCode_[d])
            --d;
        scan_.declarationLines = d;
        for (size_t k = 0; k < scan_.procs.size(); ++k) {
            scan_.procs[k].start = k == 0 ? d + 1 : scan_.procs[k - 1].end + 1;
            scan_.procIndex.emplace_back(NameHash(scan_.procs[k].name), static_cast<int>(k));
        }
        for (size_t k = 0; k < scan_.members.size(); ++k)
            scan_.memberIndex.emplace_back(NameHash(scan_.members[k].name), static_cast<int>(k));
        std::sort(scan_.procIndex.begin(), scan_.procIndex.end());
        std::sort(scan_.memberIndex.begin(), scan_.memberIndex.end());
    }

    const std::vector<std::string_view>& lines_;
    std::vector<char> isCode_;
    CodeScan scan_;
    State state_ = State::Module;
    int blockLine_ = 0;
    std::unordered_map<vb::String, size_t> properties_;
};

} // namespace

namespace {

// The indexes of the entries whose hash is that of `name`, in index order.
template <class F>
void ForEachHashed(const CodeScan::NameIndex& index, std::string_view name, F&& f) {
    std::size_t hash = NameHash(name);
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(hash, -1));
    for (; it != index.end() && it->first == hash; ++it)
        f(it->second);
}

} // namespace

std::size_t NameHash(std::string_view name) {
    std::size_t h = 14695981039346656037ull;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
    return h;
}

const ScannedProc* CodeScan::FindProc(std::string_view name, vbext_ProcKind kind) const {
    const ScannedProc* found = nullptr;
    ForEachHashed(procIndex, name, [&](int i) {
        const ScannedProc& p = procs[i];
        if (!found && p.kind == kind && EqualsNoCase(p.name, name)) found = &p;
    });
    return found;
}

const ScannedProc* CodeScan::ProcAtLine(int line) const {
    auto it = std::upper_bound(procs.begin(), procs.end(), line,
                               [](int l, const ScannedProc& p) { return l < p.start; });
    if (it == procs.begin()) return nullptr;
    --it;
    return line <= it->end ? &*it : nullptr;
}

int CodeScan::FindMember(std::string_view name, vbext_MemberType type) const {
    int found = -1;
    ForEachHashed(memberIndex, name, [&](int i) {
        if (found < 0 && members[i].type == type && EqualsNoCase(members[i].name, name)) found = i;
    });
    return found;
}

CodeScan ScanCode(const std::vector<std::string_view>& lines) {
    return Scanner(lines).Run();
}

} // namespace vbide
