#include "platform/vbide/source/CodeScan.h"

#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <unordered_map>

namespace vbide {

namespace {

vbext_ProcKind ProcKindOf(vb::ProcedureKind kind) {
    return static_cast<vbext_ProcKind>(kind);
}

vbext_Scope ScopeOf(const vb::Statement& st, vbext_Scope fallback) {
    return st.scope == vb::Scope::None ? fallback : static_cast<vbext_Scope>(st.scope);
}

// Makes the members of the procedures anew and puts them among the
// variables, constants and events in file order (a property is one member,
// whatever number of procedures it has), and indexes both by name.
void LinkMembers(CodeScan& scan) {
    std::vector<ScannedMember> declared;
    for (auto& m : scan.members)
        if (m.procs.empty()) declared.push_back(std::move(m));
    scan.members.clear();
    std::unordered_map<vb::String, size_t> properties;
    size_t d = 0;
    for (size_t k = 0; k < scan.procs.size(); ++k) {
        const ScannedProc& proc = scan.procs[k];
        while (d < declared.size() && declared[d].line < proc.body)
            scan.members.push_back(std::move(declared[d++]));
        if (proc.kind != vbext_pk_Proc) {
            auto [it, added] = properties.try_emplace(vb::LCase(proc.name), scan.members.size());
            if (!added) {
                scan.members[it->second].procs.push_back(static_cast<int>(k));
                continue;
            }
        }
        ScannedMember m;
        m.name = proc.name;
        m.type = proc.kind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property;
        m.scope = proc.scope;
        m.procs.push_back(static_cast<int>(k));
        scan.members.push_back(std::move(m));
    }
    while (d < declared.size())
        scan.members.push_back(std::move(declared[d++]));
    scan.lastDeclaration = declared.empty() ? 0 : declared.back().lastLine;

    scan.memberIndex.clear();
    for (size_t k = 0; k < scan.members.size(); ++k)
        scan.memberIndex.emplace_back(NameHash(scan.members[k].name), static_cast<int>(k));
    std::sort(scan.memberIndex.begin(), scan.memberIndex.end());
    scan.procIndex.clear();
    for (size_t k = 0; k < scan.procs.size(); ++k)
        scan.procIndex.emplace_back(NameHash(scan.procs[k].name), static_cast<int>(k));
    std::sort(scan.procIndex.begin(), scan.procIndex.end());
}

class Scanner {
public:
    explicit Scanner(std::span<const std::string_view> lines) : lines_(lines), reader_(lines) {}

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
            if (first <= scan_.procs.back().bodyEnd) {
                SharedLine(first);
                return;
            }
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
            if (!scan_.procs.empty() && first <= scan_.procs.back().end)
                SharedLine(first);
            else
                AddProc(st, first, ifLine);
            break;
        case Kind::TypeStart:
            state_ = State::Type, blockLine_ = first;
            break;
        case Kind::EnumStart:
            state_ = State::Enum, blockLine_ = first;
            break;
        case Kind::Event:
            Declare(st.name, vbext_mt_Event, ScopeOf(st, vbext_Public), first, last);
            break;
        case Kind::Const:
        case Kind::Variable: {
            auto type = st.kind == Kind::Const ? vbext_mt_Const : vbext_mt_Variable;
            auto scope = ScopeOf(st, vbext_Private);
            for (std::string_view name : vb::DeclaredNames(st.list, type == vbext_mt_Variable))
                Declare(name, type, scope, first, last);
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
        if (ends.size() > 1)
            for (int end : ends)
                proc.declarationEnds.push_back(end + 1 - first);
        if (scan_.procs.empty()) firstHead_ = ends.size() > 1 && ifLine > 0 ? ifLine : first;
        scan_.procs.push_back(std::move(proc));
        state_ = State::Proc;
    }

    // A variable, constant or event.
    void Declare(std::string_view name, vbext_MemberType type, vbext_Scope scope, int first,
                 int last) {
        ScannedMember m;
        m.name = vb::String(name);
        m.type = type;
        m.scope = scope;
        m.line = first;
        m.lastLine = last;
        scan_.members.push_back(std::move(m));
    }

    void Problem(int line, const char* message) { scan_.problems.push_back({line, message}); }

    // Procedures are ranges of whole lines: a declaration behind a colon on
    // a line of the previous procedure cannot be one, and is not listed.
    void SharedLine(int line) { Problem(line, "a procedure starts on a line of the previous one"); }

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
        for (size_t k = 0; k < scan_.procs.size(); ++k)
            scan_.procs[k].start = k == 0 ? d + 1 : scan_.procs[k - 1].end + 1;
        LinkMembers(scan_);
    }

