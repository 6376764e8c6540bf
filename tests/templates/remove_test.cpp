// Removing blocks from code and reading settings back from it.

#include "TemplateHarness.h"
#include "templates/CProcSettings.h"
#include "templates/MRules.h"
#include "templates/ValueTables.h"

#include <gtest/gtest.h>

namespace {

using harness::Lines;
using harness::Proc;
using harness::Remove;
using Reports = std::vector<std::string>;

// Fixture for the removal tests. Each test gets its own engine loaded from small.dat, whose
// templates T, F and Mod the cases below name. A load with any error stops the test before it
// runs.
class RemoveTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first SetUp, so every engine below is loaded after the
    // template tables are emptied.
    static void SetUpTestSuite() { harness::UseEmptyTemplateTables(); }
    void SetUp() override {
        // glLineNumberAction is a global that removal follows. OldLineNumbersGoByTheRule sets it
        // per case, so each test starts from lnaLeave and never inherits a rule another test left
        // behind.
        MRules::glLineNumberAction = lnaLeave;
        engine = harness::LoadFixture("small.dat");
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
    }
    // Puts the global back even after a test that failed midway through its loop of rules.
    void TearDown() override { MRules::glLineNumberAction = lnaLeave; }
    // Replaced in each SetUp, so a test that changes the engine, for example by clearing its
    // reports, affects no other test.
    std::unique_ptr<harness::Engine> engine;
};

// The block T writes around a body (boundary None, no trace).
std::string WithT(std::initializer_list<const char*> body, const char* end = "End Sub") {
    std::string code =
        Lines({"Sub Test()", "' Signed: T", "    B = cvnBoundaryNone", "    On Error GoTo H"});
    // Body lines are joined with CRLF, like the fixed parts, so a report's Line= matches its place
    // in the result.
    for (const char* line : body)
        code += std::string("\r\n") + line;
    // end replaces the closing line. Passing "End Sub ' no end" gives a last line the remover does
    // not take as the procedure's end, and it reports "Procedure End Not Found".
    return code + "\r\n" +
           Lines({"Done:", "    Exit Sub", "H:", "    x.Handle a, b, <%procname>", end});
}

// Each case lacks or misorders a line that marks where the block's body or the fire-exit section
// begins or ends. Removal must report that one problem and change nothing.
TEST_F(RemoveTest, BoundariesThatCannotBeFound) {
    // Going by the cases, template F's fire-exit section opens at "' clean up" and closes at
    // "x.Leave". fireHead carries everything up to H:, so each case varies only those lines.
    const std::string fireHead =
        Lines({"Sub Test()", "    On Error GoTo H", "    x = 1", "Done:", "    Exit Sub", "H:"});
    struct Case {
        std::string code, sTemplate;
        Reports want;
    } cases[] = {
        {Lines({"Sub Test()", "    x = 1", "Done:", "End Sub"}), "T", {"    BodyStart Not Found"}},
        {Lines({"Sub Test()", "    On Error GoTo H", "End Sub"}), "T", {"    BodyEnd Not Found"}},
        {Lines({"Sub Test()", "Done:", "    On Error GoTo H", "End Sub"}),
         "T",
         {"    BodyEnd Found before BodyStart"}},
        {WithT({"    x = 1"}, "End Sub ' no end"), "T", {"    Procedure End Not Found"}},
        {fireHead + "\r\n    x.Leave\r\nEnd Sub", "F", {"    FireStart Not Found"}},
        {fireHead + "\r\n    ' clean up\r\nEnd Sub", "F", {"    FireEnd Not Found"}},
        {fireHead + "\r\n    x.Leave\r\n    ' clean up\r\nEnd Sub",
         "F",
         {"    FireEnd Found before FireStart"}},
        {Lines({"Sub Test()", "    On Error GoTo H", "    ' clean up", "Done:", "    x.Leave",
                "End Sub"}),
         "F",
         {"    FireStart Found before BodyEnd"}},
    };
    for (const auto& c : cases) {
        // The expected report labels the case in a failure's trace.
        SCOPED_TRACE(c.want.front());
        // Proc{c.code} sets only the code; the other members keep their defaults.
        const auto out = Remove(*engine, Proc{c.code}, c.sTemplate);
        EXPECT_TRUE(out.bErrors);
        EXPECT_EQ(out.reports, c.want);
        EXPECT_EQ(out.code, c.code); // left as it was
    }
}

