// Writing the default template file's blocks into procedures, removing
// them again and reading the settings back, against fixture files:
// <case>.in is the code before, <case>.out the code with the block.
// CORVANE_UPDATE_GOLDEN=1 rewrites the .out files from the engine.

#include "TemplateHarness.h"
#include "engine/MRizovar.h"
#include "platform/vb/Strings.h"
#include "templates/CProcSettings.h"
#include "templates/MRules.h"

#include <gtest/gtest.h>
#include <span>

namespace {

using harness::Engine;

// One fixture case. sTemplate is passed exactly as written. The read-back check matches "standard"
// in any letter case and expects "Standard", so the lower-case "property_get" entry still reads
// back "Standard".
struct Case {
    const char* name;
    const char* sTemplate;
    bool bLocked;
    std::int32_t eBoundary, eSeverity, eRetry; // 0: left to the module (inherited)
    bool bTrace;
};

// Each name selects the fixture pair <name>.in and <name>.out and also becomes the test's name
// through the generator at the end of the namespace. Each name must therefore be unique and use
// only the letters, digits and underscores that gtest accepts in parameter names.
const Case kCases[] = {
    {"sub_plain", "Standard", false, 1, 2, 1, true},
    {"function_comments_exits", "Standard", true, 3, 3, 2, true},
    {"property_get", "standard", false, 4, 1, 3, true},
    {"property_let_continued", "Standard", false, 0, 0, 0, true},
    {"property_set_labels", "Standard", false, 2, 0, 1, true},
    {"sub_single_line_ifs", "Standard", false, 2, 2, 1, true},
    {"sub_numbered", "Standard", false, 1, 2, 1, true},
    {"sub_no_body", "Standard", false, 1, 2, 1, false},
    {"sub_trailing_lines", "Standard", true, 0, 0, 0, false},
    {"sub_own_handler", "Standard", false, 1, 2, 1, true}, // labels real code often has
    {"cleanup_carried", "StandardCleanUp", false, 1, 2, 1, true},
    {"cleanup_without_carried", "StandardCleanUp", false, 1, 2, 1, false},
    {"declarations", "Module", false, 1, 2, 1, false},
    {"declarations_empty", "Module", true, 3, 2, 3, false},
    // Code indented with tabs, and tabs between words.
    {"function_tabs", "Standard", false, 2, 2, 1, true},
    {"cleanup_tabs", "StandardCleanUp", false, 0, 0, 0, true},
    {"declarations_tabs", "Module", false, 2, 0, 1, false},
};

// The declaration line and the procedure-type text, as the project model
// finds them; "(declarations)" when the code has no procedure.
struct Shape {
    std::string sProcName = "(declarations)";
    std::string isProcType;
    // The line index at which ShapeOf found the declaration. It is passed unchanged to insert,
    // remove and extract.
    std::int32_t lBodyLine = 1;
};

// Only the first line whose kind word ProcTypeName recognises is used; any procedure after it is
// ignored. The search starts at index 1 of the token list, the same index the default body line
// uses.
Shape ShapeOf(const std::string& code) {
    MXString::TokenList lines;
    MXString::StringTokenize(code, lines, "\r\n", false);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const vb::String type = MRizovar::ProcTypeName(lines[i]);
        if (type.empty()) continue;
        // The name follows the kind word and ends at its parameter list.
        const vb::String rest = MXString::StringAfter(lines[i], type + " ");
        // Worked example: for "Property Get Test() As Long", ProcTypeName yields "Property Get",
        // StringAfter with a trailing space leaves "Test() As Long", and StringBefore "(" leaves
        // "Test". The name must follow the kind word after exactly that one space.
        return {MXString::StringBefore(rest, "("), type, static_cast<std::int32_t>(i)};
    }
    return {};
}

class RoundTrip : public ::testing::TestWithParam<Case> {
protected:
    // Runs once before the first case, so every case starts from the same emptied template tables.
    static void SetUpTestSuite() { harness::UseEmptyTemplateTables(); }
    // Each case gets a fresh engine, so neither reports nor template state carry over between
    // fixtures. The line-number action is set to lnaLeave so that inserting never renumbers the
    // fixture code.
    void SetUp() override {
        MRules::glLineNumberAction = lnaLeave;
        engine =
            std::make_unique<Engine>((harness::SourceDir() / "templates/Template.dat").string());
        // ASSERT here ends the case before any insert if the template file failed to load.
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
        // Load messages are cleared here, so the empty-reports check later sees only what insert
        // and remove reported.
        engine->reports.clear();
    }

