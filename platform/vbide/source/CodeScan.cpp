#include "platform/vbide/source/CodeScan.h"

#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace vbide {

namespace {

vbext_ProcKind ProcKindOf(vb::ProcedureKind kind) {
    return static_cast<vbext_ProcKind>(kind);
}

vbext_Scope ScopeOf(const vb::Statement& st, vbext_Scope fallback) {
    return st.scope == vb::Scope::None ? fallback : static_cast<vbext_Scope>(st.scope);
}

class Scanner {
public:
    explicit Scanner(const std::vector<std::string_view>& lines) : lines_(lines), reader_(lines) {}

    CodeScan Run() {
        while (reader_.Next())
            Handle(reader_.Current(), reader_.FirstLine() + 1, reader_.LastLine() + 1);
        Finish(static_cast<int>(lines_.size()));
        return std::move(scan_);
    }

private:
    using Kind = vb::StatementKind;
    enum class State { Module, Proc, Type, Enum };

    void Handle(const vb::Statement& st, int first, int last) {
        // A #If just before a procedure's declaration may open alternative
        // declarations of it.
        const int ifLine = ifLine_;
        ifLine_ = st.kind == Kind::DirectiveIf && reader_.EndsLogicalLine() ? first : 0;
        switch (state_) {
        case State::Proc:
            if (st.kind == Kind::EndProcedure) {
                scan_.procs.back().end = last;
                state_ = State::Module;
                return;
            }
            if (st.kind != Kind::Procedure) return;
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
        case Kind::Procedure:
            AddProc(st, first, ifLine);
            break;
        case Kind::TypeStart:
            state_ = State::Type, blockLine_ = first;
            break;
        case Kind::EnumStart:
            state_ = State::Enum, blockLine_ = first;
            break;
        case Kind::Event:
            AddMember(st.name, vbext_mt_Event, ScopeOf(st, vbext_Public), first, {last});
            break;
        case Kind::Const:
        case Kind::Variable: {
            auto type = st.kind == Kind::Const ? vbext_mt_Const : vbext_mt_Variable;
            auto scope = ScopeOf(st, vbext_Private);
            for (std::string_view name : vb::DeclaredNames(st.list, type == vbext_mt_Variable))
                AddMember(name, type, scope, first, {last});
            break;
        }
        case Kind::EndProcedure:
            Problem(first, "'End' of a procedure that was never started");
            break;
        default:
            break;
        }
    }

    void AddProc(const vb::Statement& st, int first, int ifLine) {
        ScannedProc proc;
        proc.name = vb::String(st.name);
        proc.kind = ProcKindOf(st.procedureKind);
        proc.scope = ScopeOf(st, vbext_Public);
        proc.body = first;
        // Moves the reader past alternative declarations under #If.
        std::vector<int> ends;
        proc.bodyEnd = vb::ReadDeclaration(reader_, &ends) + 1;
        for (int& end : ends)
            ++end;
        if (scan_.procs.empty()) firstHead_ = ends.size() > 1 && ifLine > 0 ? ifLine : first;
        const vbext_ProcKind kind = proc.kind;
        const vbext_Scope scope = proc.scope;
        scan_.procs.push_back(std::move(proc));
        const vb::String& name = scan_.procs.back().name;
        state_ = State::Proc;
        if (kind != vbext_pk_Proc) {
            // A property is one member, whatever number of procedures it has.
            auto [it, added] = properties_.try_emplace(vb::LCase(name), scan_.members.size());
            if (!added) {
                auto& anchors = scan_.members[it->second].anchors;
                anchors.insert(anchors.end(), ends.begin(), ends.end());
                return;
            }
        }
        AddMember(name, kind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property, scope, first,
                  std::move(ends));
    }

    void AddMember(std::string_view name, vbext_MemberType type, vbext_Scope scope, int first,
                   std::vector<int> anchors) {
        ScannedMember m;
        m.name = vb::String(name);
        m.type = type;
        m.scope = scope;
        m.line = first;
        m.anchors = std::move(anchors);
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
        int d = (scan_.procs.empty() ? n + 1 : firstHead_) - 1;
        while (d > 0 && !reader_.LineHasCode(d - 1))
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
    vb::StatementReader reader_;
    CodeScan scan_;
    State state_ = State::Module;
    int blockLine_ = 0;
    int ifLine_ = 0;    // a #If that stood alone on the last statement's line
    int firstHead_ = 0; // where the first procedure's declaration begins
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
        h = (h ^ static_cast<unsigned char>(vb::LCase(c))) * 1099511628211ull;
    return h;
}

const ScannedProc* CodeScan::FindProc(std::string_view name, vbext_ProcKind kind) const {
    const ScannedProc* found = nullptr;
    ForEachHashed(procIndex, name, [&](int i) {
        const ScannedProc& p = procs[i];
        if (!found && p.kind == kind && vb::EqualsNoCase(p.name, name)) found = &p;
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
        if (found < 0 && members[i].type == type && vb::EqualsNoCase(members[i].name, name))
            found = i;
    });
    return found;
}

CodeScan ScanCode(const std::vector<std::string_view>& lines) {
    return Scanner(lines).Run();
}

} // namespace vbide