// A line of the block that no template line accounts for makes removal fail, and the report names
// that line's number and text. Blank lines are skipped, and template lines may appear in any
// order, but each is used only once. A second "Exit Sub" or a second signature line is therefore
// reported.
TEST_F(RemoveTest, LinesTheTemplateDoesNotAccountFor) {
    struct Case {
        std::string code;
        Reports want;
    } cases[] = {
        // A deleted header line and a changed one.
        {Lines({"Sub Test()", "' Signed: T", "    C = 1", "    On Error GoTo H", "    x = 1",
                "Done:", "    Exit Sub", "H:", "End Sub"}),
         {"    Code does not match Template; Line=3 [    C = 1]"}},
        // One signature line per check; a second one matches nothing.
        {Lines({"Sub Test()", "' Signed: T", "' Signed: T", "    On Error GoTo H",
                "Done:", "    Exit Sub", "End Sub"}),
         {"    Code does not match Template; Line=3 [' Signed: T]"}},
        // Each template line is used once.
        {Lines({"Sub Test()", "    On Error GoTo H", "Done:", "    Exit Sub", "    Exit Sub",
                "End Sub"}),
         {"    Code does not match Template; Line=5 [    Exit Sub]"}},
        // Blank lines and any order are fine.
        {Lines({"Sub Test()", "", "    On Error GoTo H", "Done:", "H:", "", "    Exit Sub",
                "End Sub"}),
         {}},
    };
    for (const auto& c : cases) {
        // No template is named here; each case checks that removal fails exactly when a report is
        // expected.
        const auto out = Remove(*engine, Proc{c.code});
        EXPECT_EQ(out.bErrors, !c.want.empty());
        EXPECT_EQ(out.reports, c.want);
    }
}

