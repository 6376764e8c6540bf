/*
 * Splits VB source lines into statements and classifies each one by its leading keywords.
 * StatementReader joins continued physical lines into one logical line through ReadSourceLine,
 * which drops comments and empties literals, then hands out the colon-separated pieces one at a
 * time, each classified by ClassifyStatement. A Mark taken with Here and passed to Return makes
 * the next Next resume at that piece; ReadDeclaration uses this to look ahead through #If
 * alternatives of a procedure header and back off when they do not match. DeclarationEnd and
 * DeclarationLineCount run a reader from the first line, because whether a header follows a lone
 * #If depends on the statements before it.
 */
#include "platform/vb/Statement.h"

#include "platform/vb/Strings.h"

namespace vb {

namespace {

// Cuts text into blank-separated words from the left; rest_ is the unread part, so each Next uses
// up one word and returns an empty one once only blanks remain.
class Words {
public:
    explicit Words(std::string_view s) : rest_(s) {}
    std::string_view Next() {
        rest_ = TrimBlanksLeft(rest_);
        std::size_t n = 0;
        while (n < rest_.size() && !IsBlank(rest_[n]))
            ++n;
        std::string_view w = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return w;
    }
    std::string_view Rest() const { return TrimBlanksLeft(rest_); }

private:
    std::string_view rest_;
};

bool Is(std::string_view word, std::string_view keyword) {
    return EqualsNoCase(word, keyword);
}

bool IsWordAt(std::string_view s, std::string_view word) {
    return StartsWithNoCase(s, word) && (s.size() == word.size() || !IsNameChar(s[word.size()]));
}

StatementKind DirectiveKind(std::string_view word, Words& words) {
    if (Is(word, "#If")) return StatementKind::DirectiveIf;
    if (Is(word, "#ElseIf")) return StatementKind::DirectiveElseIf;
    if (Is(word, "#Else")) return StatementKind::DirectiveElse;
    // "#End If" is two words; the second is taken from `words`, and LeadingName keeps only its
    // name part.
    if (Is(word, "#EndIf") || (Is(word, "#End") && Is(LeadingName(words.Next()), "If")))
        return StatementKind::DirectiveEndIf;
    if (Is(word, "#Const")) return StatementKind::DirectiveConst;
    return StatementKind::Other;
}

} // namespace

// Returns the last physical line of the statement that starts at `first`; the last line of `lines`
// always ends it. Once a line holds a comment, each later line it continues is comment too, so
// inComment only turns on.
int StatementEnd(std::span<const std::string_view> lines, int first) {
    const int n = static_cast<int>(lines.size());
    bool inComment = false;
    for (int i = first;; ++i) {
        if (i + 1 >= n || !ContinuesOnNextLine(lines[i], inComment)) return i;
        inComment = inComment || HasComment(lines[i]);
    }
}

Statement ClassifyStatement(std::string_view code) {
    Statement st;
    // A leading line number and label are skipped, so "10 Dim x" classifies as Dim.
    Words words(code.substr(ReadLineLabel(code).code));
    std::string_view w = words.Next();
    if (!w.empty() && w[0] == '#') {
        st.kind = DirectiveKind(w, words);
        return st;
    }

    if (Is(w, "End")) {
        std::string_view what = LeadingName(words.Next());
        if (Is(what, "Sub") || Is(what, "Function") || Is(what, "Property"))
            st.kind = StatementKind::EndProcedure;
        else if (Is(what, "Type"))
            st.kind = StatementKind::EndType;
        else if (Is(what, "Enum"))
            st.kind = StatementKind::EndEnum;
        return st;
    }

    // Public/Global and Private/Dim also mark a variable declaration, which stands only if no
    // later keyword names another kind; Friend sets the scope alone.
    if (Is(w, "Public") || Is(w, "Global")) {
        st.scope = Scope::Public, st.declaresVariables = true;
    } else if (Is(w, "Private") || Is(w, "Dim")) {
        st.scope = Scope::Private, st.declaresVariables = true;
    } else if (Is(w, "Friend")) {
        st.scope = Scope::Friend;
    }
    if (st.scope != Scope::None) {
        // list keeps the text after the scope word, e.g. "x As Long, y" for "Dim x As Long, y"; a
        // Const statement replaces it with the text after Const.
        st.list = words.Rest();
        w = words.Next();
    }
    // Static may follow a scope word or start the statement, so "Private Static Sub F" is a
    // procedure.
    const bool isStatic = Is(w, "Static");
    if (isStatic) w = words.Next();

    if (Is(w, "Sub") || Is(w, "Function")) {
        st.kind = StatementKind::Procedure;
        st.name = LeadingName(words.Next());
    } else if (Is(w, "Property")) {
        std::string_view k = words.Next();
        // A Property without Get, Let or Set leaves procedureKind as Proc and the kind unchanged.
        st.procedureKind = Is(k, "Get")   ? ProcedureKind::Get
                           : Is(k, "Let") ? ProcedureKind::Let
                           : Is(k, "Set") ? ProcedureKind::Set
                                          : ProcedureKind::Proc;
        if (st.procedureKind != ProcedureKind::Proc) {
            st.kind = StatementKind::Procedure;
            st.name = LeadingName(words.Next());
        }
    } else if (isStatic) {
        return st;
    } else if (Is(w, "Type")) {
        st.kind = StatementKind::TypeStart;
    } else if (Is(w, "Enum")) {
        st.kind = StatementKind::EnumStart;
    } else if (Is(w, "Event")) {
        st.kind = StatementKind::Event;
        st.name = LeadingName(words.Next());
    } else if (Is(w, "Const")) {
        st.kind = StatementKind::Const;
        st.list = words.Rest();
    } else if (Is(w, "Declare")) {
        return st; // an external procedure: no procedure of the module
    } else if (st.declaresVariables) {
        st.kind = StatementKind::Variable;
    }
    const bool named = st.kind == StatementKind::Procedure || st.kind == StatementKind::Event;
    // A procedure or event without a name after its keyword, such as "Sub" alone, is not counted
    // as one.
    if (named && st.name.empty()) st.kind = StatementKind::Other;
    return st;
}

// Splits on commas outside parentheses, and the end of the text acts as a final comma, so there is
// always at least one item. "a(1, 2) As Long, b" gives "a(1, 2) As Long" and " b", and a ')' with
// no open '(' is ignored.
std::vector<std::string_view> ListItems(std::string_view list) {
    std::vector<std::string_view> items;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c != ',' || depth > 0) continue;
        items.push_back(list.substr(from, i - from));
        from = i + 1;
    }
    return items;
}

