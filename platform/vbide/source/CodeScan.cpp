#include "platform/vbide/source/CodeScan.h"

#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vbide {

namespace {

vbext_ProcKind ProcKindOf(vb::ProcedureKind kind) {
    return static_cast<vbext_ProcKind>(kind);
}

vbext_Scope ScopeOf(const vb::Statement& st, vbext_Scope fallback) {
    return st.scope == vb::Scope::None ? fallback : static_cast<vbext_Scope>(st.scope);
}

bool IsDirective(vb::StatementKind kind) {
    using Kind = vb::StatementKind;
    return kind == Kind::DirectiveIf || kind == Kind::DirectiveElseIf ||
           kind == Kind::DirectiveElse || kind == Kind::DirectiveEndIf;
}

} // namespace

class CodeScanner {
public:
    explicit CodeScanner(std::span<const std::string_view> lines) : lines_(lines), reader_(lines) {}

    CodeScan Run() {
        while (reader_.Next())
            Handle(reader_.Current(), reader_.FirstLine() + 1, reader_.LastLine() + 1);
        Finish(static_cast<int>(lines_.size()));
        return std::move(scan_);
    }

private:
    using Kind = vb::StatementKind;
    enum class State { Module, Proc, Type, Enum };

    ScannedProc& Current() { return scan_.procs_.back(); }