// A header, footer or module block held twice (pasted, or code merged from
// two copies): taking out one would leave the other behind, with labels
// and constants gone, so the code stays as it is and the line that begins
// the second copy is named. A part of the block alone is the developer's.
TEST_F(RemoveTest, ABlockHeldTwiceIsLeftAsItIs) {
    const std::string kHeader =
        "    Code holds a copy of the Template's header, which a removal would leave behind; ";
    const std::string kFooter =
        "    Code holds a copy of the Template's footer, which a removal would leave behind; ";
    // An empty report means the removal must succeed.
    const struct {
        const char* name;
        Proc proc;
        std::string sTemplate;
        std::string report; // empty: removed
    } cases[] = {
        {"the header pasted twice",
         {WithT({"    B = cvnBoundaryNone", "    On Error GoTo H", "    x = 1"})},
         "T",
         kHeader + "Line=5 [    B = cvnBoundaryNone]"},
        {"the header twice, the second without its conditional line",
         {WithT({"    x = 1", "", "    On Error GoTo H"})},
         "T",
         kHeader + "Line=7 [    On Error GoTo H]"},
        {"the header twice, the second numbered",
         {WithT({"10  On Error GoTo H", "20  x = 1"})},
         "T",
         kHeader + "Line=5 [10  On Error GoTo H]"},
        {"the footer pasted twice",
         {WithT({"    x = 1", "Done:", "    Exit Sub", "H:", "    x.Handle a, b, <%procname>"})},
         "T",
         kFooter + "Line=6 [Done:]"},
        {"a whole block twice, merged",
         {WithT({"    x = 1", "Done:", "    Exit Sub", "H:", "    x.Handle a, b, <%procname>",
                 "' Signed: T", "    On Error GoTo H", "    y = 1"})},
         "T",
         kHeader + "Line=11 [    On Error GoTo H]"},
        {"the fire-exit template's footer twice",
         {Lines({"Sub Test()", "    On Error GoTo H", "    x = 1", "Done:", "    Exit Sub",
                 "H:", "    ' clean up", "Done:", "    Exit Sub", "H:", "    ' clean up",
                 "    DefaultCleanUp", "    x.Leave", "End Sub"})},
         "F",
         kFooter + "Line=8 [Done:]"},
        {"a module block twice",
         {Lines({"Option Explicit", "' Signed: Mod", "Const M = \"Mod1\"", "' Signed: Mod",
                 "Const M = \"Mod1\"", "Dim x"}),
          "(declarations)", ""},
         "Mod",
         "    Code holds a copy of the Template's module block, which a removal would leave "
         "behind; Line=5 [Const M = \"Mod1\"]"},
        {"a module block's copy without its signature line",
         {Lines({"Option Explicit", "' Signed: Mod", "Const M = \"Mod1\"", "Dim x",
                 "Const M = \"Mod1\""}),
          "(declarations)", ""},
         "Mod",
         "    Code holds a copy of the Template's module block, which a removal would leave "
         "behind; Line=5 [Const M = \"Mod1\"]"},
        // Not a whole copy: what the template writes only under a condition,
        // or a footer's line without the one it begins with.
        {"the header's conditional line in the body",
         {WithT({"    B = cvnBoundaryNone", "    x = 1"})},
         "T",
         ""},
        {"the footer's Exit in the body", {WithT({"    x = 1", "    Exit Sub", "H2:"})}, "T", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = Remove(*engine, c.proc, c.sTemplate);
        EXPECT_EQ(out.bErrors, !c.report.empty());
        EXPECT_EQ(out.reports, c.report.empty() ? Reports{} : Reports{c.report});
        // Only a failed removal is checked to keep the code. A successful one is checked only for
        // producing no reports.
        if (!c.report.empty()) {
            EXPECT_EQ(out.code, c.proc.code);
        }
    }

    // A write whose block would hold the body's copy is not kept either.
    const Proc copy{Lines({"Sub Test()", "    On Error GoTo H", "    x = 1", "End Sub"})};
    // The body already holds "On Error GoTo H", a header line. Insert takes its own block out
    // again before keeping it. That removal finds the copy, so the write is dropped, and the
    // removal's report follows "Template not written".
    const auto out = harness::Insert(*engine, copy);
    EXPECT_TRUE(out.bErrors);
    EXPECT_EQ(out.reports,
              Reports{"    Template not written: taking it out again fails: Code holds a copy of "
                      "the Template's header, which a removal would leave behind [    On Error "
                      "GoTo H]"});
    // The procedure comes back exactly as it was given.
    EXPECT_EQ(out.code, copy.code);
}

// WithT writes no numbers, so only body lines carry them. Under lnaRemove and under lnaInsert
// alike, removal strips 10 and 30, which start statements. It keeps "20", which continues the
// statement begun at 10 after its " _", and the Exit Sub continuing 30 is left as it stands.
TEST_F(RemoveTest, OldLineNumbersGoByTheRule) {
    const std::string numbered =
        WithT({"10  x = 1 + _", "20  2", "    y = 3", "30  If y Then _", "        Exit Sub"});
    struct Case {
        std::int32_t rule;
        std::string want;
    } cases[] = {
        {lnaLeave, Lines({"Sub Test()", "10  x = 1 + _", "20  2", "    y = 3", "30  If y Then _",
                          "        Exit Sub", "End Sub"})},
        // Only where a statement starts: a continued line keeps its "number".
        {lnaRemove, Lines({"Sub Test()", "    x = 1 + _", "20  2", "    y = 3", "    If y Then _",
                           "        Exit Sub", "End Sub"})},
        {lnaInsert, Lines({"Sub Test()", "    x = 1 + _", "20  2", "    y = 3", "    If y Then _",
                           "        Exit Sub", "End Sub"})},
    };
    for (const auto& c : cases) {
        // Set for this case only; TearDown restores lnaLeave.
        MRules::glLineNumberAction = c.rule;
        const auto out = Remove(*engine, Proc{numbered});
        EXPECT_FALSE(out.bErrors);
        // Streams the rule into a failure message so the failing case can be told apart.
        EXPECT_EQ(out.code, c.want) << c.rule;
    }

    // Numbers that the body jumps to are never removed.
    MRules::glLineNumberAction = lnaRemove;
    const std::string jumps = WithT({"10  x = 1", "    If x Then GoTo 10"});
    const auto out = Remove(*engine, Proc{jumps});
    EXPECT_TRUE(out.bErrors);
    EXPECT_EQ(out.reports, (Reports{"    Code refers to Line Numbers, which are left unchanged; "
                                    "Line=6 [    If x Then GoTo 10]"}));
    EXPECT_EQ(out.code, jumps);
    // ... but a body without numbers to remove is no failure.
    EXPECT_FALSE(Remove(*engine, Proc{WithT({"    On Error GoTo 0", "    GoTo 10"})}).bErrors);
}

// Two engines are used. The fixture's T writes its trace exit as x.TraceExit. L, loaded here,
// starts that line with <%ModuleName>, which here matches Mod1 and MOD1. A trace exit alone on its
// line leaves its indentation behind; one in a statement list goes with its colon; one inside a
// trailing comment stays.
TEST_F(RemoveTest, TraceExitsComeOffHoweverTheyAreWritten) {
    // Any statement of the body that the trace-exit line's pattern matches,
    // in any case and spacing; the pattern may begin with a placeholder.
    const std::string leading = "<#Template name=S type=signature>\n<#Start>\n' <%Signature>\n"
                                "<#End>\n<#Template name=L type=procedure>\n<#Start>\n"
                                "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nDone:\n"
                                "    Exit <%ProcType>\nH:\n"
                                "<#if trace>    <%ModuleName>.TraceExit \"<%ProcName>\"\n<#End>\n";
    // Loaded apart from the fixture's engine, so L and T never share a file.
    const auto other = harness::LoadText(leading);
    // Stops the test if L does not load cleanly, since every case after it would otherwise fail
    // for that reason.
    ASSERT_EQ(other->oTemplate.LoadErrors(), 0);
    struct Case {
        harness::Engine* engine;
        const char* sTemplate;
        std::string code, want;
    } cases[] = {
        {engine.get(), "T",
         WithT({"    If a Then X.TRACEEXIT   \"Test\": Exit Sub", "    x.TraceExit \"Test\"",
                "    y = 1: x.traceexit \"Test\": Exit Sub ' x.TraceExit \"Test\""}),
         Lines({"Sub Test()", "    If a Then Exit Sub", "    ",
                "    y = 1: Exit Sub ' x.TraceExit "
                "\"Test\"",
                "End Sub"})},
        {other.get(), "L",
         Lines({"Sub Test()", "    On Error GoTo H", "    x = 1: Mod1.TraceExit \"Test\": Exit Sub",
                "    MOD1.traceexit    \"Test\"", "Done:", "    Exit Sub", "H:", "End Sub"}),
         Lines({"Sub Test()", "    x = 1: Exit Sub", "    ", "End Sub"})},
        // That placeholder must not take the If in with the statement.
        {other.get(), "L",
         Lines({"Sub Test()", "    On Error GoTo H",
                "    If a Then Mod1.TraceExit \"Test\": Exit Sub",
                "    If a Then b = 1 Else Mod1.TraceExit \"Test\": Exit Sub",
                "Done:", "    Exit Sub", "H:", "End Sub"}),
         Lines({"Sub Test()", "    If a Then Exit Sub", "    If a Then b = 1 Else Exit Sub",
                "End Sub"})},
    };
    // Every case must remove the whole block and every trace exit without errors.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sTemplate);
        const auto out = Remove(*c.engine, Proc{c.code}, c.sTemplate);
        EXPECT_FALSE(out.bErrors);
        EXPECT_EQ(out.code, c.want);
    }
}

