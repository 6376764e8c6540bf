/*
 * Drives ScanCode directly on lists of code lines and checks the CodeScan it returns. It covers
 * members in file order with their lines and anchors, procedure ranges as start, body, bodyEnd and
 * end, and the count of declaration lines. It also covers problems with the line they were found
 * on, and refusal text per procedure with a total in refusals. Rows flattens members into
 * MemberRow values, which operator== and PrintTo let gtest compare and print. The cases cover
 * comments and strings that look like code, colon-joined statements, line continuations,
 * conditional-compilation alternatives and names declared more than once.
 */
#include "platform/vbide/source/CodeScan.h"

#include <gtest/gtest.h>

using namespace vbide;

namespace {

// Takes the lines as string_view so each test can pass a brace list of string literals.
CodeScan Scan(const std::vector<std::string_view>& lines) {
    return ScanCode(lines);
}

struct MemberRow {
    std::string name;
    vbext_MemberType type;
    vbext_Scope scope;
    int line;
};

std::vector<MemberRow> Rows(const CodeScan& scan) {
    std::vector<MemberRow> rows;
    for (const auto& m : scan.members)
        rows.push_back({m.name, m.type, m.scope, scan.LineOf(m)});
    return rows;
}

// Defined in the same namespace as MemberRow so that gtest finds it and PrintTo by
// argument-dependent lookup.
bool operator==(const MemberRow& a, const MemberRow& b) {
    return a.name == b.name && a.type == b.type && a.scope == b.scope && a.line == b.line;
}

void PrintTo(const MemberRow& r, std::ostream* os) {
    *os << r.name << "/" << r.type << "/" << r.scope << "@" << r.line;
}

} // namespace

TEST(CodeScan, MembersInFileOrderWithPropertiesListedOnce) {
    CodeScan scan = Scan({
        /* 1*/ "Option Explicit",
        /* 2*/ "Public Event Changed(ByVal Value As Long)",
        /* 3*/ "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
        /* 4*/ "Public Type TPoint",
        /* 5*/ "    X As Long",
        /* 6*/ "End Type",
        /* 7*/ "Enum EKind",
        /* 8*/ "    ekOne = 1",
        /* 9*/ "End Enum",
        /*10*/ "Const A = 1, B As String = \"x, y\"",
        /*11*/ "Dim mA As Long, mB(1 To 3, 2) As String: Public WithEvents mT As CTimer",
        /*12*/ "Global gX%",
        /*13*/ "Property Let Value(ByVal v As Long)",
        /*14*/ "End Property",
        /*15*/ "Private Sub Helper()",
        /*16*/ "End Sub",
        /*17*/ "Friend Property Get Value() As Long",
        /*18*/ "End Property",
        /*19*/ "Static Function Count&()",
        /*20*/ "End Function",
    });
    EXPECT_EQ(Rows(scan), (std::vector<MemberRow>{
                              {"Changed", vbext_mt_Event, vbext_Public, 2},
                              {"A", vbext_mt_Const, vbext_Private, 10},
                              {"B", vbext_mt_Const, vbext_Private, 10},
                              {"mA", vbext_mt_Variable, vbext_Private, 11},
                              {"mB", vbext_mt_Variable, vbext_Private, 11},
                              {"mT", vbext_mt_Variable, vbext_Public, 11},
                              {"gX", vbext_mt_Variable, vbext_Public, 12},
                              {"Value", vbext_mt_Property, vbext_Public, 13},
                              {"Helper", vbext_mt_Method, vbext_Private, 15},
                              {"Count", vbext_mt_Method, vbext_Public, 19},
                          }));
    // Value's anchors are each of its procedures, given by line and kind, in file order.
    EXPECT_EQ(scan.AnchorsOf(scan.members[7]),
              (std::vector<Anchor>{{13, vbext_pk_Let}, {17, vbext_pk_Get}}));
    // Procs counts Value's Let and Get apart, plus Helper and Count, for 4.
    EXPECT_EQ(scan.Procs().size(), 4u);
    EXPECT_TRUE(scan.problems.empty());
}