    std::span<const std::string_view> lines_;
    vb::StatementReader reader_;
    CodeScan scan_;
    State state_ = State::Module;
    int blockLine_ = 0;
    int ifLine_ = 0;    // a #If that stood alone on the last statement's line
    int firstHead_ = 0; // where the first procedure's declaration begins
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

int CodeScan::LineOf(const ScannedMember& member) const {
    return member.procs.empty() ? member.line : procs[member.procs.front()].body;
}

std::vector<Anchor> CodeScan::AnchorsOf(const ScannedMember& member) const {
    std::vector<Anchor> anchors;
    if (member.procs.empty()) anchors.push_back({member.lastLine, vbext_pk_Proc});
    for (int k : member.procs) {
        const ScannedProc& p = procs[k];
        if (p.declarationEnds.empty()) anchors.push_back({p.bodyEnd, p.kind});
        for (int end : p.declarationEnds)
            anchors.push_back({p.body + end, p.kind});
    }
    return anchors;
}

int CodeScan::FindMember(std::string_view name, vbext_MemberType type) const {
    int found = -1;
    ForEachHashed(memberIndex, name, [&](int i) {
        if (found < 0 && members[i].type == type && vb::EqualsNoCase(members[i].name, name))
            found = i;
    });
    return found;
}

CodeScan ScanCode(std::span<const std::string_view> lines) {
    return Scanner(lines).Run();
}

void UpdateScan(CodeScan& scan, int first, int lastOld, int delta, int lineCount,
                const CodeLinesOf& lines) {
    auto& procs = scan.procs;
    const int count = static_cast<int>(procs.size());
    // Edits in the declarations, or in code that was not understood, change
    // what lies outside any one procedure: the whole code is scanned again.
    if (count == 0 || !scan.problems.empty() || first <= scan.declarationLines) {
        scan = ScanCode(lines(1, lineCount));
        return;
    }

    // The window: the whole procedures that hold the edited lines, in the
    // old code's lines (none, for lines inserted between two procedures).
    // Each ends with its End line, where nothing is open.
    const int after = std::max(lastOld, first - 1) + 1; // the first line behind the edit
    const int p0 =
        static_cast<int>(std::lower_bound(procs.begin(), procs.end(), first,
                                          [](const ScannedProc& p, int l) { return p.end < l; }) -
                         procs.begin());
    int p1 =
        static_cast<int>(std::lower_bound(procs.begin(), procs.end(), after,
                                          [](const ScannedProc& p, int l) { return p.start < l; }) -
                         procs.begin()) -
        1;
    // The last edited line may go on into the procedure behind it.
    const int lastEdited = after - 1 + delta;
    if (p1 + 1 < count && procs[p1 + 1].start == after && lastEdited >= 1 &&
        vb::ContinuesOnNextLine(lines(lastEdited, lastEdited).front()))
        ++p1;
    p1 = std::max(p1, p0 - 1);
    const int w0 = p0 < count ? procs[p0].start : procs.back().end + 1;
    const int w1 = after > procs.back().end ? lineCount - delta : p1 >= p0 ? procs[p1].end : w0 - 1;

    // Declarations among the procedures (which VB refuses) are members
    // that no procedure gives: the whole code is scanned again for them.
    if (scan.lastDeclaration > scan.declarationLines) {
        scan = ScanCode(lines(1, lineCount));
        return;
    }
    // Before the first procedure, the declarations may go on into it.
    if (p0 == 0 && w0 > 1 && vb::ContinuesOnNextLine(lines(w0 - 1, w0 - 1).front())) {
        scan = ScanCode(lines(1, lineCount));
        return;
    }
    CodeScan window = ScanCode(lines(w0, w1 + delta));
    // Without a procedure of its own, a window at the front hands the first
    // procedure to the one behind it, whose comments may hide declarations.
    if (!window.problems.empty() || window.declarationLines > 0 || window.lastDeclaration > 0 ||
        (p0 == 0 && window.procs.empty())) {
        scan = ScanCode(lines(1, lineCount));
        return;
    }

    auto shift = [](ScannedProc& p, int by) {
        p.start += by, p.body += by, p.bodyEnd += by, p.end += by;
    };
    for (auto& p : window.procs)
        shift(p, w0 - 1);
    const auto replaced = static_cast<size_t>(p1 - p0 + 1);
    bool same = replaced == window.procs.size();
    for (size_t k = 0; same && k < replaced; ++k) {
        const ScannedProc &was = procs[p0 + k], &now = window.procs[k];
        same = was.name == now.name && was.kind == now.kind && was.scope == now.scope;
    }
    if (same) {
        std::move(window.procs.begin(), window.procs.end(), procs.begin() + p0);
    } else {
        procs.erase(procs.begin() + p0, procs.begin() + p0 + replaced);
        procs.insert(procs.begin() + p0, std::make_move_iterator(window.procs.begin()),
                     std::make_move_iterator(window.procs.end()));
    }
    const size_t next = p0 + window.procs.size();
    for (size_t k = next; k < procs.size(); ++k)
        shift(procs[k], delta);
    // The procedure after the window starts right behind what comes before it.
    if (next < procs.size())
        procs[next].start = (next > 0 ? procs[next - 1].end : scan.declarationLines) + 1;

    // Members follow their procedures; only new or other procedures make
    // them anew.
    if (!same) {
        LinkMembers(scan);
    }
}

} // namespace vbide
