#pragma once
// What the template engine's writer, remover and reader share about code
// texts: splitting and joining lines, the normalised form code is matched
// in, and the shape of one procedure's text.

#include "platform/vb/Error.h"
#include "util/MXString.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace codetext {

inline const vb::String kCrLf = "\r\n";
// The procedure name that stands for a module's declarations section.
inline const vb::String kDeclarations = "(declarations)";

// Lower-cased, each run of blanks (spaces and tabs) one space, no leading or
// trailing blanks.
vb::String NormalLine(const vb::String& sLine);
// The same with the letters' case kept: how a comment is matched, whose
// text the environment never changes.
vb::String NormalLineCased(const vb::String& sLine);
// Whether NormalLine(sLine) begins with `sStart`, found without making it:
// most lines are told apart by their first characters.
bool NormalStartsWith(std::string_view sLine, std::string_view sStart);
// Whether the line holds `sLower` (lower case) in any case, without
// lower-casing a copy of it.
bool ContainsNoCase(std::string_view sLine, std::string_view sLower);

// Whether an Exit statement names the procedure type `sLowerType`: `sRest`
// is what follows the word Exit and its blanks; where the line goes on
// there ("Exit _"), the type begins the next line, `sNext`.
bool ExitNamesType(std::string_view sRest, std::string_view sNext, std::string_view sLowerType);

// A line that goes on in the next one, `sNext`, and that line as one line,
// as the language reads them: the underscore and the blanks around the
// line break are one blank.
vb::String JoinedWithNext(std::string_view sLine, std::string_view sNext);

// The normal forms of a list's lines, each made once, when first asked for.
class NormalForms {
public:
    explicit NormalForms(const MXString::TokenList& asLines)
        : lines_(asLines), forms_(asLines.size()), made_(asLines.size(), false) {}
    const vb::String& operator[](std::int32_t i) const;

private:
    const MXString::TokenList& lines_;
    mutable std::vector<vb::String> forms_;
    mutable std::vector<bool> made_;
};

// A code text's lines, numbered from 1; a final line break gives no empty
// last line.
MXString::TokenList SplitCode(const vb::String& sCode);

// A template file's lines: split at CR LF and at a lone LF.
void SplitTemplateLines(const vb::String& sData, MXString::TokenList& asLines);

// Appends lines lFirst..lLast (clamped to the list), each followed by a line
// break, except the very last line of the list when `bBreakAfterLast` is
// false.
void AppendLines(vb::String& sText, const MXString::TokenList& asLines, std::int32_t lFirst,
                 std::int32_t lLast, bool bBreakAfterLast = true);

// A line of a fire-exit section as a removal keeps it, marked and followed
// by a line break; empty for a blank line, which is not kept.
vb::String FireExitKept(const vb::String& sLine);

inline std::int32_t LastLine(const MXString::TokenList& asLines) {
    return static_cast<std::int32_t>(asLines.size()) - 1;
}

// The lines as the language's statement reader takes them, index for
// index (entry 0 is the empty entry of the list). The views stand for the
// lines as they are: valid while no line of the list changes.
std::vector<std::string_view> LineViews(const MXString::TokenList& asLines);
// The same of a code text's lines as SplitCode gives them, without making
// them: valid while the text does not change.
std::vector<std::string_view> LineViews(std::string_view sCode);

// The first line of each statement of lines lFirst..lLast; a statement
// that is continued past lLast ends there.
struct StatementRange {
    std::int32_t lFirst, lLast;
};
std::vector<StatementRange> Statements(const MXString::TokenList& asLines, std::int32_t lFirst,
                                       std::int32_t lLast);

// Whether a line of lFirst..lLast may begin with a line number: its first
// character after its blanks is a digit. Lines without are never renumbered.
bool MayHoldLineNumbers(const MXString::TokenList& asLines, std::int32_t lFirst,
                        std::int32_t lLast);

// Blanks out the line number that begins each statement of lFirst..lLast,
// as a removal leaves a body unless the rule says Leave; whether one was
// there.
bool RemoveLineNumbers(MXString::TokenList& asLines, std::int32_t lFirst, std::int32_t lLast);

// The labels (names and line numbers, as written, without colon) that
// begin the statements of lines lFirst..lLast; every line by default.
std::vector<vb::String> LabelsOf(const MXString::TokenList& asLines, std::int32_t lFirst = 1,
                                 std::int32_t lLast = INT32_MAX);
std::vector<vb::String> LabelsOf(std::span<const std::string_view> lines, std::int32_t lFirst = 1,
                                 std::int32_t lLast = INT32_MAX);

// Whether line i ends in a line continuation, so that the next line goes on
// with it (a code line, or a comment, which a continuation carries on too):
// nothing may be put between the two.
bool Continued(const MXString::TokenList& asLines, std::int32_t i);

// A declarations section's leading statements, which come before any block
// written into it: blank and comment lines, then "Option" and "Def"
// statements, each with the lines that continue it. The line counts at
// which each of them ends, in order: 0 first, the whole run last.
std::vector<std::int32_t> PreambleEnds(const MXString::TokenList& asLines);
inline std::int32_t DeclarationsPreamble(const MXString::TokenList& asLines) {
    return PreambleEnds(asLines).back();
}
// How many of a declarations section's lines a block written into it comes
// after: those before line lBefore (where a block taken out stood, so that
// a refresh writes it there again) when that line stands after the leading
// statements and begins a statement of its own; else the leading
// statements.
std::int32_t DeclarationsBlockAfter(const MXString::TokenList& asLines, std::int32_t lBefore);

// How many of a declarations section's lines the environment keeps in it
// once the module is read again: up to its last line of code. The comment
// and blank lines after that lead into the procedure that follows.
std::int32_t DeclarationsKept(const MXString::TokenList& asLines);

// The shape of one procedure's code text.
struct ProcShape {
    vb::String sProcType;        // "Sub", "Function" or "Property"
    vb::String sKind;            // " [Get]", " [Let]", " [Set]" or empty
    std::int32_t lFirstBody = 0; // the line after the whole declaration (continuation lines and
                                 // alternatives under conditional compilation included)
    std::int32_t lEndLine = 0;   // "End <type>" at or after lFirstBody; 0 when missing
};

ProcShape ShapeOf(const MXString::TokenList& asLines, const NormalForms& asNormal,
                  const vb::String& isProcType, std::int32_t lBodyLine);
// The same for any section of a module: a declarations section has no
// declaration line and gets an empty shape.
inline ProcShape ShapeOf(const vb::String& sProcName, const MXString::TokenList& asLines,
                         const NormalForms& asNormal, const vb::String& isProcType,
                         std::int32_t lBodyLine) {
    return sProcName == kDeclarations ? ProcShape{}
                                      : ShapeOf(asLines, asNormal, isProcType, lBodyLine);
}

} // namespace codetext
