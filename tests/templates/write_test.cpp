// Writing blocks: what each template line becomes, trace exits, carried
// clean-up code, the signature line alone, and the failures that leave
// the code unchanged.

#include "TemplateHarness.h"
#include "templates/MRules.h"

#include <gtest/gtest.h>

namespace {

using harness::Insert;
using harness::Lines;
using harness::Proc;
using harness::Remove;
using harness::Write;
using Reports = std::vector<std::string>;

class WriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        MRules::glLineNumberAction = lnaLeave;
        engine = harness::LoadFixture("small.dat");
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
    }
    std::unique_ptr<harness::Engine> engine;
};

TEST_F(WriteTest, FailuresLeaveTheCodeUnchanged) {
    const Proc good{Lines({"Sub Test()", "    x = 1", "End Sub"})};
    const Proc noEnd{Lines({"Sub Test()", "    x = 1", "End Sub ' done"})};
    // A declarations section that names a procedure template, as it reads
    // back once someone typed its signature line there.
    const Proc decl{Lines({"Option Explicit", "' Signed: T", "Dim x"}), "(declarations)", ""};
    struct Case {
        Proc proc;
        std::string sTemplate;
        Reports want;
    } cases[] = {
        {good, "", {"    No Template Specified"}},
        {good, "   ", {"    No Template Specified"}},
        {good, "Nosuch", {"    Template not Found [Nosuch]"}},
        {noEnd, "T", {"    Procedure End Not Found"}},
        // Only a module template is for a declarations section, only a
        // procedure template for a procedure.
        {good,
         "Mod",
         {"    Template [Mod] is a Module Template, not one for a procedure; code not changed"}},
        {good,
         "sig",
         {"    Template [Sig] is a Signature Template, not one for a procedure; code not changed"}},
        {decl,
         "t",
         {"    Template [T] is a Procedure Template, not one for a declarations section; code not "
          "changed"}},
        {decl,
         "Sig",
         {"    Template [Sig] is a Signature Template, not one for a declarations section; code "
          "not changed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sTemplate);
        Write w;
        w.sTemplate = c.sTemplate;
        const auto inserted = Insert(*engine, c.proc, w);
        EXPECT_TRUE(inserted.bErrors);
        EXPECT_EQ(inserted.code, c.proc.code);
        EXPECT_EQ(inserted.reports, c.want);
        const auto removed = Remove(*engine, c.proc, c.sTemplate);
        EXPECT_TRUE(removed.bErrors);
        EXPECT_EQ(removed.code, c.proc.code);
        EXPECT_EQ(removed.reports.back(), c.want.back());
    }
}

TEST_F(WriteTest, PlaceholdersConditionsAndTraceExits) {
    const Proc get{
        Lines({"' above", "Public Property Get Name() As String", "    If x Then Exit Property",
               "    s = \"Exit Property\" ' Exit Property", "End Property"}),
        "Name", "Property Get", 2};
    Write w;
    w.bTrace = true;
    w.bLocked = true;
    w.sBoundary = ""; // inherited: the conditional line is left out
    EXPECT_EQ(Insert(*engine, get, w).code,
              Lines({"' above", "Public Property Get Name() As String", "' Signed: T&Locked",
                     "    Trace \"Name [Get]\"", "    On Error GoTo H",
                     "    If x Then x.TraceExit \"Name [Get]\": Exit Property",
                     "    s = \"Exit Property\" ' Exit Property", "Done:", "    Exit Property",
                     "H:", "    x.TraceExit \"Name [Get]\"",
                     "    x.Handle cvnSeverityNormal, cvnRetryLine, <%procname>", "End Property"}));

    // Tracing off: no trace lines, and the exits keep no statement.
    w.bTrace = false;
    w.bLocked = false;
    w.sBoundary = "cvnBoundaryVB";
    EXPECT_EQ(
        Insert(*engine, get, w).code,
        Lines({"' above", "Public Property Get Name() As String", "' Signed: T",
               "    B = cvnBoundaryVB", "    On Error GoTo H", "    If x Then Exit Property",
               "    s = \"Exit Property\" ' Exit Property", "Done:", "    Exit Property",
               "H:", "    x.Handle cvnSeverityNormal, cvnRetryLine, <%procname>", "End Property"}));
}

TEST_F(WriteTest, TraceExitsNeverMultiplyOnRefresh) {
    // Behind line numbers, inside single-line Ifs, as statements of their own.
    const Proc proc{Lines({"Sub Test()", "    If a Then Exit Sub",
                           "    If b Then c: Exit Sub Else Exit Sub", "    Exit Sub", "End Sub"})};
    for (std::int32_t eAction : {lnaLeave, lnaInsert}) {
        SCOPED_TRACE(eAction);
        Write w;
        w.bTrace = true;
        w.eAction = eAction;
        MRules::gbLineNumberSkipShort = false;
        const auto once = Insert(*engine, proc, w);
        ASSERT_FALSE(once.bErrors);
        Proc written = proc;
        written.code = once.code;
        const auto removed = Remove(*engine, written);
        ASSERT_FALSE(removed.bErrors) << removed.reports.front();
        written.code = removed.code;
        EXPECT_EQ(Insert(*engine, written, w).code, once.code);
        MRules::gbLineNumberSkipShort = true;
    }
}

// Every Exit of the procedure's type gets its trace exit, whatever
// separates it from the statement before; literals and comments hold none.
// Each comes out again to the byte, and a refresh writes the same code.
TEST_F(WriteTest, EveryExitGetsItsTraceExit) {
    const struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"    t = 1:Exit Sub", "    t = 1:x.TraceExit \"Test\": Exit Sub"},
        {"    t = 1:  Exit Sub", "    t = 1:  x.TraceExit \"Test\": Exit Sub"},
        {"    t = 1:\tExit Sub", "    t = 1:\tx.TraceExit \"Test\": Exit Sub"},
        {"    If a Then t = 1:Exit Sub", "    If a Then t = 1:x.TraceExit \"Test\": Exit Sub"},
        {"    If a Then Exit Sub Else Exit Sub",
         "    If a Then x.TraceExit \"Test\": Exit Sub Else x.TraceExit \"Test\": Exit Sub"},
        {"    If a Then b:Exit Sub Else c:Exit Sub",
         "    If a Then b:x.TraceExit \"Test\": Exit Sub Else c:x.TraceExit \"Test\": Exit Sub"},
        {"Leave:Exit Sub", "Leave:x.TraceExit \"Test\": Exit Sub"},
        {"    t = 1:exit  sub", "    t = 1:x.TraceExit \"Test\": exit  sub"},
        {"    s = \"a:Exit Sub\":Exit Sub ' b:Exit Sub",
         "    s = \"a:Exit Sub\":x.TraceExit \"Test\": Exit Sub ' b:Exit Sub"},
        {"    ExitSub = 1: x.Exit = 2", "    ExitSub = 1: x.Exit = 2"},
        // Tabs are blanks, where they indent the line and where they part
        // its words.
        {"\t\tExit Sub", "\t\tx.TraceExit \"Test\": Exit Sub"},
        {"\tIf a Then\tExit Sub", "\tIf a Then\tx.TraceExit \"Test\": Exit Sub"},
        {"\tIf a\tThen\tExit Sub\tElse\tExit Sub",
         "\tIf a\tThen\tx.TraceExit \"Test\": Exit Sub\tElse\tx.TraceExit \"Test\": Exit Sub"},
        {"\tIf a <> 0 Then t = 1 : Exit Sub",
         "\tIf a <> 0 Then t = 1 : x.TraceExit \"Test\": Exit Sub"},
        {"\tIf a Then t = 1\t:\tExit Sub", "\tIf a Then t = 1\t:\tx.TraceExit \"Test\": Exit Sub"},
        {"10\tExit Sub", "10\tx.TraceExit \"Test\": Exit Sub"},
        {"\tExit\tSub", "\tx.TraceExit \"Test\": Exit\tSub"},
        // An Exit whose type is on the next line.
        {"    If t > 10 Then t = 1: Exit _\r\n        Sub",
         "    If t > 10 Then t = 1: x.TraceExit \"Test\": Exit _\r\n        Sub"},
        {"    If t > 10 Then Exit _\r\n        Sub",
         "    If t > 10 Then x.TraceExit \"Test\": Exit _\r\n        Sub"},
        {"\tExit _\r\n\tSub", "\tx.TraceExit \"Test\": Exit _\r\n\tSub"},
        {"    Exit _\r\n        Do", "    Exit _\r\n        Do"},
    };
    // A template whose lines are indented with tabs puts the same statement
    // there: its trace-exit line without the tab.
    const auto tabbed = harness::LoadText(MXString::StringReplace(
        harness::ReadBytes(harness::FixtureDir() / "small.dat"), "    ", "\t"));
    ASSERT_EQ(tabbed->oTemplate.LoadErrors(), 0);
    // One whose trace-exit line goes on in the next line puts the whole
    // statement there, its lines joined as the language reads them.
    const auto continued = harness::LoadText(MXString::StringReplace(
        harness::ReadBytes(harness::FixtureDir() / "small.dat"), "    x.TraceExit \"<%ProcName>\"",
        "    x.TraceExit   _\n<#if trace>        \"<%ProcName>\""));
    ASSERT_EQ(continued->oTemplate.LoadErrors(), 0);
    Write w;
    w.bTrace = true;
    for (harness::Engine* e : {engine.get(), tabbed.get(), continued.get()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            const Proc proc{Lines({"Sub Test()", c.line, "    x = 2", "End Sub"})};
            const std::string written = harness::ExpectRoundTrip(*e, proc, w);
            EXPECT_NE(written.find("\r\n" + std::string(c.written) + "\r\n"), std::string::npos)
                << written;
        }
    }
}

