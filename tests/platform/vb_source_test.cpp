// The language's rules for reading source text, each in its one place:
// VB's Trim and case folding, continuation, line numbers and labels,
// statement kinds and the extent of a procedure's declaration.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace {

using vb::StatementKind;

// Trim, LTrim and RTrim remove spaces only: tabs survive, unlike TrimBlanks. A string of spaces
// alone trims to empty.
TEST(VbStrings, TrimRemovesSpacesOnlyAndCaseFoldsWindows1252) {
    struct Case {
        const char *text, *trim, *ltrim, *rtrim;
    } trims[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"}, // tabs are text to VB's Trim
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : trims) {
        EXPECT_EQ(vb::Trim(c.text), c.trim) << c.text;
        EXPECT_EQ(vb::LTrim(c.text), c.ltrim) << c.text;
        EXPECT_EQ(vb::RTrim(c.text), c.rtrim) << c.text;
    }
    // LCase folds ASCII capitals and the capitals of the Windows-1252 code page to their
    // lower-case bytes. Bytes in those rows that are not capitals stay as they are.
    struct Fold {
        const char *text, *lower;
    } folds[] = {
        {"AbZ09", "abz09"},
        {"\xC0\xC9\xDE", "\xE0\xE9\xFE"},         // Latin-1 capitals
        {"\xD7\xDF", "\xD7\xDF"},                 // the multiplication sign and sharp s stay
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"}, // the capitals of the 0x80 row
    };
    for (const auto& f : folds)
        EXPECT_EQ(vb::LCase(f.text), f.lower) << f.text;
    // Comparison uses the same folding, so high-byte capitals match their lower-case forms.
    // Strings of different lengths never match.
    EXPECT_TRUE(vb::EqualsNoCase("\xC4nderung", "\xE4NDERUNG"));
    EXPECT_FALSE(vb::EqualsNoCase("Sub", "Subs"));
    // The prefix test also ignores case.
    EXPECT_TRUE(vb::StartsWithNoCase("VB_Description", "vb_"));
}

// The blanks every reader of code skips: spaces and tabs, nothing else.
TEST(VbSource, BlanksAreSpacesAndTabs) {
    for (const char c : {' ', '\t'})
        EXPECT_TRUE(vb::IsBlank(c)) << int(c);
    // Other control characters, NUL and the byte 0xA0 are not blanks.
    for (const char c : {'\v', '\f', '\r', '\n', '\0', '\xA0', '_', 'a'})
        EXPECT_FALSE(vb::IsBlank(c)) << int(c);
    struct Case {
        const char *text, *trimmed;
    } cases[] = {
        {"  a b  ", "a b"}, {"\ta\t", "a"}, {" \t a\t b \t", "a\t b"},
        {"\va\r", "\va\r"}, {"\t \t", ""},  {"", ""},
    };
    // TrimBlanks strips spaces and tabs from both ends and keeps them inside. For example, " \t
    // a\t b \t" gives "a\t b". A vertical tab or CR at an end is kept.
    for (const auto& c : cases)
        EXPECT_EQ(vb::TrimBlanks(c.text), c.trimmed) << c.text;
}

// A line continues when its last non-blank character is an underscore that starts the line or
// follows a blank, outside an open string literal. Inside a comment an unclosed quote does not
// matter. When continuesComment is set, the line itself carries on a comment, so its quotes open
// no literal.
TEST(VbSource, ContinuationIsOneRuleForEveryReader) {
    struct Case {
        const char* line;
        bool continuesComment;
        bool continues;
    } cases[] = {
        {"x = a _", false, true},
        {"x = a\t_", false, true},    // VB takes a tab before the underscore
        {"x = a _  \t", false, true}, // trailing blanks do not count
        {"    _", false, true},
        {"_", false, true},
        {"x = a_", false, false}, // part of a name
        {"x = a", false, false},
        {"", false, false},
        {"s = \"a _", false, false},      // inside a literal the line leaves open
        {"s = \"a\" & b _", false, true}, // after a closed one
        {"x = 1 ' note _", false, true},  // a continued comment
        {"Rem he said \"hi _", false, true},
        {"10 Rem \"a _", false, true},
        {"\"a _", true, true}, // the line continues a comment: no literals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(vb::ContinuesOnNextLine(c.line, c.continuesComment), c.continues);
        // Both entry points must give the same answer for every case.
        EXPECT_EQ(vb::ReadSourceLine(c.line, c.continuesComment).continues, c.continues);
    }
}

