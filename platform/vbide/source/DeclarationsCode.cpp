/*
 * Decides whether the statements before a module's first procedure all read as
 * declarations-section code. FirstLineThatIsNotModuleCode takes statements from a StatementReader
 * and hands each one to ReadStatement. ReadStatement tries each shape in turn with a Code cursor,
 * whose readers each take a keyword, name or parenthesised text and report whether it was there.
 * The Section it updates carries an open Type or Enum block from one statement to the next.
 * Reading stops at the first procedure declaration or at the first statement that no shape fits.
 */
#include "platform/vbide/source/DeclarationsCode.h"

#include "platform/vb/Statement.h"
#include "platform/vbide/source/AttributeLine.h"
#include "platform/vbide/source/Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vbide {

using namespace text;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one statement's code (without comment, literals emptied) piece by
// piece; each reader takes what it names and leaves the rest.
class Code {
public:
    explicit Code(std::string_view code) : rest_(code) {}

    bool AtEnd() {
        rest_ = TrimBlanksLeft(rest_);
        return rest_.empty();
    }
    // `word` as a whole word.
    bool Keyword(std::string_view word) {
        rest_ = TrimBlanksLeft(rest_);
        if (!StartsWithNoCase(rest_, word) ||
            (rest_.size() > word.size() && IsNameChar(rest_[word.size()])))
            return false;
        rest_.remove_prefix(word.size());
        return true;
    }
    bool Char(char c) {
        rest_ = TrimBlanksLeft(rest_);
        if (rest_.empty() || rest_[0] != c) return false;
        rest_.remove_prefix(1);
        return true;
    }
    // A name beginning with a letter, or any name in brackets.
    bool Name() {
        rest_ = TrimBlanksLeft(rest_);
        if (!rest_.empty() && rest_[0] == '[') {
            const size_t close = rest_.find(']');
            // A bracketed name needs a closing bracket with at least one character before it, so
            // "[]" is refused.
            if (close == std::string_view::npos || close == 1) return false;
            rest_.remove_prefix(close + 1);
            return true;
        }
        const std::string_view name = LeadingName(rest_);
        if (!vb::IsLabelName(name) || IsDigit(name[0])) return false;
        rest_.remove_prefix(name.size());
        return true;
    }
    // A name with the type character that may follow it.
    bool TypedName() {
        if (!Name()) return false;
        if (!rest_.empty() && std::string_view("%&!#@$^").find(rest_[0]) != std::string_view::npos)
            rest_.remove_prefix(1);
        return true;
    }
    // "Library.Class".
    bool QualifiedName() {
        if (!Name()) return false;
        while (!rest_.empty() && rest_[0] == '.') {
            rest_.remove_prefix(1);
            if (!Name()) return false;
        }
        return true;
    }
    // A parenthesised text, nested parentheses balanced.
    bool Parenthesised() {
        if (!Char('(')) return false;
        int depth = 1;
        // Depth starts at 1 for the '(' already taken. For example, "(a(1), b)" closes at its last
        // ')'. Unbalanced text fails.
        for (size_t i = 0; i < rest_.size(); ++i) {
            if (rest_[i] == '(') ++depth;
            if (rest_[i] == ')' && --depth == 0) {
                rest_.remove_prefix(i + 1);
                return true;
            }
        }
        return false;
    }
    // A parenthesised text, when one comes next.
    bool OptionalParenthesised() {
        rest_ = TrimBlanksLeft(rest_);
        return rest_.empty() || rest_[0] != '(' || Parenthesised();
    }
    // "As [New] Type [* length]", when it comes next.
    bool OptionalAs() {
        if (!Keyword("As")) return true;
        Keyword("New");
        if (!QualifiedName()) return false;
        // A fixed length such as String * 20 needs a non-empty word after the '*'.
        if (Char('*')) {
            rest_ = TrimBlanksLeft(rest_);
            const std::string_view length = LeadingName(rest_);
            if (length.empty()) return false;
            rest_.remove_prefix(length.size());
        }
        return true;
    }
    // Something follows (an expression that is not judged).
    bool AnyRest() { return !AtEnd(); }

    // The items of a list, split at the commas outside parentheses.
    std::vector<Code> Items() const {
        std::vector<Code> items;
        int depth = 0;
        size_t from = 0;
        // Treats the end as one more comma so the last item is emitted. Commas inside parentheses
        // do not split, so "a(1, 2), b" gives "a(1, 2)" and " b".
        for (size_t i = 0; i <= rest_.size(); ++i) {
            const char c = i < rest_.size() ? rest_[i] : ',';
            if (c == '(') ++depth;
            if (c == ')' && depth > 0) --depth;
            if (c != ',' || depth > 0) continue;
            items.emplace_back(rest_.substr(from, i - from));
            from = i + 1;
        }
        return items;
    }

private:
    std::string_view rest_;
};

// `[WithEvents] name[(bounds)] [As ...]`, as variables and the members of
// a Type are declared.
bool IsVariable(Code item) {
    item.Keyword("WithEvents");
    return item.TypedName() && item.OptionalParenthesised() && item.OptionalAs() && item.AtEnd();
}

bool IsConstant(Code item) {
    return item.TypedName() && item.OptionalAs() && item.Char('=') && item.AnyRest();
}

template <class Each> bool EveryItem(const Code& list, Each each) {
    const std::vector<Code> items = list.Items(); // never none: an empty list is one empty item
    return std::all_of(items.begin(), items.end(), each);
}