    void Handle(const vb::Statement& st, int first, int last) {
        // A #If just before a procedure's declaration may open alternative
        // declarations of it.
        const int ifLine = ifLine_;
        ifLine_ = st.kind == Kind::DirectiveIf && reader_.EndsLogicalLine() ? first : 0;
        if (state_ == State::Module) CountModuleIf(st.kind);
        switch (state_) {
        case State::Proc:
            if (st.kind == Kind::EndProcedure) {
                Current().end = last;
                state_ = State::Module;
                return;
            }
            if (IsDirective(st.kind)) return BodyDirective(st.kind);
            if (st.kind != Kind::Procedure) return;
            if (first <= Current().bodyEnd) {
                SharedLine(first);
                return;
            }
            if (openedBefore_) {
                // A declaration under a #If that began before this procedure,
                // other than the alternatives read with its declaration.
                Refuse();
                return;
            }
            Problem(first, "a procedure starts before the previous one has ended");
            Current().end = first - 1;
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
            if (!scan_.procs_.empty() && first <= Current().end)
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
        alternative_.push_back(moduleIfs_.empty() ? std::nullopt
                                                  : std::optional(moduleIfs_.back()));
        if (ends.size() > 1) {
            for (int end : ends)
                proc.declarationEnds.push_back(end + 1 - first);
            CountModuleIf(Kind::DirectiveEndIf); // read with the alternatives
        }
        if (scan_.procs_.empty()) {
            firstHead_ = ends.size() > 1 && ifLine > 0 ? ifLine : first;
            firstIf_ = ifLine;
        }
        scan_.procs_.push_back(std::move(proc));
        state_ = State::Proc;
        nested_ = 0;
        openedBefore_ = false;
    }

    // A #If, #ElseIf, #Else or #End If in a procedure's body: one that
    // belongs to a #If before the declaration means the procedure's lines
    // are not all compiled together.
    void BodyDirective(Kind kind) {
        if (kind == Kind::DirectiveIf) {
            ++nested_;
        } else if (nested_ == 0) {
            openedBefore_ = true;
            CountModuleIf(kind);
            // The #If before the first procedure is its own, not the
            // declarations': nothing may be added to the declarations under it.
            if (scan_.procs_.size() == 1) {
                scan_.firstOpensBefore_ = true;
                if (firstIf_ > 0) firstHead_ = firstIf_;
            }
        } else if (kind == Kind::DirectiveEndIf) {
            --nested_;
        }
    }

    // The #If blocks outside any procedure's own ones that the reader is in,
    // each with the directive of the alternative it is in.
    void CountModuleIf(Kind kind) {
        if (kind == Kind::DirectiveIf) {
            moduleIfs_.push_back(kind);
        } else if (!moduleIfs_.empty()) {
            if (kind == Kind::DirectiveEndIf)
                moduleIfs_.pop_back();
            else if (kind == Kind::DirectiveElseIf || kind == Kind::DirectiveElse)
                moduleIfs_.back() = kind;
        }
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

    void Refuse() {
        ScannedProc& proc = Current();
        if (proc.refusal.empty())
            proc.refusal = "the procedure '" + proc.name +
                           "' is not changed: a declaration under '#If' in it cannot be read as "
                           "an alternative of its own";
    }

    // Procedures are ranges of whole lines: a declaration behind a colon on
    // a line of the previous procedure cannot be one, and is not listed.
    void SharedLine(int line) { Problem(line, "a procedure starts on a line of the previous one"); }

    void Finish(int n) {
        if (state_ == State::Proc) {
            Problem(Current().body, "the procedure has no 'End'");
            Current().end = n;
        } else if (state_ != State::Module) {
            Problem(blockLine_, state_ == State::Type ? "'Type' without 'End Type'"
                                                      : "'Enum' without 'End Enum'");
        }
        auto& procs = scan_.procs_;
        const int d = vb::DeclarationLineCount(reader_, (procs.empty() ? n + 1 : firstHead_) - 1);
        scan_.declarationLines = d;
        for (size_t k = 0; k < procs.size(); ++k)
            procs[k].start = k == 0 ? d + 1 : procs[k - 1].end + 1;
        scan_.moved_ = static_cast<int>(procs.size());
        scan_.LinkMembers();
        RefuseDeclaredTwice();
        for (const ScannedProc& p : procs)
            scan_.refusals += p.refusal.empty() ? 0 : 1;
    }

    // A procedure declared whole more than once (under each alternative of
    // a #If, or by mistake) is one name for several places: an edit made by
    // name could reach only one of them, so none of them is changed. Under
    // #If that is valid code, and the message says so; declared plainly and
    // again under #If, it says where each declaration stands.
    void RefuseDeclaredTwice() {
        auto& procs = scan_.procs_;
        std::unordered_map<vb::String, std::vector<size_t>> twins; // by lower-cased name and kind
        std::vector<vb::String> order;
        for (size_t k = 0; k < procs.size(); ++k) {
            if (!scan_.HasTwin(procs[k])) continue;
            const vb::String key =
                vb::LCase(procs[k].name) + '|' + std::to_string(static_cast<int>(procs[k].kind));
            auto [it, added] = twins.try_emplace(key);
            if (added) order.push_back(key);
            it->second.push_back(k);
        }
        for (const vb::String& key : order) {
            const std::vector<size_t>& places = twins[key];
            const auto under = std::count_if(places.begin(), places.end(),
                                             [&](size_t k) { return alternative_[k].has_value(); });
            for (size_t k : places) {
                ScannedProc& p = procs[k];
                if (!p.refusal.empty()) continue;
                vb::String why = "it is declared more than once";
                if (under == static_cast<std::ptrdiff_t>(places.size()))
                    why = "it is declared under more than one '#If' alternative, so it must be "
                          "changed by hand";
                else if (under > 0)
                    why = DeclaredHereAndThere(places, k) + ", so it must be changed by hand";
                p.refusal = "the procedure '" + p.name + "' is not changed: " + why;
            }
        }
    }

    // "it is declared twice, plainly here and under an '#Else' alternative
    // below": each place from the one at `here`, without line numbers, which
    // later edits elsewhere would make wrong.
    vb::String DeclaredHereAndThere(const std::vector<size_t>& places, size_t here) const {
        auto where = [&](size_t k) -> vb::String {
            const std::optional<Kind> kind = alternative_[k];
            const vb::String how = !kind                       ? vb::String("plainly")
                                   : kind == Kind::DirectiveIf ? "under an '#If' alternative"
                                   : kind == Kind::DirectiveElseIf
                                       ? "under an '#ElseIf' alternative"
                                       : "under an '#Else' alternative";
            return how + (k == here ? " here" : k < here ? " above" : " below");
        };
        std::vector<vb::String> parts{where(here)};
        for (size_t k : places)
            if (k != here) parts.push_back(where(k));
        vb::String text =
            "it is declared " +
            (places.size() == 2 ? vb::String("twice") : std::to_string(places.size()) + " times");
        for (size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? ", " : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        return text;
    }

    std::span<const std::string_view> lines_;
    vb::StatementReader reader_;
    CodeScan scan_;
    State state_ = State::Module;
    int blockLine_ = 0;
    int ifLine_ = 0;    // a #If that stood alone on the last statement's line
    int firstHead_ = 0; // where the first procedure's declaration begins
    int firstIf_ = 0;   // a #If alone on the line before it
    // In the procedure being read: #If blocks opened in its body, and
    // whether a directive of a #If opened before its declaration was met.
    int nested_ = 0;
    bool openedBefore_ = false;
    std::vector<Kind> moduleIfs_;
    // Per procedure: the directive of the #If alternative it is declared
    // in; none when it is declared outside any.
    std::vector<std::optional<Kind>> alternative_;
};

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

// --- procedures and their moves ------------------------------------------------

// Makes the members of the procedures anew and puts them among the
// variables, constants and events in file order (a property is one member,
// whatever number of procedures it has), and indexes both by name.
void CodeScan::LinkMembers() {
    Settle(ProcCount());
    std::vector<ScannedMember> declared;
    for (auto& m : members)
        if (m.procs.empty()) declared.push_back(std::move(m));
    members.clear();
    std::unordered_map<vb::String, size_t> properties;
    size_t d = 0;
    for (size_t k = 0; k < procs_.size(); ++k) {
        const ScannedProc& proc = procs_[k];
        while (d < declared.size() && declared[d].line < proc.body)
            members.push_back(std::move(declared[d++]));
        if (proc.kind != vbext_pk_Proc) {
            auto [it, added] = properties.try_emplace(vb::LCase(proc.name), members.size());
            if (!added) {
                members[it->second].procs.push_back(static_cast<int>(k));
                continue;
            }
        }
        ScannedMember m;
        m.name = proc.name;
        m.type = proc.kind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property;
        m.scope = proc.scope;
        m.procs.push_back(static_cast<int>(k));
        members.push_back(std::move(m));
    }
    while (d < declared.size())
        members.push_back(std::move(declared[d++]));
    lastDeclaration = declared.empty() ? 0 : declared.back().lastLine;

    memberIndex.clear();
    for (size_t k = 0; k < members.size(); ++k)
        memberIndex.emplace_back(NameHash(members[k].name), static_cast<int>(k));
    std::sort(memberIndex.begin(), memberIndex.end());
    procIndex.clear();
    for (size_t k = 0; k < procs_.size(); ++k)
        procIndex.emplace_back(NameHash(procs_[k].name), static_cast<int>(k));
    std::sort(procIndex.begin(), procIndex.end());
}

void CodeScan::Settle(int index) const {
    index = std::min(index, ProcCount());
    for (; moved_ < index; ++moved_) {
        ScannedProc& p = procs_[moved_];
        p.start += shift_, p.body += shift_, p.bodyEnd += shift_, p.end += shift_;
    }
}

void CodeScan::Move(int index, int delta) {
    const int count = ProcCount();
    if (index >= moved_ || shift_ == 0) {
        // Those from `index` on all wait for the same move: settled up to
        // it, or with none to make.
        Settle(index);
        moved_ = std::min(index, count);
        shift_ += delta;
        return;
    }
    // Those between have made their move, those behind them have not: the
    // smaller part is brought level with the other.
    if (moved_ - index <= count - moved_) {
        for (int k = index; k < moved_; ++k) {
            ScannedProc& p = procs_[k];
            p.start += delta, p.body += delta, p.bodyEnd += delta, p.end += delta;
        }
        shift_ += delta;
    } else {
        Settle(count);
        moved_ = index;
        shift_ = delta;
    }
}

int CodeScan::FirstWith(int ScannedProc::*line, int at) const {
    int lo = 0, hi = ProcCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (LineOf(mid, line) < at)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

const ScannedProc& CodeScan::Proc(int index) const {
    Settle(index + 1);
    return procs_[index];
}

const std::vector<ScannedProc>& CodeScan::Procs() const {
    Settle(ProcCount());
    return procs_;
}

const ScannedProc* CodeScan::FindProc(std::string_view name, vbext_ProcKind kind) const {
    int found = -1;
    ForEachHashed(procIndex, name, [&](int i) {
        const ScannedProc& p = procs_[i];
        if (found < 0 && p.kind == kind && vb::EqualsNoCase(p.name, name)) found = i;
    });
    return found < 0 ? nullptr : &Proc(found);
}

bool CodeScan::HasTwin(const ScannedProc& proc) const {
    bool found = false;
    ForEachHashed(procIndex, proc.name, [&](int i) {
        const ScannedProc& p = procs_[i];
        found =
            found || (&p != &proc && p.kind == proc.kind && vb::EqualsNoCase(p.name, proc.name));
    });
    return found;
}

const ScannedProc* CodeScan::ProcAtLine(int line) const {
    const int k = FirstWith(&ScannedProc::start, line + 1) - 1;
    if (k < 0 || line > LineOf(k, &ScannedProc::end)) return nullptr;
    return &Proc(k);
}

std::vector<const ScannedProc*> CodeScan::ProcsAtLines(int first, int last) const {
    std::vector<const ScannedProc*> found;
    for (int k = FirstWith(&ScannedProc::end, first);
         k < ProcCount() && LineOf(k, &ScannedProc::start) <= last; ++k)
        found.push_back(&Proc(k));
    return found;
}

int CodeScan::LineOf(const ScannedMember& member) const {
    return member.procs.empty() ? member.line : Proc(member.procs.front()).body;
}

std::vector<Anchor> CodeScan::AnchorsOf(const ScannedMember& member) const {
    std::vector<Anchor> anchors;
    if (member.procs.empty()) anchors.push_back({member.lastLine, vbext_pk_Proc});
    for (int k : member.procs) {
        const ScannedProc& p = Proc(k);
        if (p.declarationEnds.empty()) anchors.push_back({p.bodyEnd, p.kind});
        for (int end : p.declarationEnds)
            anchors.push_back({p.body + end, p.kind});
    }
    return anchors;
}

std::vector<Anchor> CodeScan::AnchorsNamed(std::string_view name, vbext_MemberType type) const {
    std::vector<Anchor> anchors;
    ForEachHashed(memberIndex, name, [&](int i) {
        if (members[i].type != type || !vb::EqualsNoCase(members[i].name, name)) return;
        const auto more = AnchorsOf(members[i]);
        anchors.insert(anchors.end(), more.begin(), more.end());
    });
    std::sort(anchors.begin(), anchors.end(),
              [](const Anchor& a, const Anchor& b) { return a.line < b.line; });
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
    return CodeScanner(lines).Run();
}

void UpdateScan(CodeScan& scan, int first, int lastOld, int delta, int lineCount,
                const CodeLinesOf& lines) {
    const int count = scan.ProcCount();
    auto whole = [&] { scan = ScanCode(lines(1, lineCount)); };
    // Edits in the declarations, in code that was not understood, or where
    // declarations stand among the procedures (which VB refuses, and which
    // are members that no procedure gives), change what lies outside any
    // one procedure: the whole code is scanned again.
    if (count == 0 || !scan.problems.empty() || first <= scan.declarationLines ||
        scan.lastDeclaration > scan.declarationLines)
        return whole();

    // The window: the whole procedures that hold the edited lines, in the
    // old code's lines (none, for lines inserted between two procedures).
    // Each ends with its End line, where nothing is open.
    const int after = std::max(lastOld, first - 1) + 1; // the first line behind the edit
    const int p0 = scan.FirstWith(&ScannedProc::end, first);
    int p1 = scan.FirstWith(&ScannedProc::start, after) - 1;
    // The last edited line may go on into the procedure behind it, and a
    // #If among the edited lines may open alternatives of its declaration.
    const int lastEdited = after - 1 + delta;
    if (p1 + 1 < count && scan.LineOf(p1 + 1, &ScannedProc::start) == after && lastEdited >= 1) {
        // The new lines, or the line before the deleted ones.
        const auto edited = lines(std::min(first, lastEdited), lastEdited);
        if (vb::ContinuesOnNextLine(edited.back()) ||
            std::any_of(edited.begin(), edited.end(), [](std::string_view line) {
                return vb::TrimBlanksLeft(line).starts_with('#');
            }))
            ++p1;
    }
    p1 = std::max(p1, p0 - 1);
    scan.Settle(p1 + 2); // the window and the procedure behind it
    auto& procs = scan.procs_;
    const int lastEnd = scan.LineOf(count - 1, &ScannedProc::end);
    const int w0 = p0 < count ? procs[p0].start : lastEnd + 1;
    const int w1 = after > lastEnd ? lineCount - delta : p1 >= p0 ? procs[p1].end : w0 - 1;

    // Before the first procedure, the declarations may go on into it.
    if (p0 == 0 && w0 > 1 && vb::ContinuesOnNextLine(lines(w0 - 1, w0 - 1).front())) return whole();
    // A refused procedure's lines were read with what comes before it.
    for (int k = p0; k <= p1; ++k)
        if (!procs[k].refusal.empty()) return whole();
    CodeScan window = ScanCode(lines(w0, w1 + delta));
    // Without a procedure of its own, a window at the front hands the first
    // procedure to the one behind it, whose comments may hide declarations.
    // Nor can it tell whether a #If before the first procedure is its own.
    if (!window.problems.empty() || window.refusals > 0 || window.declarationLines > 0 ||
        window.lastDeclaration > 0 ||
        (p0 == 0 && (window.procs_.empty() || window.firstOpensBefore_)))
        return whole();

    for (auto& p : window.procs_) {
        const int by = w0 - 1;
        p.start += by, p.body += by, p.bodyEnd += by, p.end += by;
    }
    const int replaced = p1 - p0 + 1;
    const int added = window.ProcCount();
    bool same = replaced == added;
    for (int k = 0; same && k < replaced; ++k) {
        const ScannedProc &was = procs[p0 + k], &now = window.procs_[k];
        same = was.name == now.name && was.kind == now.kind && was.scope == now.scope;
    }
    if (same) {
        std::move(window.procs_.begin(), window.procs_.end(), procs.begin() + p0);
    } else {
        procs.erase(procs.begin() + p0, procs.begin() + p0 + replaced);
        procs.insert(procs.begin() + p0, std::make_move_iterator(window.procs_.begin()),
                     std::make_move_iterator(window.procs_.end()));
        scan.moved_ += added - replaced; // it lay behind the window
    }
    const int next = p0 + added;
    scan.Move(next, delta);
    // The procedure after the window starts right behind what comes before it.
    if (next < scan.ProcCount()) {
        scan.Settle(next + 1);
        procs[next].start = (next > 0 ? procs[next - 1].end : scan.declarationLines) + 1;
    }

    // Members follow their procedures; only new or other procedures make
    // them anew, and may name a procedure twice.
    if (!same) {
        scan.LinkMembers();
        for (int k = p0; k < next; ++k)
            if (scan.HasTwin(procs[k])) return whole();
    }
}

} // namespace vbide