    // The code is taken by value and rewritten in place by InsertTemplate, so the caller's string
    // is never changed. bErrors starts true, so a call that never clears it still fails the
    // expectation. The enum numbers are turned into names by MRizovar, and 0 gives the name that
    // the check below reads back as 0.
    std::string Insert(const Case& c, const Shape& shape, std::string code) {
        bool bErrors = true;
        engine->oTemplate.InsertTemplate(
            "Module1", shape.sProcName, shape.isProcType, code, shape.lBodyLine, c.sTemplate,
            c.bLocked, MRizovar::BoundaryName(c.eBoundary), MRizovar::SeverityName(c.eSeverity),
            MRizovar::RetryName(c.eRetry), c.bTrace, lnaLeave, bErrors);
        EXPECT_FALSE(bErrors);
        return code;
    }
    // The same pattern as Insert. The template name given must match the block being removed.
    std::string Remove(const Case& c, const Shape& shape, std::string code) {
        bool bErrors = true;
        engine->oTemplate.RemoveTemplate("Module1", shape.sProcName, shape.isProcType, code,
                                         shape.lBodyLine, c.sTemplate, bErrors);
        EXPECT_FALSE(bErrors);
        return code;
    }

    std::unique_ptr<Engine> engine;
};

// One pass does four things: insert and compare with the golden file, remove and compare with the
// input, refresh (remove then insert) and compare with the first insert, then read the settings
// back from the inserted block.
TEST_P(RoundTrip, InsertRemoveRefreshAndReadBack) {
    const Case& c = GetParam();
    const auto dir = harness::FixtureDir() / "roundtrip";
    const std::string original = harness::ReadCode(dir / (std::string(c.name) + ".in"));
    const Shape shape = ShapeOf(original);

    const std::string inserted = Insert(c, shape, original);
    const auto golden = dir / (std::string(c.name) + ".out");
    // getenv is non-null whenever the variable is set, even to an empty value. The .out file is
    // then written before it is read, so the golden comparison passes by construction; run without
    // the variable to check anything.
    if (std::getenv("CORVANE_UPDATE_GOLDEN")) harness::WriteCode(golden, inserted);
    EXPECT_EQ(inserted, harness::ReadCode(golden));

    // Removal must restore the .in text byte for byte, not just an equivalent text.
    EXPECT_EQ(Remove(c, shape, inserted), original);
    EXPECT_EQ(Insert(c, shape, Remove(c, shape, inserted)), inserted) << "refresh";
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when reports holds at least one entry.
    EXPECT_TRUE(engine->reports.empty()) << engine->reports.front();

    CProcSettings settings;
    engine->oTemplate.ExtractProcSettings(shape.sProcName, shape.isProcType, inserted,
                                          shape.lBodyLine, settings);
    // Example: "property_get" gives "standard", LCase matches "standard", and "Standard" is
    // expected. "StandardCleanUp" and "Module" are expected exactly as written.
    EXPECT_EQ(settings.sTemplate(),
              vb::LCase(c.sTemplate) == "standard" ? "Standard" : std::string(c.sTemplate));
    // Locked and trace are read back as 2 for true and 1 for false, not as booleans.
    EXPECT_EQ(settings.eLocked(), c.bLocked ? 2 : 1);
    EXPECT_EQ(settings.eBoundary(), c.eBoundary);
    EXPECT_EQ(settings.eSeverity(), c.eSeverity);
    EXPECT_EQ(settings.eRetry(), c.eRetry);
    // Trace is compared only for procedures; for the declarations cases it is not checked.
    if (shape.sProcName != "(declarations)") {
        EXPECT_EQ(settings.eTrace(), c.bTrace ? 2 : 1);
    }
}

