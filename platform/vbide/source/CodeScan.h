#pragma once
// What the development environment knows about a module's code: where each
// procedure lies, where the declarations section ends, and the module's
// members in file order. Line numbers are code lines, counted from 1.

#include "platform/vb/Error.h"
#include "platform/vbide/Types.h"
#include "platform/vbide/source/ComponentFile.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vbide {

struct ScannedProc {
    vb::String name;
    vbext_ProcKind kind = vbext_pk_Proc;
    vbext_Scope scope = vbext_Public;
    int start = 0;   // first line: right after the previous procedure or the declarations
    int body = 0;    // the declaration line
    int bodyEnd = 0; // last line of the declaration statement (continuations)
    int end = 0;     // the End Sub / End Function / End Property line
};

struct ScannedMember {
    vb::String name;
    vbext_MemberType type = vbext_mt_Method;
    vbext_Scope scope = vbext_Public;
    int line = 0; // declaration line; a property's first procedure
    // Code lines after which the member's attribute lines may stand: the last
    // line of each statement that declares it.
    std::vector<int> anchors;
};

struct CodeScan {
    int declarationLines = 0;
    std::vector<ScannedProc> procs;
    std::vector<ScannedMember> members;
    std::vector<FileProblem> problems; // line numbers are code lines

    // The procedure of that name (ignoring case) and kind; null when none.
    const ScannedProc* FindProc(std::string_view name, vbext_ProcKind kind) const;
    // The procedure whose range holds the line; null in the declarations and
    // after the last procedure.
    const ScannedProc* ProcAtLine(int line) const;
    // The member of that name (ignoring case) whose kind matches; -1 when none.
    int FindMember(std::string_view name, vbext_MemberType type) const;

    // (name hash, index) pairs sorted by hash, for finding names quickly;
    // names are compared again, so equal hashes do no harm.
    using NameIndex = std::vector<std::pair<std::size_t, int>>;
    NameIndex procIndex, memberIndex;
};

// The hash names are indexed by: the same for names that differ in case only.
std::size_t NameHash(std::string_view name);

CodeScan ScanCode(const std::vector<std::string_view>& lines);

} // namespace vbide