TEST_F(WriteTest, TheBlockFollowsTheWholeDeclaration) {
    // The declaration ends where the development environment's model ends it:
    // after a continuation with a tab before the underscore, and after the
    // alternative declarations of conditional compilation.
    struct Case {
        const char* what;
        Proc proc;
        int lDeclarationLines; // lines kept before the signature line
    } cases[] = {
        {"tab before the underscore",
         Proc{Lines({"Sub Test(ByVal a As Long,\t_", "         ByVal b As Long)", "    x = 1",
                     "End Sub"})},
         2},
        {"alternative declarations",
         Proc{Lines({"#If VBA7 Then", "Public Function Test(ByVal h As LongPtr) As LongPtr",
                     "#ElseIf Win32 Then", "Public Function Test(ByVal h As Long, _",
                     "                      ByVal x As Long) As Long", "#Else",
                     "Public Function Test(h) As Long", "#End If", "#If DEBUG Then",
                     "    Debug.Print 1", "#End If", "End Function"}),
              "Test", "Function", 2},
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto written = Insert(*engine, c.proc, Write{});
        ASSERT_FALSE(written.bErrors);
        MXString::TokenList before, after;
        MXString::StringTokenize(c.proc.code, before, "\r\n", false);
        MXString::StringTokenize(written.code, after, "\r\n", false);
        for (int i = 1; i <= c.lDeclarationLines; ++i)
            EXPECT_EQ(after[i], before[i]);
        EXPECT_EQ(after[c.lDeclarationLines + 1], "' Signed: T");
        // The body keeps its conditional lines, and the block comes off again.
        Proc back = c.proc;
        back.code = written.code;
        const auto removed = Remove(*engine, back);
        EXPECT_FALSE(removed.bErrors);
        EXPECT_EQ(removed.code, c.proc.code);
    }
}

TEST_F(WriteTest, CleanUpCodeIsCarriedOver) {
    Write w;
    w.sTemplate = "F";
    // Nothing carried over: the template's own clean-up lines are written.
    const Proc plain{Lines({"Sub Test()", "    x = 1", "End Sub"})};
    const auto fresh = Insert(*engine, plain, w);
    EXPECT_EQ(fresh.code, Lines({"Sub Test()", "' Signed: F", "    On Error GoTo H", "    x = 1",
                                 "Done:", "    Exit Sub", "H:", "    ' clean up",
                                 "    DefaultCleanUp", "    x.Leave", "End Sub"}));

    // Removing keeps the clean-up as marked lines; writing puts them back.
    const Proc developer{Lines({"Sub Test()", "    x = 1", "'FireExit:     Close #1",
                                "'FireExit:         Resume Next", "End Sub"})};
    const auto written = Insert(*engine, developer, w);
    EXPECT_EQ(written.code, Lines({"Sub Test()", "' Signed: F", "    On Error GoTo H", "    x = 1",
                                   "Done:", "    Exit Sub", "H:", "    ' clean up", "    Close #1",
                                   "        Resume Next", "    x.Leave", "End Sub"}));
    Proc back = developer;
    back.code = written.code;
    EXPECT_EQ(Remove(*engine, back, "F").code, developer.code);

    // A template without a clean-up section keeps the marked lines in the body.
    w.sTemplate = "T";
    EXPECT_EQ(Insert(*engine, developer, w).code,
              Lines({"Sub Test()", "' Signed: T", "    B = cvnBoundaryNone", "    On Error GoTo H",
                     "    x = 1", "'FireExit:     Close #1", "'FireExit:         Resume Next",
                     "Done:", "    Exit Sub", "H:",
                     "    x.Handle cvnSeverityNormal, cvnRetryLine, <%procname>", "End Sub"}));
}

TEST_F(WriteTest, DeclarationsGetTheBlockAfterTheirOptions) {
    Proc decl{Lines({"' header", "", "Option Explicit", "DefInt I-N", "Dim x"}), "(declarations)",
              ""};
    Write w;
    w.sTemplate = "Mod";
    EXPECT_EQ(Insert(*engine, decl, w).code,
              Lines({"' header", "", "Option Explicit", "DefInt I-N", "' Signed: Mod",
                     "Const M = \"Mod1\"", "Dim x"}));
    decl.code = "Option Explicit";
    const auto only = Insert(*engine, decl, w);
    EXPECT_EQ(only.code, Lines({"Option Explicit", "' Signed: Mod", "Const M = \"Mod1\""}));
    decl.code = only.code + "\r\n' Signed: Other\r\nConst M = \"Mod1\"\r\nDim y";
    // A second module line would stay behind: the section is left as it is.
    const auto removed = Remove(*engine, decl, "Mod");
    EXPECT_TRUE(removed.bErrors);
    EXPECT_EQ(removed.code, decl.code);
}

TEST_F(WriteTest, SignatureLineAlone) {
    const Proc proc{Lines({"' c", "Sub Test(a, _", "         b)", "    x = 1", "End Sub"}), "Test",
                    "Sub", 2};
    Proc decl{"Option Explicit", "(declarations)", ""};
    struct Case {
        Proc proc;
        bool bLocked;
        std::string want;
        std::vector<std::string> reports;
    } cases[] = {
        {proc,
         true,
         Lines({"' c", "Sub Test(a, _", "         b)", "' Signed: Locked", "    x = 1", "End Sub"}),
         {}},
        {proc, false, proc.code, {}},
        // Once the module is read again, a comment with no code after it
        // leads into the first procedure.
        {decl,
         true,
         "Option Explicit",
         {"    Signature not written: the declarations section holds no code after it, so once "
          "the module is read again it falls outside the section"}},
        {Proc{"Option Explicit\r\nDim x", "(declarations)", ""},
         true,
         Lines({"Option Explicit", "' Signed: Locked", "Dim x"}),
         {}},
    };
    for (const auto& c : cases) {
        std::string code = c.proc.code;
        bool bErrors = true;
        engine->reports.clear();
        engine->oTemplate.InsertSignatureOnly(c.proc.sProcName, c.proc.isProcType, code,
                                              c.proc.lBodyLine, c.bLocked, bErrors);
        EXPECT_EQ(bErrors, !c.reports.empty());
        EXPECT_EQ(engine->reports, c.reports);
        EXPECT_EQ(code, c.want);
    }

    // The signature line goes where the writer put it, with any that
    // directly follow it; a developer's line that looks like one stays.
    const struct {
        const char* name;
        Proc proc;
        std::string want;
    } removals[] = {
        {"one in the body",
         {Lines({"Sub Test()", "' Signed: Locked", "    x = 1", "  '  SIGNED:   T", "End Sub"})},
         Lines({"Sub Test()", "    x = 1", "  '  SIGNED:   T", "End Sub"})},
        {"two in a row",
         {Lines({"Sub Test()", "' Signed: Locked", "", "' Signed: T", "    x = 1", "End Sub"})},
         Lines({"Sub Test()", "", "    x = 1", "End Sub"})},
        {"one above the declaration",
         {Lines({"' Signed: T", "Sub Test()", "' Signed: Locked", "End Sub"}), "Test", "Sub", 2},
         Lines({"' Signed: T", "Sub Test()", "End Sub"})},
        {"a banner that looks like one",
         {Lines({"' Signed: by hand", "Option Explicit", "' Signed: Locked", "Dim x"}),
          "(declarations)", ""},
         Lines({"' Signed: by hand", "Option Explicit", "Dim x"})},
    };
    for (const auto& c : removals) {
        SCOPED_TRACE(c.name);
        std::string code = c.proc.code;
        bool bErrors = true;
        engine->oTemplate.RemoveSignatureOnly(c.proc.sProcName, c.proc.isProcType, code,
                                              c.proc.lBodyLine, bErrors);
        EXPECT_FALSE(bErrors);
        EXPECT_EQ(code, c.want);
    }
}

// A block the language would refuse in that code is not written: an
// Option or Def statement the section holds one of, or a name the section
// or procedure declares. Each one is named; the code stays as it was.
TEST(WriteRepeats, AStatementOrNameTheCodeHoldsIsNotWrittenAgain) {
    const auto engine = harness::LoadText(
        "<#Template name=Sig type=signature>\n<#Start>\n' Signed: <%Signature>\n<#End>\n"
        "<#Template name=Opt type=module>\n<#Start>\nOption Explicit\nOption Compare Text\n"
        "DefLng A-C\nPrivate Const msModule As String = \"<%ModuleName>\"\n<#End>\n"
        "<#Template name=P type=procedure>\n<#Start>\n    Dim lTries As Long\n"
        "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\n    Exit <%ProcType>\nH:\n"
        "    lTries = lTries + 1\n    Resume\n<#End>\n");
    ASSERT_EQ(engine->oTemplate.LoadErrors(), 0) << engine->reports.front();
    const std::string section = "; section not changed", procedure = "; procedure not changed";
    struct Case {
        const char* sTemplate;
        Proc proc;
        Reports want; // empty: written
    } cases[] = {
        {"Opt",
         {Lines({"Option Explicit", "Dim x"}), "(declarations)", ""},
         {"    Code already has Option Explicit, which the Template writes" + section}},
        {"Opt",
         {"option  compare   binary", "(declarations)", ""},
         {"    Code already has option compare binary, which the Template's Option Compare Text "
          "would repeat" +
          section}},
        {"Opt",
         {Lines({"' DefLng A-Z", "DefInt C-F, X"}), "(declarations)", ""},
         {"    Code already has DefInt C-F, X, which the Template's DefLng A-C would repeat" +
          section}},
        {"Opt",
         {Lines({"Public Const APP = 1, MSMODULE = \"x\""}), "(declarations)", ""},
         {"    Code already declares msModule, which the Template declares" + section}},
        {"Opt",
         {Lines({"Option Explicit", "Option Compare Database", "Dim msModule As String"}),
          "(declarations)", ""},
         {"    Code already has Option Explicit, which the Template writes" + section,
          "    Code already has Option Compare Database, which the Template's Option Compare "
          "Text would repeat" +
              section,
          "    Code already declares msModule, which the Template declares" + section}},
        {"Opt",
         {Lines(
              {"Option Base 1", "DefInt D-Z", "Private msModuleName As String", "' Dim msModule"}),
          "(declarations)", ""},
         {}},
        {"P",
         {Lines({"Sub Test()", "    Dim a, ltries As Integer", "End Sub"})},
         {"    Code already declares lTries, which the Template declares" + procedure}},
        {"P",
         {Lines({"Sub Test(Optional ByVal LTRIES As Long = 1)", "End Sub"})},
         {"    Code already declares lTries, which the Template declares" + procedure}},
        {"P",
         {Lines({"Sub Test()", "    x = 1: Static lTries", "End Sub"})},
         {"    Code already declares lTries, which the Template declares" + procedure}},
        {"P", {Lines({"Sub Test()", "    x = lTries ' Dim lTries", "End Sub"})}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proc.code);
        Write w;
        w.sTemplate = c.sTemplate;
        const auto inserted = Insert(*engine, c.proc, w);
        EXPECT_EQ(inserted.reports, c.want);
        EXPECT_EQ(inserted.bErrors, !c.want.empty());
        if (c.want.empty())
            EXPECT_NE(inserted.code, c.proc.code);
        else
            EXPECT_EQ(inserted.code, c.proc.code);
    }
}

} // namespace