// A block whose labels the procedure already has would not compile: the
// procedure is reported and left as it was, whichever label of the default
// template it has, with a line number before it or not.
TEST(DefaultTemplate, AProcedureWithOneOfItsLabelsIsLeftUnchanged) {
    // This is not a fixture, so the tables are emptied and the engine is loaded here.
    harness::UseEmptyTemplateTables();
    Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    ASSERT_EQ(engine.oTemplate.LoadErrors(), 0);
    // This local Case hides the file-level Case inside this test only. The second entry of each
    // pair is the one report line expected.
    struct Case {
        const char *line, *report;
    } cases[] = {
        {"CorvaneExit:", "    Code already has label CorvaneExit:, which the Template writes; "
                         "procedure not changed"},
        {"CorvaneError:", "    Code already has label CorvaneError:, which the Template "
                          "writes; procedure not changed"},
        {"10 CorvaneExit:", "    Code already has label CorvaneExit:, which the Template writes; "
                            "procedure not changed"},
        {"20  corvaneerror: x = 2", "    Code already has label corvaneerror:, which the "
                                    "Template writes; procedure not changed"},
    };
    // Both templates write the labels under test, so every label case is tried against each of
    // them.
    for (const char* sTemplate : {"Standard", "StandardCleanUp"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(sTemplate) + ": " + c.line);
            const std::string code = harness::Lines(
                {"Sub Test()", "    On Error GoTo 0", c.line, "    x = 1", "End Sub"});
            std::string text = code;
            // bErrors starts false, so the EXPECT_TRUE below proves that InsertTemplate set it.
            bool bErrors = false;
            engine.reports.clear();
            engine.oTemplate.InsertTemplate("Module1", "Test", "Sub", text, 1, sTemplate, false,
                                            "cvnBoundaryNone", "cvnSeverityNormal", "cvnRetryLine",
                                            true, lnaLeave, bErrors);
            EXPECT_TRUE(bErrors);
            EXPECT_EQ(text, code);
            // The last two cases show that a line-number prefix, extra spaces and lower case still
            // match. The report quotes the label as the code spells it, e.g. "corvaneerror:".
            EXPECT_EQ(engine.reports, std::vector<std::string>{c.report});
        }
    }
}

// The default template's constants in code that declares one of its own
// would not compile either ("Duplicate declaration in current scope").
TEST(DefaultTemplate, CodeThatDeclaresOneOfItsConstantsIsLeftUnchanged) {
    harness::UseEmptyTemplateTables();
    Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    ASSERT_EQ(engine.oTemplate.LoadErrors(), 0);
    // Each case pairs code with the template whose constants it repeats. The declarations case has
    // an empty type text and uses the module template, as ShapeOf would set it up.
    struct Case {
        const char *sProcName, *isProcType, *sTemplate;
        std::string code;
        const char* report;
    } cases[] = {
        {"(declarations)", "", "Module",
         harness::Lines({"Option Explicit", "Private Const msModule As String = \"Mine\""}),
         "    Code already declares msModule, which the Template declares; section not changed"},
        {"Test", "Sub", "Standard",
         harness::Lines({"Sub Test()", "    Const meRetry As Long = 2", "End Sub"}),
         "    Code already declares meRetry, which the Template declares; procedure not changed"},
    };
    // No state is shared between cases except the engine, whose reports are cleared before each
    // insert.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sTemplate);
        std::string text = c.code;
        bool bErrors = false;
        engine.reports.clear();
        engine.oTemplate.InsertTemplate("Module1", c.sProcName, c.isProcType, text, 1, c.sTemplate,
                                        false, "cvnBoundaryNone", "cvnSeverityNormal",
                                        "cvnRetryLine", true, lnaLeave, bErrors);
        EXPECT_TRUE(bErrors);
        EXPECT_EQ(text, c.code);
        EXPECT_EQ(engine.reports, std::vector<std::string>{c.report});
    }
}