bool IsOption(Code c) {
    if (c.Keyword("Explicit")) return c.AtEnd();
    if (c.Keyword("Base")) return (c.Keyword("0") || c.Keyword("1")) && c.AtEnd();
    if (c.Keyword("Compare"))
        return (c.Keyword("Binary") || c.Keyword("Text") || c.Keyword("Database")) && c.AtEnd();
    return c.Keyword("Private") && c.Keyword("Module") && c.AtEnd();
}

// `DefInt A-Z, I-N`.
bool IsDefType(Code c) {
    static constexpr std::array<std::string_view, 12> kWords = {
        "DefBool", "DefByte", "DefInt",  "DefLng", "DefCur", "DefSng",
        "DefDbl",  "DefDec",  "DefDate", "DefStr", "DefObj", "DefVar"};
    bool found = false;
    // Once one word has matched, || skips the rest, so only one Def word is taken.
    for (std::string_view w : kWords)
        found = found || c.Keyword(w);
    return found && EveryItem(c, [](Code range) {
               return range.Name() && (!range.Char('-') || range.Name()) && range.AtEnd();
           });
}

enum class Section { Module, Type, Enum };
enum class Reading { Declaration, Procedure, Foreign };

// A procedure's declaration after its scope, `[Static] Sub|Function|Property
// Get|Let|Set name[(params)] [As type[()]]`: whether it is well-formed;
// nullopt when the words after the scope begin none.
std::optional<bool> ReadProcedure(Code& c) {
    const bool isStatic = c.Keyword("Static");
    const bool procedure =
        c.Keyword("Sub") || c.Keyword("Function") ||
        (c.Keyword("Property") && (c.Keyword("Get") || c.Keyword("Let") || c.Keyword("Set")));
    // Static without Sub, Function or Property Get/Let/Set is a malformed procedure rather than
    // another statement.
    if (!procedure) return isStatic ? std::optional(false) : std::nullopt;
    return c.TypedName() && c.OptionalParenthesised() && c.OptionalAs() &&
           (!c.Char('(') || c.Char(')')) && c.AtEnd();
}

// One statement before the first procedure; `section` follows the Type and
// Enum blocks it opens and closes.
Reading ReadStatement(const vb::Statement& statement, std::string_view code, Section& section) {
    using K = vb::StatementKind;
    const vb::LineLabel label = vb::ReadLineLabel(code);
    if (!label.number.empty() || !label.label.empty()) return Reading::Foreign;
    switch (statement.kind) {
    case K::DirectiveIf:
    case K::DirectiveElseIf:
    case K::DirectiveElse:
    case K::DirectiveEndIf:
    case K::DirectiveConst:
        return Reading::Declaration;
    default:
        break;
    }
    // Directives and attribute lines are accepted before any section rule applies, even inside a
    // Type or Enum block.
    if (ParseAttributeLine(code)) return Reading::Declaration;
    auto yes = [](bool declaration) {
        return declaration ? Reading::Declaration : Reading::Foreign;
    };

    Code c(code);
    // Inside Type, each line must read as a variable until End Type returns to module level.
    if (section == Section::Type) {
        if (statement.kind == K::EndType) section = Section::Module;
        return yes(statement.kind == K::EndType || IsVariable(c));
    }
    if (section == Section::Enum) {
        if (statement.kind == K::EndEnum) section = Section::Module;
        return yes(statement.kind == K::EndEnum ||
                   (c.Name() && (c.AtEnd() || (c.Char('=') && c.AnyRest()))));
    }

    if (c.Keyword("Option")) return yes(IsOption(c));
    if (c.Keyword("Implements")) return yes(c.QualifiedName() && c.AtEnd());
    if (IsDefType(c)) return Reading::Declaration;
    const bool declares =
        c.Keyword("Public") || c.Keyword("Private") || c.Keyword("Global") || c.Keyword("Dim");
    // Friend is tried only when no other scope word was taken, and it may only begin a procedure.
    const bool isFriend = !declares && c.Keyword("Friend");
    if (const std::optional<bool> wellFormed = ReadProcedure(c))
        return *wellFormed ? Reading::Procedure : Reading::Foreign;
    if (isFriend) return Reading::Foreign; // only procedures are Friend
    if (c.Keyword("Declare")) {
        c.Keyword("PtrSafe");
        return yes((c.Keyword("Sub") || c.Keyword("Function")) && c.TypedName() &&
                   c.Keyword("Lib"));
    }
    const bool type = c.Keyword("Type");
    if (type || c.Keyword("Enum")) {
        // Type or Enum must be followed by just a name, and then opens its section for the
        // statements after it.
        if (!c.Name() || !c.AtEnd()) return Reading::Foreign;
        section = type ? Section::Type : Section::Enum;
        return Reading::Declaration;
    }
    if (c.Keyword("Event")) return yes(c.Name() && c.OptionalParenthesised() && c.AtEnd());
    if (c.Keyword("Const")) return yes(EveryItem(c, IsConstant));
    // Anything else is a declaration only after a scope word or Dim, with every item a variable; a
    // bare "x = 1" is foreign.
    return yes(declares && EveryItem(c, IsVariable));
}

} // namespace

std::optional<int> FirstLineThatIsNotModuleCode(std::span<const std::string_view> lines) {
    vb::StatementReader reader(lines);
    Section section = Section::Module;
    // Section state carries across statements, so an unclosed Type keeps judging later lines as
    // members. With no statements, the result is nullopt.
    while (reader.Next()) {
        switch (ReadStatement(reader.Current(), reader.Code(), section)) {
        case Reading::Procedure:
            return std::nullopt;
        case Reading::Foreign:
            return reader.FirstLine();
        case Reading::Declaration:
            break;
        }
    }
    return std::nullopt;
}

} // namespace vbide