// A trace exit that the writer joined to an Exit where the remover does not
// find its If ("100!Then", no blank before the keyword) cannot be taken out
// without leaving it behind: the procedure fails and keeps its code.
TEST_F(RemoveTest, ATraceExitThatCannotBeTakenOutIsNeverWritten) {
    // The same text as L in the previous test, loaded for this test alone.
    const auto leading = harness::LoadText(
        "<#Template name=S type=signature>\n<#Start>\n' <%Signature>\n<#End>\n"
        "<#Template name=L type=procedure>\n<#Start>\n    On Error GoTo H\n<#BodyStart>\n"
        "<#BodyEnd>\nDone:\n    Exit <%ProcType>\nH:\n"
        "<#if trace>    <%ModuleName>.TraceExit \"<%ProcName>\"\n<#End>\n");
    ASSERT_EQ(leading->oTemplate.LoadErrors(), 0);
    // Each refused write's report starts with this and ends, in brackets, with the line the writer
    // would have produced.
    const std::string fails =
        "    Template not written: taking it out again fails: Trace Exit cannot be removed [";
    struct Case {
        harness::Engine* engine;
        const char* sTemplate;
        const char* line;
        std::string report; // none: written, and taken out again as it was
    } cases[] = {
        {engine.get(), "T", "    If t > 100!Then Exit Function",
         fails + "    If t > 100!Then x.TraceExit \"Test\": Exit Function]"},
        {engine.get(), "T", "    If t Then x = 1!Else Exit Function",
         fails + "    If t Then x = 1!Else x.TraceExit \"Test\": Exit Function]"},
        // A pattern that begins with a placeholder must not take the If in.
        {leading.get(), "L", "    If t > 100!Then Exit Function",
         fails + "    If t > 100!Then Mod1.TraceExit \"Test\": Exit Function]"},
        {engine.get(), "T", "    If t > 100! Then Exit Function", ""},
        {engine.get(), "T", "    If (t)Then x = 1 Else Exit Function", ""},
        {leading.get(), "L", "    If t > 100! Then Exit Function", ""},
    };
    // A traced write puts the trace exit before Exit Function. "100!Then" and "x = 1!Else" refuse
    // the write. "100! Then", with a blank, and "(t)Then", after a parenthesis, are written and
    // taken out again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sTemplate) + ": " + c.line);
        const Proc proc{Lines({"Function Test() As Long", c.line, "    Test = 1", "End Function"}),
                        "Test", "Function"};
        harness::Write w;
        w.sTemplate = c.sTemplate;
        // Tracing is what makes the writer insert the trace exit into the line under test.
        w.bTrace = true;
        const auto written = harness::Insert(*c.engine, proc, w);
        EXPECT_EQ(written.bErrors, !c.report.empty());
        EXPECT_EQ(written.reports, c.report.empty() ? Reports{} : Reports{c.report});
        // A refused write must leave the code untouched. Removal is then skipped, since nothing
        // was written.
        if (!c.report.empty()) {
            EXPECT_EQ(written.code, proc.code);
            continue;
        }
        // Removing with the same template must give back the original code exactly, which shows
        // the trace exit was found again.
        const auto out = Remove(*c.engine, Proc{written.code, "Test", "Function"}, c.sTemplate);
        EXPECT_FALSE(out.bErrors);
        EXPECT_EQ(out.code, proc.code);
    }

    // Such a line in code the add-in did not write this way is left alone.
    const Proc hand{
        Lines({"Function Test() As Long", "' Signed: T", "    Trace \"Test\"",
               "    On Error GoTo H", "    If t > 100!Then x.TraceExit \"Test\": Exit Function",
               "Done:", "    Exit Function", "H:", "    x.TraceExit \"Test\"",
               "    x.Handle , , <%procname>", "End Function"}),
        "Test", "Function"};
    const auto out = Remove(*engine, hand, "T");
    EXPECT_TRUE(out.bErrors);
    EXPECT_EQ(out.reports, Reports{"    Trace Exit cannot be removed; Line=5 [    If t > 100!Then "
                                   "x.TraceExit \"Test\": Exit Function]"});
}