// ReadSourceLine keeps a literal's quotes but empties it. For example, "it's ""x""" becomes "". An
// unterminated literal is closed as "". A ' or Rem comment is dropped and flagged, as is a
// trailing continuation underscore, while the blank before either stays. Rem counts only as a
// whole word, also after a line number or label, so "Remark = 1" stays code.
TEST(VbSource, ReadingALineEmptiesLiteralsAndDropsComments) {
    struct Case {
        const char *line, *code;
        bool comment;
    } cases[] = {
        {"s = \"it's \"\"x\"\"\" ' c", "s = \"\" ", true},
        {"x = a _", "x = a ", false},
        {"    Rem End Sub", "    ", true},
        {"10 Rem x", "10 ", true},
        {"Retry: Rem x", "Retry: ", true},
        {"Remark = 1", "Remark = 1", false},
        {"s = \"open", "s = \"\"", false},
    };
    for (const auto& c : cases) {
        const vb::SourceLineReading r = vb::ReadSourceLine(c.line);
        EXPECT_EQ(r.code, c.code) << c.line;
        EXPECT_EQ(r.comment, c.comment) << c.line;
    }
}

// A line number is digits followed by a blank, and a label is a name followed directly by a colon.
// Blanks after a number are skipped, but the rest after a label keeps its leading space. Digits
// with a colon form a label. Nothing is taken for a leading underscore, a non-name character, ":="
// with or without a space, a bare colon, or digits running into letters.
TEST(VbSource, LineNumbersAndLabels) {
    struct Case {
        const char *line, *number, *label, *rest;
    } cases[] = {
        {"10 x = 1", "10", "", "x = 1"},
        {"10\tx = 1", "10", "", "x = 1"},
        {"   10 x = 1", "10", "", "x = 1"},
        {"100", "100", "", ""},
        {"ExitProc:", "", "ExitProc", ""},
        {"Retry: x = 1", "", "Retry", " x = 1"},
        {"  Exit_Proc:", "", "Exit_Proc", ""},
        {"7   Retry: x = 1", "7", "Retry", " x = 1"},
        {"10: x = 1", "", "10", " x = 1"}, // digits with a colon are a label
        {"\xC4nderung:", "", "\xC4nderung", ""},
        {"10x = 1", "", "", "10x = 1"},
        {"x = a: b", "", "", "x = a: b"},
        {"_x:", "", "", "_x:"},
        {"a/b:", "", "", "a/b:"},
        {"Foo := 1", "", "", "Foo := 1"},
        {"Foo:= 1", "", "", "Foo:= 1"}, // a named argument, not a label
        {":", "", "", ":"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const vb::LineLabel l = vb::ReadLineLabel(c.line);
        EXPECT_EQ(l.number, c.number);
        EXPECT_EQ(l.label, c.label);
        // code is an offset into the original line, so it stays 0 when neither a number nor a
        // label is found.
        EXPECT_EQ(std::string_view(c.line).substr(l.code), c.rest);
    }
    // A label name may be all digits, but it may not start with a digit and then have letters. An
    // empty name is rejected.
    EXPECT_TRUE(vb::IsLabelName("Exit_Proc2"));
    EXPECT_TRUE(vb::IsLabelName("100"));
    EXPECT_FALSE(vb::IsLabelName("2a"));
    EXPECT_FALSE(vb::IsLabelName(""));
}

// Procedures are found past modifiers such as Friend Static and past a line number, and name
// carries the procedure's name. Declare statements are Other. Keywords must be whole words, so
// SubTotal is Other. Directives match regardless of case.
TEST(VbSource, StatementKinds) {
    struct Case {
        const char* code;
        StatementKind kind;
        const char* name;
    } cases[] = {
        {"Public Function Handle(ByVal h As Long) As Long", StatementKind::Procedure, "Handle"},
        {"Friend Static Property Get Count() As Long", StatementKind::Procedure, "Count"},
        {"10 Sub Main()", StatementKind::Procedure, "Main"},
        {"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", StatementKind::Other,
         ""},
        {"End Property", StatementKind::EndProcedure, ""},
        {"Public Event Changed()", StatementKind::Event, "Changed"},
        {"Dim a As Long", StatementKind::Variable, ""},
        {"Const A = 1", StatementKind::Const, ""},
        {"#If VBA7 Then", StatementKind::DirectiveIf, ""},
        {"#ElseIf Win32 Then", StatementKind::DirectiveElseIf, ""},
        {"#else", StatementKind::DirectiveElse, ""},
        {"#End If", StatementKind::DirectiveEndIf, ""},
        {"#Const DEBUG = 1", StatementKind::DirectiveConst, ""},
        {"SubTotal = 1", StatementKind::Other, ""},
    };
    for (const auto& c : cases) {
        const vb::Statement st = vb::ClassifyStatement(c.code);
        EXPECT_EQ(st.kind, c.kind) << c.code;
        EXPECT_EQ(st.name, c.name) << c.code;
    }
    // Commas inside array bounds do not split names, and WithEvents is skipped.
    EXPECT_EQ(vb::DeclaredNames("a As Long, b(1 To 3, 2) As X, WithEvents t As C", true),
              (std::vector<std::string_view>{"a", "b", "t"}));
}

TEST(VbSource, TheReaderWalksStatementsOfLogicalLines) {
    const std::vector<std::string_view> lines = {"Sub A(ByVal x As Long, _",
                                                 "\tByVal y As Long): x = 1",
                                                 "",
                                                 "' c _",
                                                 "still comment",
                                                 "Retry: End Sub"};
    vb::StatementReader reader(lines);
    struct Seen {
        StatementKind kind;
        int first, last;
        bool endsLine;
    };
    std::vector<Seen> seen;
    while (reader.Next())
        seen.push_back({reader.Current().kind, reader.FirstLine(), reader.LastLine(),
                        reader.EndsLogicalLine()});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, StatementKind::Procedure);
    EXPECT_EQ(seen[0].last, 1);
    EXPECT_FALSE(seen[0].endsLine);
    EXPECT_EQ(seen[2].first, 5); // the label
    EXPECT_EQ(seen[3].kind, StatementKind::EndProcedure);
    EXPECT_TRUE(seen[3].endsLine);
    // A comment line and the line continuing it both count as having no code.
    EXPECT_TRUE(reader.LineHasCode(1));
    EXPECT_FALSE(reader.LineHasCode(3));
    EXPECT_FALSE(reader.LineHasCode(4));
}