TEST(CodeScan, RangesStartAfterThePreviousEndAndDeclarationsEndAtTheirLastCodeLine) {
    CodeScan scan = Scan({
        /* 1*/ "Option Explicit",
        /* 2*/ "Private m As Long ' counter",
        /* 3*/ "",
        /* 4*/ "' about A",
        /* 5*/ "Public Sub A(ByVal x As Long, _",
        /* 6*/ "             ByVal y As Long)",
        /* 7*/ "    m = x: If m Then Exit Sub",
        /* 8*/ "End Sub ' done",
        /* 9*/ "",
        /*10*/ "Rem about B",
        /*11*/ "Function B() As String: B = \"End Function\": End Function",
        /*12*/ "",
        /*13*/ "' trailing",
    });
    EXPECT_EQ(scan.declarationLines, 2);
    ASSERT_EQ(scan.Procs().size(), 2u);
    const ScannedProc& a = scan.Procs()[0];
    EXPECT_EQ(a.start, 3);
    EXPECT_EQ(a.body, 5);
    // bodyEnd is 6 because the underscore continues the declaration. The comment after End Sub
    // still leaves end at 8.
    EXPECT_EQ(a.bodyEnd, 6);
    EXPECT_EQ(a.end, 8);
    const ScannedProc& b = scan.Procs()[1];
    EXPECT_EQ(b.start, 9);
    EXPECT_EQ(b.body, 11);
    EXPECT_EQ(b.end, 11);
    EXPECT_EQ(scan.ProcAtLine(4), &a);
    EXPECT_EQ(scan.ProcAtLine(9), &b);
    EXPECT_EQ(scan.ProcAtLine(2), nullptr);
    EXPECT_EQ(scan.ProcAtLine(13), nullptr);
    // FindProc ignores letter case in the name but requires the kind to match.
    EXPECT_EQ(scan.FindProc("a", vbext_pk_Proc), &a);
    EXPECT_EQ(scan.FindProc("A", vbext_pk_Get), nullptr);
}

TEST(CodeScan, CommentsAndStringsNeverEndAProcedure) {
    CodeScan scan = Scan({
        "Sub A()",
        "    s = \"End Sub\" ' End Sub",
        "    ' End Sub _",
        "    End Sub is still a comment here",
        "    Rem End Sub",
        "10  End Sub",
    });
    ASSERT_EQ(scan.Procs().size(), 1u);
    EXPECT_EQ(scan.Procs()[0].end, 6);
    EXPECT_TRUE(scan.problems.empty());
}

TEST(CodeScan, ModulesWithoutProceduresOrDeclarations) {
    EXPECT_EQ(Scan({}).declarationLines, 0);
    // Blank and comment lines alone count as no declarations, and a trailing blank or comment
    // after Option Explicit does not extend them.
    EXPECT_EQ(Scan({"", "' only a comment", ""}).declarationLines, 0);
    EXPECT_EQ(Scan({"Option Explicit", "", "' end"}).declarationLines, 1);
    CodeScan scan = Scan({"' about A", "Sub A()", "End Sub"});
    EXPECT_EQ(scan.declarationLines, 0);
    EXPECT_EQ(scan.Procs()[0].start, 1);
}

// A Sub opened inside another is reported at the inner one, an unended Sub at its declaration, a
// lone End Sub at itself, and an unended Type at its Type line.
TEST(CodeScan, MalformedCodeIsReportedWithItsLine) {
    struct Case {
        std::vector<std::string_view> lines;
        int line;
    } cases[] = {
        {{"Sub A()", "Sub B()", "End Sub"}, 2},
        {{"Option Explicit", "Sub A()", "  x = 1"}, 2},
        {{"End Sub"}, 1},
        {{"Type T", "  X As Long"}, 1},
    };
    for (const auto& c : cases) {
        CodeScan scan = Scan(c.lines);
        ASSERT_EQ(scan.problems.size(), 1u) << c.lines[0];
        EXPECT_EQ(scan.problems[0].line, c.line) << c.lines[0];
    }
}

