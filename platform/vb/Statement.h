#pragma once
// How the language reads statements: a reader that walks source lines
// statement by statement (joining continued lines, skipping comments,
// splitting at colons), what kind of statement each one is, and where a
// procedure's declaration ends. The development environment's model and
// the template engine both read code through these, so they agree on every
// statement's lines.

#include "platform/vb/SourceLine.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vb {

enum class StatementKind {
    Other,
    Procedure,    // Sub, Function, Property Get/Let/Set
    EndProcedure, // End Sub, End Function, End Property
    TypeStart,
    EnumStart,
    EndType,
    EndEnum,
    Event,
    Const,
    Variable,
    DirectiveIf, // #If
    DirectiveElseIf,
    DirectiveElse,
    DirectiveEndIf,
    DirectiveConst,
};

// A property procedure's kind; the values are the environment's procedure
// kinds.
enum class ProcedureKind { Proc = 0, Let = 1, Set = 2, Get = 3 };
enum class Scope { None = 0, Private = 1, Public = 2, Friend = 3 };

struct Statement {
    StatementKind kind = StatementKind::Other;
    ProcedureKind procedureKind = ProcedureKind::Proc;
    Scope scope = Scope::None; // written scope; "Dim" and "Private" are Private, "Global" Public
    bool declaresVariables = false; // the scope word (Dim, Private, Public, Global) declares them
    std::string_view name;          // of a procedure or event
    std::string_view list;          // the names of a Const or variable declaration
};

// Classifies one statement: its code without comment, literals emptied
// (SourceLineReading::code, split at colons).
Statement ClassifyStatement(std::string_view code);

// The items of a list, split at its commas outside parentheses.
std::vector<std::string_view> ListItems(std::string_view list);

// The names a declaration list declares ("a As Long, b(3) As X"; with
// `variables`, "WithEvents" before a name is skipped).
std::vector<std::string_view> DeclaredNames(std::string_view list, bool variables);

// The last line of the logical line that begins on line `first`: the line
// and those it continues on (a continued comment takes the next line along).
// Line indexes count from 0.
int StatementEnd(std::span<const std::string_view> lines, int first);

// Walks lines statement by statement. Line indexes count from 0.
class StatementReader {
public:
    explicit StatementReader(std::span<const std::string_view> lines);

    // The next statement that is not empty; false after the last one.
    bool Next();
    const Statement& Current() const { return current_; }
    // The current statement's code: without comment, literals emptied, as
    // ClassifyStatement read it. Valid until the reader moves.
    std::string_view Code() const { return std::string_view(logical_).substr(code_, codeSize_); }
    // The physical lines of the logical line that holds the current statement.
    int FirstLine() const { return first_; }
    int LastLine() const { return last_; }
    // Nothing but blanks and colons follows the current statement on its
    // logical line.
    bool EndsLogicalLine() const;
    // Lines read so far that hold code (not only blanks and comments).
    bool LineHasCode(int line) const { return hasCode_[line] != 0; }
    // The statement before the current one is a #If that stands alone on
    // its logical line.
    bool FollowsLoneIf() const { return followsLoneIf_; }

    // A place to come back to: the statement after the current one.
    struct Mark {
        int line;
        std::size_t piece;
        bool loneIf; // the current statement is a #If alone on its line
    };
    Mark Here() const;
    // Goes back to `mark`; the statement there is read by the next Next().
    void Return(Mark mark);

private:
    bool ReadLogicalLine();

    std::span<const std::string_view> lines_;
    std::vector<char> hasCode_;
    int next_ = 0; // the physical line after the current logical line
    int first_ = 0, last_ = -1;
    String logical_;
    SourceLineReading reading_;           // of the line being read, kept for its storage
    std::size_t pieceEnd_ = 0;            // where the next statement of the logical line begins
    std::size_t code_ = 0, codeSize_ = 0; // the current statement within logical_
    std::optional<Mark> return_;          // where Next() reads on from
    Statement current_;
    bool read_ = false; // a statement has been read
    bool followsLoneIf_ = false;
};

// A procedure's declaration with the alternative declarations that
// conditional compilation may put in its place, each alternative with or
// without code of its own:
//     #If VBA7 Then
//     Public Function Handle(ByVal Owner As LongPtr) As LongPtr
//         Dim p As LongPtr
//     #Else
//     Public Function Handle(ByVal Owner As Long) As Long
//         Dim p As Long
//     #End If
// Called with the reader on the procedure's declaration statement. When it
// follows a #If alone on its line, and #ElseIf/#Else lines each followed by
// a declaration of the same procedure come before the #End If that closes
// that #If (with no End of a procedure and no other procedure on the way),
// the reader moves past that #End If. Returns the last line of the whole
// declaration, that #End If; `ends`, when given, receives the last line of
// each declaration (the first one's included).
int ReadDeclaration(StatementReader& reader, std::vector<int>* ends = nullptr);

// The last line of the declaration of the procedure whose declaration
// statement begins on line `first`; for any other line, StatementEnd.
int DeclarationEnd(std::span<const std::string_view> lines, int first);

// How many of a module's first `count` lines, those before its first
// procedure's head (all of them in a module without procedures), its
// declarations section holds: up to the last that holds code. The comment
// and blank lines after it lead into the procedure that follows. `reader`
// has read the lines.
int DeclarationLineCount(const StatementReader& reader, int count);
// The same for lines that stand before a procedure's head, or alone.
int DeclarationLineCount(std::span<const std::string_view> lines);

} // namespace vb