// The generated name is the case's name field, so a failing case is identified by its fixture
// name.
INSTANTIATE_TEST_SUITE_P(Template, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

using harness::Lines;

// Template files of the shapes the format accepts - empty lines that the
// template writes, placeholders written empty - each tried on code with and
// without empty lines of its own beside the block, with every value given
// and with values left empty. The file loads with no errors; apply then
// remove gives the code back byte for byte, as do apply, three refreshes
// and remove; a refresh writes what one apply writes.
struct ShapeCase {
    // Used only in failure traces.
    const char* name;
    // Selects the module template type and the kSections inputs; otherwise the procedure template
    // type and kProcedures.
    bool bModule;
    std::string lines; // the template's lines between <#Start> and <#End>
    bool bReads;       // boundary, severity and retry read back as written
    // Its block's last lines are comments: with no code after them in a
    // declarations section, they would fall outside it once the module is
    // read again, and the block is not written there.
    bool bEndsInComment;
};

// Each string is the text between <#Start> and <#End>. Every "\n" ends one template line, so a
// bare "\n" is an empty template line and a line holding only "<#if ...>" is an empty line with a
// condition.
const ShapeCase kShapes[] = {
    {"an empty line before #BodyStart", false,
     "    On Error GoTo H\n\n<#BodyStart>\n<#BodyEnd>\nH:\n", false, false},
    {"an empty line after #BodyEnd", false, "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\n\nH:\n",
     false, false},
    {"empty lines all through header and footer", false,
     "\n    On Error GoTo H\n\n\n<#BodyStart>\n<#BodyEnd>\n\n\nH:\n\n    Resume Next\n\n", false,
     false},
    {"lines of blanks", false, "    On Error GoTo H\n    \n<#BodyStart>\n<#BodyEnd>\n  \nH:\n",
     false, false},
    {"conditional empty lines", false,
     "<#if boundary>    B = <%Boundary>\n<#if severity>    S = <%Severity>\n"
     "<#if retry>    R = <%Retry>\n    On Error GoTo H\n<#if boundary>\n<#if trace>\n<#BodyStart>\n"
     "<#BodyEnd>\n<#if trace>\n<#if retry>\nH:\n<#if trace>    x.TraceExit \"<%ProcName>\"\n",
     true, false},
    {"a fire-exit section among empty lines", false,
     "    On Error GoTo H\n\n<#BodyStart>\n<#BodyEnd>\n\nH:\n    ' clean up\n\n<#FireExitStart>\n"
     "<#FireExitEnd>\n\n    Resume\n",
     false, false},
    {"a placeholder at the end of a line", false,
     "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n    x.Handle <%Severity>, <%Retry>\n"
     "    x.PropagateError <%Boundary>\n",
     true, false},
    {"placeholders in the middle of a line", false,
     "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n"
     "    Select Case x.HandleError(Err, \"<%ModuleName>\", \"<%ProcName>\", \"\", <%Boundary>, "
     "<%Severity>, <%Retry>)\n    End Select\n",
     true, false},
    {"placeholders side by side", false,
     "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n"
     "    x.Log <%Boundary> <%Severity> <%Retry> <%ProcType>\n    x = <%Boundary> + 1\n",
     true, false},
    {"module: empty lines between and around", true,
     "\nPrivate Const msModule = \"<%ModuleName>\"\n\n<#if boundary>Private Const meBoundary = "
     "<%Boundary>\n\n<#if severity>Private Const meSeverity = <%Severity>\n"
     "<#if retry>Private Const meRetry = <%Retry>\n\n",
     true, false},
    {"module: conditional empty lines", true,
     "Private Const msModule = \"<%ModuleName>\"\n<#if boundary>\n"
     "<#if boundary>Private Const meBoundary = <%Boundary>\n<#if retry>Private Const meRetry = "
     "<%Retry>\n<#if retry>\n",
     false, false},
    {"lines indented with tabs", false,
     "<#if boundary>\tB = <%Boundary>\n<#if trace>\tx.TraceEnter \"<%ProcName>\"\n"
     "\tOn Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nDone:\n<#if "
     "trace>\tx.TraceExit\t\"<%ProcName>\"\n"
     "\tExit <%ProcType>\nH:\n\tx.Handle\t<%Severity>, <%Retry>\n",
     false, false},
    {"a trace-exit line that goes on in the next line", false,
     "<#if trace>    x.TraceEnter msModule, \"<%ProcName>\"\n    On Error GoTo H\n<#BodyStart>\n"
     "<#BodyEnd>\nDone:\n<#if trace>    x.TraceExit msModule, _\n<#if trace>        "
     "\"<%ProcName>\"\n    Exit <%ProcType>\nH:\n<#if trace>    x.TraceExit msModule, _\n"
     "<#if trace>        \"<%ProcName>\"\n    x.Handle <%Severity>, <%Retry>\n",
     false, false},
    {"module: lines indented with tabs", true,
     "\tPrivate Const msModule = \"<%ModuleName>\"\n<#if boundary>\tPrivate Const meBoundary = "
     "<%Boundary>\n<#if severity>\t\tPrivate Const meSeverity =\t<%Severity>\n"
     "<#if retry>Private Const\tmeRetry = <%Retry>\n",
     true, false},
    {"module: placeholders at the end of lines", true,
     "Private Const msModule = \"<%ModuleName>\"\n' Boundary <%Boundary>\n"
     "' Severity <%Severity> and retry <%Retry>\n",
     true, true},
};

const harness::Proc kProcedures[] = {
    {Lines({"Sub Test()", "    x = 1", "End Sub"})},
    {Lines({"Sub Test()", "", "    x = 1", "", "End Sub"})},
    {Lines({"' above", "Function Test() As Long", "", "", "    Test = 1", "", "", "End Function",
            "' below"}),
     "Test", "Function", 2},
    {Lines({"Property Get Test() As Long", "End Property"}), "Test", "Property Get"},
    {Lines({"Sub Test()", "", "End Sub"})},
    {Lines({"Function Test() As Long", "\tIf a <> 0 Then Test = 1 : Exit Function",
            "\tIf a Then\tExit Function", "\t\tExit Function", "\tTest = 2: Exit _", "\t\tFunction",
            "\t", "End Function"}),
     "Test", "Function"},
    {Lines({"Sub Test()", "\t", "\tx = 1", "\t", "\tEnd Sub"})},
};

// Every entry is a declarations section. The one holding only "Option Explicit" is exactly the
// text that the comment-ending check in the test compares against.
const harness::Proc kSections[] = {
    {Lines({"Option Explicit", "Private x As Long"}), "(declarations)"},
    {Lines({"Option Explicit", "", "Private x As Long", "", "Dim z"}), "(declarations)"},
    {Lines({"", "' a comment", "Option Explicit", "", "", "Dim y"}), "(declarations)"},
    {Lines({"Option Explicit"}), "(declarations)"},
    {Lines({"Option Explicit", "", "", "Private x As Long"}), "(declarations)"},
    {Lines({"\tOption\tExplicit", "\t", "\tPrivate x As Long"}), "(declarations)"},
    // The developer's comments that read like the block's lines, beside it.
    {Lines({"' Boundary cvnBoundaryVB", "Option Explicit", "' Boundary cvnBoundaryVB",
            "' Severity cvnSeverityFatal and retry cvnRetryNone", "Private x As Long"}),
     "(declarations)"},
    {Lines({"Option Explicit", "", "' Boundary cvnBoundaryVB", "Private x As Long"}),
     "(declarations)"},
};

struct Values {
    std::int32_t eBoundary, eSeverity, eRetry;
    bool bTrace;
};
// A 0 is sent as the name for 0, so it shows a value left empty. Mixing 0s with given values
// covers each placeholder both written and left empty.
const Values kValues[] = {{2, 3, 2, true}, {0, 0, 0, false}, {0, 2, 1, true}, {4, 0, 3, false}};

TEST(TemplateShapes, EmptyLinesAndEmptyValuesComeOutAgain) {
    harness::UseEmptyTemplateTables();
    MRules::glLineNumberAction = lnaLeave;
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        // Example for the first shape: the procedure template P is the lines "    On Error GoTo
        // H", "", "<#BodyStart>", "<#BodyEnd>", "H:", which follow the one-line Sig signature
        // template.
        const std::string file =
            "<#Template name=Sig type=signature>\n<#Start>\n' Signed: <%Signature>\n"
            "<#End>\n<#Template name=P type=" +
            std::string(c.bModule ? "module" : "procedure") + ">\n<#Start>\n" + c.lines +
            "<#End>\n";
        auto engine = harness::LoadText(file);
        // The streamed report is the one before the last, which holds the load error. It is built
        // only when the check fails.
        EXPECT_EQ(engine->reports.back(), "No Errors - Template File Loaded\r\n")
            << engine->reports[engine->reports.size() - 2];
        // A shape that failed to load is not applied; the failed expectation above already marks
        // it.
        if (engine->oTemplate.LoadErrors() != 0) continue;

        for (const harness::Proc& proc : c.bModule ? std::span<const harness::Proc>(kSections)
                                                   : std::span<const harness::Proc>(kProcedures)) {
            for (const Values& v : kValues) {
                // The trace joins the three numbers without separators. For example {0, 2, 1,
                // true} shows as "021".
                SCOPED_TRACE(proc.code + " with " + std::to_string(v.eBoundary) +
                             std::to_string(v.eSeverity) + std::to_string(v.eRetry));
                harness::Write w;
                w.sTemplate = "P";
                w.sBoundary = MRizovar::BoundaryName(v.eBoundary);
                w.sSeverity = MRizovar::SeverityName(v.eSeverity);
                w.sRetry = MRizovar::RetryName(v.eRetry);
                w.bTrace = v.bTrace;
                // With comments last and no code after them, this section must refuse the block:
                // errors are reported and the code is left exactly as it was.
                if (c.bEndsInComment && proc.code == "Option Explicit") {
                    const harness::Outcome out = harness::Insert(*engine, proc, w);
                    EXPECT_TRUE(out.bErrors);
                    EXPECT_EQ(out.code, proc.code);
                    continue;
                }
                // Performs every round-trip check named above the struct and returns the code from
                // one apply, which the read-back uses.
                const std::string applied = harness::ExpectRoundTrip(*engine, proc, w);

                if (!c.bReads) continue;
                harness::Proc written = proc;
                written.code = applied;
                // The read uses the same name, type and line as the input. This holds because the
                // block does not move the declaration line, as ExpectRoundTrip's removal checks
                // show.
                const CProcSettings settings = harness::Read(*engine, written);
                EXPECT_EQ(settings.eBoundary(), v.eBoundary);
                EXPECT_EQ(settings.eSeverity(), v.eSeverity);
                EXPECT_EQ(settings.eRetry(), v.eRetry);
            }
        }
    }
}

} // namespace