// Procedures are ranges of whole lines. A declaration behind a colon on a
// line of the previous procedure is reported and not listed, and every range
// stays inside the module and after the one before it.
TEST(CodeScan, ADeclarationOnALineOfThePreviousProcedureIsReportedNotListed) {
    struct Case {
        std::vector<std::string_view> lines;
        std::size_t procs;
    } cases[] = {
        {{"Sub A:Sub N"}, 1},
        {{"Sub A:End Sub:Sub B:End Sub"}, 1},
        {{"Sub A", "End Sub:Sub B", "End Sub"}, 1},
        {{"Sub A _", ":Sub B", "End Sub"}, 1},
        {{"Sub A", "End Sub", "Sub B:Sub C", "End Sub"}, 2},
    };
    for (const auto& c : cases) {
        const CodeScan scan = Scan(c.lines);
        const int lines = static_cast<int>(c.lines.size());
        EXPECT_FALSE(scan.problems.empty()) << c.lines[0];
        ASSERT_EQ(scan.Procs().size(), c.procs) << c.lines[0];
        // The ranges must tile the module. The first starts just after the declarations and each
        // later one just after the end of the one before. Each keeps start <= body <= bodyEnd <=
        // end within the line count.
        int previousEnd = scan.declarationLines;
        for (const ScannedProc& p : scan.Procs()) {
            EXPECT_EQ(p.start, previousEnd + 1) << c.lines[0];
            EXPECT_TRUE(p.start <= p.body && p.body <= p.bodyEnd && p.bodyEnd <= p.end &&
                        p.end <= lines)
                << c.lines[0] << " " << p.name;
            previousEnd = p.end;
        }
    }
}

TEST(CodeScan, AlternativeDeclarationsUnderConditionalCompilationAreOneProcedure) {
    CodeScan scan = Scan({
        /* 1*/ "Option Explicit",
        /* 2*/ "#If VBA7 Then",
        /* 3*/ "Public Function Handle(ByVal Owner As LongPtr) As LongPtr",
        /* 4*/ "#Else",
        /* 5*/ "Public Function Handle(ByVal Owner As Long) _",
        /* 6*/ "    As Long",
        /* 7*/ "#End If",
        /* 8*/ "#If DEBUG Then",
        /* 9*/ "    Debug.Print Owner",
        /*10*/ "#End If",
        /*11*/ "End Function",
        /*12*/ "#If VBA7 Then",
        /*13*/ "Property Get P() As LongPtr",
        /*14*/ "#Else",
        /*15*/ "Property Get P() As Long",
        /*16*/ "#End If",
        /*17*/ "End Property",
    });
    EXPECT_TRUE(scan.problems.empty());
    EXPECT_EQ(scan.declarationLines, 1); // the #If belongs to the procedure
    ASSERT_EQ(scan.Procs().size(), 2u);
    const ScannedProc& handle = scan.Procs()[0];
    EXPECT_EQ(handle.start, 2);
    EXPECT_EQ(handle.body, 3);
    EXPECT_EQ(handle.bodyEnd, 7);
    EXPECT_EQ(handle.end, 11);
    EXPECT_EQ(scan.Procs()[1].start, 12);
    EXPECT_EQ(scan.Procs()[1].bodyEnd, 16);
    ASSERT_EQ(scan.members.size(), 2u);
    // Attribute lines may follow either declaration.
    EXPECT_EQ(scan.AnchorsOf(scan.members[0]),
              (std::vector<Anchor>{{3, vbext_pk_Proc}, {6, vbext_pk_Proc}}));
    // P's two Get declarations are its anchors at 13 and 15. For Handle the second anchor is 6,
    // where its continued header ends.
    EXPECT_EQ(scan.AnchorsOf(scan.members[1]),
              (std::vector<Anchor>{{13, vbext_pk_Get}, {15, vbext_pk_Get}}));
}

TEST(CodeScan, ATabBeforeTheUnderscoreContinuesTheDeclaration) {
    CodeScan scan = Scan({"Sub A(ByVal x As Long,\t_", "      ByVal y As Long)", "End Sub"});
    ASSERT_EQ(scan.Procs().size(), 1u);
    EXPECT_EQ(scan.Procs()[0].bodyEnd, 2);
}

