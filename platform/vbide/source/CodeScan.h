#pragma once
// What the development environment knows about a module's code: where each
// procedure lies, where the declarations section ends, and the module's
// members in file order. Line numbers are code lines, counted from 1.

#include "platform/vb/Error.h"
#include "platform/vbide/Types.h"
#include "platform/vbide/source/ComponentFile.h"

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vbide {

struct ScannedProc {
    vb::String name;
    vbext_ProcKind kind = vbext_pk_Proc;
    vbext_Scope scope = vbext_Public;
    int start = 0;   // first line: right after the previous procedure or the declarations
    int body = 0;    // the declaration line
    int bodyEnd = 0; // last line of the whole declaration (continuations, alternatives)
    int end = 0;     // the End Sub / End Function / End Property line
    // Alternative declarations under conditional compilation: where each
    // declaration statement ends, counted from `body`. Empty when there is
    // one declaration, which ends at `bodyEnd`.
    std::vector<int> declarationEnds;
    // Why its lines may not be changed (conditional compilation in it that
    // cannot be read safely); empty when they may.
    vb::String refusal;
};

// A code line after which a member's attribute lines may stand: the last
// line of a statement that declares it, with the kind of procedure it
// declares (vbext_pk_Proc for anything but a property procedure).
struct Anchor {
    int line = 0;
    vbext_ProcKind kind = vbext_pk_Proc;
    bool operator==(const Anchor&) const = default;
};

struct ScannedMember {
    vb::String name;
    vbext_MemberType type = vbext_mt_Method;
    vbext_Scope scope = vbext_Public;
    // A method or property: its procedures (indexes into the scan's
    // procedures), which give its lines.
    std::vector<int> procs;
    // A variable, constant or event: the first and last line of the
    // statement that declares it.
    int line = 0, lastLine = 0;
};

class CodeScanner;

// The code's lines `first` to `last` as they are now (1-based).
using CodeLinesOf = std::function<std::vector<std::string_view>(int first, int last)>;

class CodeScan {
public:
    int declarationLines = 0;
    int lastDeclaration = 0; // the last line that declares a variable, constant or event
    std::vector<ScannedMember> members;
    std::vector<FileProblem> problems; // line numbers are code lines
    int refusals = 0;                  // procedures with a refusal

    // The procedures in file order, counted from 0, with their lines as
    // they are now.
    int ProcCount() const { return static_cast<int>(procs_.size()); }
    const ScannedProc& Proc(int index) const;
    const std::vector<ScannedProc>& Procs() const;

    // The procedure of that name (ignoring case) and kind; null when none.
    const ScannedProc* FindProc(std::string_view name, vbext_ProcKind kind) const;
    // The procedure whose range holds the line; null in the declarations and
    // after the last procedure.
    const ScannedProc* ProcAtLine(int line) const;
    // The procedures whose ranges hold any of lines first..last.
    std::vector<const ScannedProc*> ProcsAtLines(int first, int last) const;
    // Whether another procedure has the same name (ignoring case) and kind.
    bool HasTwin(const ScannedProc& proc) const;
    // The member of that name (ignoring case) whose kind matches; -1 when none.
    int FindMember(std::string_view name, vbext_MemberType type) const;
    // A member's declaration line (a property's first procedure) and the
    // lines its attribute lines may follow, in file order.
    int LineOf(const ScannedMember& member) const;
    std::vector<Anchor> AnchorsOf(const ScannedMember& member) const;
    // The lines attribute lines of that name may follow, of every member of
    // that name and kind (a variable may be declared under each alternative
    // of a #If), in file order.
    std::vector<Anchor> AnchorsNamed(std::string_view name, vbext_MemberType type) const;

    // (name hash, index) pairs sorted by hash, for finding names quickly;
    // names are compared again, so equal hashes do no harm.
    using NameIndex = std::vector<std::pair<std::size_t, int>>;
    NameIndex procIndex, memberIndex;

private:
    friend class CodeScanner;
    friend void UpdateScan(CodeScan&, int, int, int, int, const CodeLinesOf&);

    // A procedure's line, whether or not its move has been made yet.
    int LineOf(int index, int ScannedProc::*line) const {
        return procs_[index].*line + (index >= moved_ ? shift_ : 0);
    }
    // The first procedure whose `line` is at or after `at`.
    int FirstWith(int ScannedProc::*line, int at) const;
    // Makes the move of the procedures before `index`.
    void Settle(int index) const;
    // Moves the procedures from `index` on by `delta` lines.
    void Move(int index, int delta);
    void LinkMembers();

    // An edit moves the procedures behind it without visiting them: those
    // from `moved_` on lie `shift_` lines further down than they say, and
    // are visited when asked for, so that edits made in order through a
    // module cost about one pass over it.
    mutable std::vector<ScannedProc> procs_;
    mutable int moved_ = 0;
    mutable int shift_ = 0;
    // The first procedure holds a directive of a #If opened before it.
    bool firstOpensBefore_ = false;
};

// The hash names are indexed by: the same for names that differ in case only.
std::size_t NameHash(std::string_view name);

CodeScan ScanCode(std::span<const std::string_view> lines);

// Brings a scan up to date after an edit: lines `first` to `lastOld` of the
// code it was made from (none when `lastOld` is `first` - 1) were replaced,
// and every line behind them moved by `delta`; the code now has `lineCount`
// lines. Only the procedures around the edit are scanned again where that
// gives what scanning the whole code gives; otherwise the whole code is.
void UpdateScan(CodeScan& scan, int first, int lastOld, int delta, int lineCount,
                const CodeLinesOf& lines);

} // namespace vbide