std::vector<std::string_view> DeclaredNames(std::string_view list, bool variables) {
    std::vector<std::string_view> names;
    for (std::string_view item : ListItems(list)) {
        item = TrimBlanksLeft(item);
        // 10 is the length of "WithEvents"; IsWordAt keeps a name such as WithEventsX whole.
        if (variables && IsWordAt(item, "WithEvents")) item = TrimBlanksLeft(item.substr(10));
        std::string_view name = LeadingName(item);
        // Items that do not start with a name are dropped, so "x, , y" yields x and y.
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// --- the reader ------------------------------------------------------------------

StatementReader::StatementReader(std::span<const std::string_view> lines)
    : lines_(lines), hasCode_(lines.size(), 0) {}

// Reads the logical line starting at next_ and returns false past the last line. first_ and last_
// become its physical lines, logical_ becomes their code joined by blanks, and each hasCode_ entry
// records whether that line's code has more than blanks. pieceEnd_ goes back to 0, so Next starts
// at the first piece.
bool StatementReader::ReadLogicalLine() {
    if (next_ >= static_cast<int>(lines_.size())) return false;
    first_ = next_;
    logical_.clear();
    // As StatementEnd reads it, with one reading of each line.
    const int n = static_cast<int>(lines_.size());
    bool inComment = false;
    for (last_ = first_;; ++last_) {
        SourceLineReading& line = reading_;
        ReadSourceLine(lines_[last_], inComment, line);
        hasCode_[last_] = !TrimBlanks(line.code).empty();
        // A blank stands for the line break, so words of two lines never join.
        if (last_ > first_) logical_ += ' ';
        logical_ += line.code;
        if (last_ + 1 >= n || !line.continues) break;
        inComment = line.comment; // a continued comment stays one
    }
    next_ = last_ + 1;
    pieceEnd_ = 0;
    return true;
}

// True when only blanks and colons follow the current piece, i.e. it is the last statement of its
// logical line. After the last piece pieceEnd_ can be one past the end, and then the loop does
// nothing.
bool StatementReader::EndsLogicalLine() const {
    for (std::size_t i = pieceEnd_; i < logical_.size(); ++i)
        if (!IsBlank(logical_[i]) && logical_[i] != ':') return false;
    return true;
}

StatementReader::Mark StatementReader::Here() const {
    // The flag records whether the current statement is a #If ending its logical line, just as
    // Next computes it when moving on.
    return {first_, pieceEnd_,
            read_ && current_.kind == StatementKind::DirectiveIf && EndsLogicalLine()};
}

bool StatementReader::Next() {
    // Computed from the statement being left, before it is replaced: the next statement follows a
    // lone #If.
    bool loneIf = read_ && current_.kind == StatementKind::DirectiveIf && EndsLogicalLine();
    // A pending Return reads the marked logical line again, since logical_ may hold a later one by
    // now, then restores the piece position and the flag saved with the mark.
    if (return_) {
        next_ = return_->line;
        ReadLogicalLine();
        pieceEnd_ = return_->piece;
        loneIf = return_->loneIf;
        return_.reset();
    }
    for (;;) {
        // When the current logical line's pieces are used up, the next one is read; at the end of
        // the lines Next returns false and the last statement stays current.
        if (pieceEnd_ >= logical_.size() && !ReadLogicalLine()) return false;
        const std::size_t from = pieceEnd_;
        // Literals were emptied and comments removed by ReadSourceLine, so a colon inside either
        // cannot split a statement.
        std::size_t colon = logical_.find(':', from);
        if (colon == String::npos) colon = logical_.size();
        // The colon of a label belongs to it: "Retry: x = 1".
        pieceEnd_ = colon + 1;
        const std::string_view piece = std::string_view(logical_).substr(from, colon - from);
        // Empty pieces, such as those between "::" or after a trailing colon, are skipped.
        if (TrimBlanks(piece).empty()) continue;
        current_ = ClassifyStatement(piece);
        // code_ and codeSize_ locate the piece inside logical_.
        code_ = from, codeSize_ = piece.size();
        read_ = true;
        followsLoneIf_ = loneIf;
        return true;
    }
}

void StatementReader::Return(Mark mark) {
    return_ = mark; // read again only when asked for
}

// --- declarations ------------------------------------------------------------------

int ReadDeclaration(StatementReader& reader, std::vector<int>* ends) {
    // With a procedure header as the current statement, returns the last line of its declaration.
    // When the header stands alone right after a lone #If, the declaration may go on through
    // #ElseIf/#Else alternatives of the same procedure, e.g. "#If A Then / Sub F(x) / #Else / Sub
    // F(x, y) / #End If". In that case the #End If line is returned, and `ends` also receives each
    // alternative's last line.
    const Statement header = reader.Current();
    const String name(header.name); // the reader's text changes as it moves
    const int last = reader.LastLine();
    if (ends) ends->push_back(last);
    // Only a header alone on its logical line, directly after a #If that ends its own logical
    // line, can start alternatives.
    if (!reader.EndsLogicalLine() || !reader.FollowsLoneIf()) return last;

    // Marks the position just after the header, to return to when no alternatives match.
    const StatementReader::Mark after = reader.Here();
    std::vector<int> alternatives;
    int nested = 0; // #If blocks opened in an alternative's own code
    while (reader.Next()) {
        const StatementKind kind = reader.Current().kind;
        // Another procedure or an End Sub/Function/Property before the #End If means the header is
        // not inside such a block.
        if (kind == StatementKind::Procedure || kind == StatementKind::EndProcedure) break;
        if (kind == StatementKind::DirectiveIf) {
            ++nested;
            continue;
        }
        // Inside a nested block only its #End If counts; everything else is skipped.
        if (nested > 0) {
            if (kind == StatementKind::DirectiveEndIf) --nested;
            continue;
        }
        // single: the directive is alone on a logical line made of one physical line.
        const bool single = reader.EndsLogicalLine() && reader.FirstLine() == reader.LastLine();
        if (kind == StatementKind::DirectiveEndIf) {
            // An #End If that shares its line, or comes before any alternative, means no match.
            if (!single || alternatives.empty()) break;
            if (ends) ends->insert(ends->end(), alternatives.begin(), alternatives.end());
            return reader.LastLine();
        }
        if (kind != StatementKind::DirectiveElseIf && kind != StatementKind::DirectiveElse)
            continue; // the alternative's own code
        // Each #ElseIf or #Else must be followed by a header of the same property kind and name,
        // compared without case and alone on its line; anything else ends the search.
        if (!single || !reader.Next()) break;
        const Statement& alternative = reader.Current();
        if (alternative.kind != StatementKind::Procedure ||
            alternative.procedureKind != header.procedureKind ||
            !EqualsNoCase(alternative.name, name) || !reader.EndsLogicalLine())
            break;
        alternatives.push_back(reader.LastLine());
    }
    // With no match, the reader goes back to just after the header, so the caller's next Next
    // reads the looked-ahead statements again.
    reader.Return(after);
    return last;
}

int DeclarationEnd(std::span<const std::string_view> lines, int first) {
    // A `first` outside `lines` is returned unchanged.
    if (first < 0 || first >= static_cast<int>(lines.size())) return first;
    // Read from the top, so the declaration knows the statement before it.
    StatementReader reader(lines);
    // Stops at the first statement starting on or after `first`; if `first` begins with "x = 1:
    // Sub F", the current statement is "x = 1", which is not a procedure.
    while (reader.Next() && reader.FirstLine() < first) {
    }
    const bool declaration = reader.FirstLine() == first && reader.LastLine() >= first &&
                             reader.Current().kind == StatementKind::Procedure;
    // Anything else, including a `first` that is a continuation line inside a statement, ends
    // where its line continuation stops.
    return declaration ? ReadDeclaration(reader) : StatementEnd(lines, first);
}

int DeclarationLineCount(const StatementReader& reader, int count) {
    // Moves count back over trailing lines the reader reports as having no code, such as blank or
    // comment-only lines: 5 lines whose last two are comments give 3.
    while (count > 0 && !reader.LineHasCode(count - 1))
        --count;
    return count;
}

int DeclarationLineCount(std::span<const std::string_view> lines) {
    StatementReader reader(lines);
    // Reading every statement runs ReadLogicalLine over each line, which records whether that line
    // holds code.
    while (reader.Next()) {
    }
    return DeclarationLineCount(reader, static_cast<int>(lines.size()));
}

} // namespace vb