// Each branch has code of its own, even a nested #If, before the shared End Function, yet F is
// still one procedure and not refused.
TEST(CodeScan, AlternativesWithCodeOfTheirOwnAreOneProcedure) {
    CodeScan scan = Scan({
        /* 1*/ "#If A Then",
        /* 2*/ "Public Function F() As Long",
        /* 3*/ "F = 1",
        /* 4*/ "#If DEBUG Then",
        /* 5*/ "Debug.Print 1",
        /* 6*/ "#End If",
        /* 7*/ "#Else",
        /* 8*/ "Public Function F() As Long",
        /* 9*/ "F = 2",
        /*10*/ "#End If",
        /*11*/ "End Function",
        /*12*/ "",
        /*13*/ "Public Sub G()",
        /*14*/ "End Sub",
    });
    EXPECT_TRUE(scan.problems.empty());
    ASSERT_EQ(scan.ProcCount(), 2);
    const ScannedProc& f = scan.Proc(0);
    EXPECT_EQ(f.start, 1);
    EXPECT_EQ(f.body, 2);
    EXPECT_EQ(f.bodyEnd, 10); // its header ends with the #End If
    EXPECT_EQ(f.end, 11);
    EXPECT_TRUE(f.refusal.empty());
    EXPECT_EQ(scan.AnchorsOf(scan.members[0]),
              (std::vector<Anchor>{{2, vbext_pk_Proc}, {8, vbext_pk_Proc}}));
    EXPECT_EQ(scan.Proc(1).start, 12);
}

// Conditional compilation that cannot be read as alternatives of one
// procedure refuses that procedure, and only it: the declaration under it
// is not listed, every other procedure stays as it was.
TEST(CodeScan, AnIfThatCannotBeReadRefusesThatProcedureAlone) {
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        int start; // the #If just before it is its own
    } cases[] = {
        {"another procedure under #Else",
         {"#If A Then", "Function F() As Long", "F = 1", "#Else", "Function G() As Long", "G = 2",
          "#End If", "End Function"},
         1},
        {"a declaration after the #End If",
         {"#If A Then", "Sub F()", "x = 1", "#End If", "#If B Then", "Sub F()", "#End If",
          "End Sub"},
         1},
        {"a declaration that does not follow its #If",
         {"#If A Then", "Const C = 1", "Sub F()", "x = 1", "#Else", "Sub F()", "#End If",
          "End Sub"},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string_view> lines = c.lines;
        // A plain Sub H follows each case and must come out whole and unrefused, which shows the
        // refusal stays with F.
        for (std::string_view more : {"", "Sub H()", "End Sub"})
            lines.push_back(more);
        const CodeScan scan = Scan(lines);
        // A refusal is not a problem: problems stays empty, while the refusal text and the
        // refusals count carry it.
        EXPECT_TRUE(scan.problems.empty());
        ASSERT_EQ(scan.ProcCount(), 2);
        EXPECT_EQ(scan.Proc(0).name, "F");
        EXPECT_EQ(scan.Proc(0).start, c.start);
        // F's range still ends at the case's last line, its End.
        EXPECT_EQ(scan.Proc(0).end, static_cast<int>(c.lines.size()));
        EXPECT_NE(scan.Proc(0).refusal.find("'F'"), std::string::npos) << scan.Proc(0).refusal;
        EXPECT_EQ(scan.Proc(1).name, "H");
        EXPECT_TRUE(scan.Proc(1).refusal.empty());
        EXPECT_EQ(scan.refusals, 1);
    }
}