TEST(VbSource, ADeclarationSpansItsConditionalAlternatives) {
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        int first, end;
    } cases[] = {
        {"plain", {"Sub A()", "End Sub"}, 0, 0},
        {"continued with a tab",
         {"Sub A(ByVal x As Long,\t_", "  ByVal y As Long)", "End Sub"},
         0,
         1},
        {"#If/#Else",
         {"#If VBA7 Then", "Public Function H(ByVal o As LongPtr) As LongPtr", "#Else",
          "Public Function H(ByVal o As Long) As Long", "#End If", "H = 0", "End Function"},
         1,
         4},
        {"#ElseIf, continued alternatives",
         {"#If A Then", "Sub S(x, _", " y)", "#ElseIf B Then", "Sub S(x)", "#Else", "Sub S( _", ")",
          "#End If", "End Sub"},
         1,
         8},
        {"conditional body",
         {"Sub A()", "#If DEBUG Then", "Debug.Print 1", "#End If", "End Sub"},
         0,
         0},
        {"another procedure",
         {"#If A Then", "Sub X()", "#Else", "Sub Y()", "#End If", "End Sub"},
         1,
         1},
        {"another kind",
         {"#If A Then", "Property Get P()", "#Else", "Property Let P(v)", "#End If"},
         1,
         1},
        {"no #End If", {"#If A Then", "Sub X()", "#Else", "Sub X()", "x = 1", "End Sub"}, 1, 1},
        {"code after the declaration", {"Sub X(): x = 1", "#Else", "Sub X()", "#End If"}, 0, 0},
        {"not a declaration", {"x = 1 _", "  + 2", "#Else"}, 0, 1},
        {"alternatives with code of their own",
         {"' F", "#If A Then", "Function F() As Long", "F = 1", "#Else", "Function F() As Long",
          "#If D Then", "F = 2", "#End If", "#End If", "End Function"},
         2,
         9},
        {"an End in an alternative",
         {"#If A Then", "Sub F()", "End Sub", "#Else", "Sub F()", "End Sub", "#End If"},
         1,
         1},
        {"no #If before it", {"Sub F()", "#Else", "Sub F()", "#End If", "End Sub"}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::DeclarationEnd(c.lines, c.first), c.end) << c.what;
}

} // namespace