// Reading takes the template name from the signature line, in any case and spacing. For example,
// "' SIGNED:  t & locked" reads as T with eLocked 2. A name the file lacks reads lowercased in
// brackets, as "[oldname]". An unclosed, doubled or unopened inline error section, or a handler of
// its own, reads "(bespoke)". A closed one reads as plain code. Going by the cases, T's block with
// its Trace line reads eTrace 2, without it 1, and code without a block 0. A value not written as
// a constant name, like "B = 2", reads 0.
TEST_F(RemoveTest, SettingsReadBackFromCode) {
    struct Want {
        const char* sTemplate;
        std::int32_t eLocked, eBoundary, eSeverity, eRetry, eTrace;
    };
    // lBodyLine gives the declaration's line. Cases with comment lines above it set 3 or 2, so
    // those lines are not read as the block's.
    struct Case {
        const char* name;
        std::string code;
        Want want;
        std::int32_t lBodyLine = 1; // the declaration's line
    } cases[] = {
        {"plain code", Lines({"Sub Test()", "    x = 1", "End Sub"}), {"", 1, 0, 0, 0, 0}},
        {"locked alone", Lines({"Sub Test()", "' Signed: Locked", "End Sub"}), {"", 2, 0, 0, 0, 0}},
        {"inline section closed",
         Lines({"Sub Test()", "On Error Resume Next", "x", "On Error GoTo 0", "End Sub"}),
         {"", 1, 0, 0, 0, 0}},
        {"inline section left open",
         Lines({"Sub Test()", "On Error Resume Next", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"two inline sections",
         Lines({"Sub T()", "On Error Resume Next", "On Error Resume Next", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"handler of its own",
         Lines({"Sub Test()", "On Error GoTo Handler", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        // The older spelling is the same statement.
        {"a handler of its own, On Local Error",
         Lines({"Sub Test()", "    On Local Error GoTo ErrHandler", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"inline section left open, On Local Error",
         Lines({"Sub Test()", "    On  Local Error Resume Next", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"inline section closed, On Local Error",
         Lines(
             {"Sub Test()", "On Local Error Resume Next", "x", "On Local Error GoTo 0", "End Sub"}),
         {"", 1, 0, 0, 0, 0}},
        {"closing without opening",
         Lines({"Sub Test()", "On Error GoTo 0", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"in a comment or a literal",
         Lines({"Sub Test()", "' On Error GoTo X", "s = \"On Error GoTo X\"", "End Sub"}),
         {"", 1, 0, 0, 0, 0}},
        {"any case and spacing",
         Lines({"Sub Test()", "    ON   ERROR   GOTO Handler", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"words the text read without its literals makes",
         Lines({"Sub Test()", "    On Er\"\"ror GoTo X", "End Sub"}),
         {"(bespoke)", 1, 0, 0, 0, 0}},
        {"a template the file lacks",
         Lines({"Sub Test()", "' Signed: Oldname&Locked", "    B = cvnBoundaryVB", "End Sub"}),
         {"[oldname]", 2, 0, 0, 0, 0}},
        {"written by T",
         Lines({"Sub Test()", "' SIGNED:  t & locked", "    B = cvnBoundaryVB",
                "    Trace \"Test\"", "    On Error GoTo H", "    x = 1", "Done:", "    Exit Sub",
                "H:", "    x.Handle cvnSeverityFatal, cvnRetryNone, <%procname>", "End Sub"}),
         {"T", 2, 2, 3, 3, 2}},
        {"inherited boundary, not traced",
         Lines({"Sub Test()", "' Signed: T", "    On Error GoTo H", "    x = 1",
                "Done:", "    Exit Sub", "H:", "    x.Handle cvnseveritycosmetic, cvnretryline, x",
                "End Sub"}),
         {"T", 1, 0, 1, 1, 1}},
        {"no constant name",
         Lines({"Sub Test()", "' Signed: T", "    B = 2", "    On Error GoTo H",
                "Done:", "    Exit Sub", "H:", "    x.Handle a, b, <%procname>", "End Sub"}),
         {"T", 1, 0, 0, 0, 1}},
        // Only the block's own lines are read: the body's and those above
        // the declaration may look like the template's lines, but are the
        // developer's.
        {"values only in the body and above the declaration",
         Lines({"' B = cvnBoundaryVB", "'    Trace \"Test\"", "Sub Test()", "' Signed: T",
                "    On Error GoTo H", "    B = cvnBoundaryActiveX", "    Trace \"Test\"",
                "    x.Handle cvnSeverityFatal, cvnRetryNone, <%procname>", "Done:", "    Exit Sub",
                "H:", "    x.Handle cvnSeverityCosmetic, cvnRetryLine, <%procname>", "End Sub"}),
         {"T", 1, 0, 1, 1, 1},
         3},
        {"a signature line only in the body",
         Lines({"Sub Test()", "    x = 1", "' Signed: T", "    B = cvnBoundaryVB", "End Sub"}),
         {"", 1, 0, 0, 0, 0}},
        {"a signature line only above the declaration",
         Lines({"' Signed: T&Locked", "Sub Test()", "    x = 1", "End Sub"}),
         {"", 1, 0, 0, 0, 0},
         2},
        // Nothing is read from elsewhere when the block is not whole.
        {"a block without its footer",
         Lines({"Sub Test()", "' Signed: T", "    B = cvnBoundaryVB", "    On Error GoTo H",
                "    x.Handle cvnSeverityFatal, cvnRetryNone, <%procname>", "End Sub"}),
         {"T", 1, 0, 0, 0, 1}},
    };
    // Loading leaves its own lines in reports; clearing them lets the last check see only what
    // reading adds.
    engine->reports.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is read as a Sub named Test, including the one declared as "Sub T()".
        const Proc proc{c.code, "Test", "Sub", c.lBodyLine};
        const CProcSettings s = harness::Read(*engine, proc);
        EXPECT_EQ(s.sTemplate(), c.want.sTemplate);
        EXPECT_EQ(s.eLocked(), c.want.eLocked);
        EXPECT_EQ(s.eBoundary(), c.want.eBoundary);
        EXPECT_EQ(s.eSeverity(), c.want.eSeverity);
        EXPECT_EQ(s.eRetry(), c.want.eRetry);
        EXPECT_EQ(s.eTrace(), c.want.eTrace);
    }
    EXPECT_TRUE(engine->reports.empty()); // reading reports nothing
}

} // namespace