// Valid code under #If alternatives is told apart from a name declared
// twice by mistake, and from a declaration outside the #If that one of its
// alternatives declares again, whose places are named.
TEST(CodeScan, AProcedureDeclaredWholeMoreThanOnceIsRefusedInEveryPlace) {
    // Each expected reason is joined after "the procedure 'X' is not changed: it " to give the
    // full refusal text.
    const std::string underIf =
        "is declared under more than one '#If' alternative, so it must be changed by hand";
    const std::string twice = "is declared more than once";
    // Whole declarations under several #If alternatives, or repeated plainly, are refused in every
    // place. A mixed case names where each other copy lies: plainly or under which alternative,
    // above or below. Get, Let and Set of one property do not clash, but the same Get twice does.
    // Names match across letter case and across Sub and Function.
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        std::vector<bool> refused;     // per procedure, in file order
        std::vector<std::string> whys; // of every refused one, in file order
    } cases[] = {
        {"under each alternative of a #If",
         {"#If A Then", "Function F() As Long", "F = 1", "End Function", "#Else",
          "Function F() As Long", "F = 2", "End Function", "#End If", "Sub H()", "End Sub"},
         {true, true, false},
         {underIf, underIf}},
        {"under #ElseIf and #Else, after a procedure of its own under #If",
         {"#If A Then", "Sub G()", "End Sub", "#ElseIf B Then", "Sub F()", "End Sub", "#Else",
          "Sub F()", "End Sub", "#End If"},
         {false, true, true},
         {underIf, underIf}},
        {"once plainly and again under #Else",
         {"Sub F()", "End Sub", "#If A Then", "#Else", "Sub F()", "End Sub", "#End If"},
         {true, true},
         {"is declared twice, plainly here and under an '#Else' alternative below, so it must be "
          "changed by hand",
          "is declared twice, under an '#Else' alternative here and plainly above, so it must be "
          "changed by hand"}},
        {"under #If, then plainly after the #End If",
         {"#If A Then", "Sub F()", "End Sub", "#End If", "Sub F()", "End Sub"},
         {true, true},
         {"is declared twice, under an '#If' alternative here and plainly below, so it must be "
          "changed by hand",
          "is declared twice, plainly here and under an '#If' alternative above, so it must be "
          "changed by hand"}},
        {"plainly between a nested #ElseIf and another declaration",
         {"#If A Then", "#ElseIf B Then", "#If C Then", "#End If", "Sub F()", "End Sub", "#End If",
          "Sub F()", "End Sub", "Sub F()", "End Sub"},
         {true, true, true},
         {"is declared 3 times, under an '#ElseIf' alternative here, plainly below and plainly "
          "below, so it must be changed by hand",
          "is declared 3 times, plainly here, under an '#ElseIf' alternative above and plainly "
          "below, so it must be changed by hand",
          "is declared 3 times, plainly here, under an '#ElseIf' alternative above and plainly "
          "above, so it must be changed by hand"}},
        {"twice by mistake, in other letter case and as Sub and Function",
         {"Sub F()", "End Sub", "Function f() As Long", "End Function", "Sub H()", "End Sub"},
         {true, true, false},
         {twice, twice}},
        {"twice by mistake after a #If that has ended",
         {"#If A Then", "Sub G()", "End Sub", "#End If", "Sub F()", "End Sub", "Sub F()",
          "End Sub"},
         {false, true, true},
         {twice, twice}},
        {"twice by mistake after alternative declarations of another",
         {"#If A Then", "Sub G(ByVal x As LongPtr)", "#Else", "Sub G(ByVal x As Long)", "#End If",
          "End Sub", "Sub F()", "End Sub", "Sub F()", "End Sub"},
         {false, true, true},
         {twice, twice}},
        {"a property procedure of one kind twice",
         {"Property Get P() As Long", "End Property", "Property Get P() As Long", "End Property"},
         {true, true},
         {twice, twice}},
        {"a property's Get, Let and Set are one each",
         {"Property Get P() As Object", "End Property", "Property Let P(v As Object)",
          "End Property", "Property Set P(v As Object)", "End Property"},
         {false, false, false},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CodeScan scan = Scan(c.lines);
        EXPECT_TRUE(scan.problems.empty());
        ASSERT_EQ(scan.ProcCount(), static_cast<int>(c.refused.size()));
        size_t refused = 0;
        // refused counts the refused procedures seen so far and indexes the next expected reason.
        for (int k = 0; k < scan.ProcCount(); ++k) {
            const ScannedProc& p = scan.Proc(k);
            EXPECT_EQ(!p.refusal.empty(), c.refused[k]) << p.name;
            // The bound keeps whys from being read past its end when more procedures are refused
            // than expected; the count check below then fails instead.
            if (c.refused[k] && refused < c.whys.size()) {
                EXPECT_EQ(p.refusal,
                          "the procedure '" + p.name + "' is not changed: it " + c.whys[refused]);
            }
            refused += c.refused[k] ? 1 : 0;
        }
        EXPECT_EQ(refused, c.whys.size());
        // The scan's own total must equal the number of refused procedures found one by one.
        EXPECT_EQ(scan.refusals, static_cast<int>(refused));
    }
}
