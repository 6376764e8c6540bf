// A module's block that a pass over procedures writes first, and a module
// block asked for: written only where one of the pass's procedures' blocks
// is written that uses it, and never with a declaration the module's kind
// cannot hold. Where it is not written the module stays as it was, and the
// Results page tells each row's own reason.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Module templates added to the shipped file: one that makes its names
// public, one that declares an event, one with a public variable of a
// private Enum.
const char kTemplates[] = "<#Template name=Shared type=module>\r\n<#Start>\r\n"
                          "Public Const msModule As String = \"<%ModuleName>\"\r\n"
                          "<#if boundary>Public Const meBoundary As Long = <%Boundary>\r\n"
                          "<#if severity>Public Const meSeverity As Long = <%Severity>\r\n"
                          "<#if retry>Public Const meRetry As Long = <%Retry>\r\n<#End>\r\n"
                          "<#Template name=Raising type=module>\r\n<#Start>\r\n"
                          "Private Const msModule As String = \"<%ModuleName>\"\r\n"
                          "<#if boundary>Private Const meBoundary As Long = <%Boundary>\r\n"
                          "<#if severity>Private Const meSeverity As Long = <%Severity>\r\n"
                          "<#if retry>Private Const meRetry As Long = <%Retry>\r\n"
                          "Public Event Failed(ByVal sWhere As String)\r\n<#End>\r\n"
                          "<#Template name=Stepping type=module>\r\n<#Start>\r\n"
                          "Private Const msModule As String = \"<%ModuleName>\"\r\n"
                          "<#if boundary>Private Const meBoundary As Long = <%Boundary>\r\n"
                          "<#if severity>Private Const meSeverity As Long = <%Severity>\r\n"
                          "<#if retry>Private Const meRetry As Long = <%Retry>\r\n"
                          "Private Enum eStep\r\n    stepFirst\r\nEnd Enum\r\n"
                          "Public meStep As eStep\r\n<#End>\r\n";

// Each module's procedures: one the template is written into, one whose
// end line the writer does not find, one the environment does not let
// change (declared under both alternatives of a #If).
const char kProcedures[] =
    "\r\nPublic Sub Good()\r\n    Debug.Print 1\r\nEnd Sub\r\n"
    "\r\nPublic Sub Ended()\r\n    Debug.Print 2\r\nEnd Sub ' done\r\n"
    "\r\n#If A Then\r\nPublic Sub Twice()\r\n    Debug.Print 3\r\nEnd Sub\r\n#Else\r\n"
    "Public Sub Twice()\r\n    Debug.Print 4\r\nEnd Sub\r\n#End If\r\n";

const std::string kModA =
    "Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n" + std::string(kProcedures);
const std::string kCItem = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                           "Attribute VB_Name = \"CItem\"\r\nOption Explicit\r\n" +
                           std::string(kProcedures);

const std::string kEnded = "    Procedure End Not Found";
// The line of a procedure the environment refuses begins so.
const std::string kTwice = "    Code of modA.Twice not changed; Error 17 [";

struct FirstCase {
    const char* name;
    const char* sModule;         // "modA" (a standard module) or "CItem" (a class)
    const char* sDefault;        // the rules' default module template
    const char* sModuleTemplate; // pending for the declarations row; nullptr: none
    std::vector<std::string> rows;
    Lines report;  // a line ending in "[" stands for every line it begins
    bool bWritten; // the module block is in the module afterwards
};

void PrintTo(const FirstCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleFirst : public ::testing::TestWithParam<FirstCase> {
protected:
    void SetUp() override {
        model_test::WriteTemplatesAndModuleProject(tpl.path(), kTemplates, project.path());
        model_test::WriteFile(fs::path(project.path()) / "P.vbp",
                              "Type=Exe\r\nModule=modA; modA.bas\r\nClass=CItem; CItem.cls\r\n"
                              "Name=\"P\"\r\n");
        model_test::WriteFile(fs::path(project.path()) / "modA.bas", kModA);
        model_test::WriteFile(fs::path(project.path()) / "CItem.cls", kCItem);
        m = std::make_unique<Model>(project.path(), "P.vbp", fs::path(tpl.path()) / "t.dat");
        ASSERT_EQ(m->oTemplate->LoadErrors(), 0);
    }

    std::unique_ptr<Model> m;
    testing_support::TempDir tpl, project;
};

TEST_P(ModuleFirst, WrittenOnlyWhereUsedAndHeld) {
    const FirstCase& c = GetParam();
    const std::int32_t hModule = m->ComponentHandle(c.sModule);
    m->model.LoadComponent(hModule);
    MRules::gsDefaultModTemplate = c.sDefault;
    auto pend = [&](const std::string& row, const char* sTemplate) {
        const std::int32_t h = m->ProcedureHandle(hModule, row);
        m->model.ProcTemplate(h, sTemplate);
        m->model.BoundaryId(h, 1);
        m->model.SeverityId(h, 2);
        m->model.RetryType(h, 1);
    };
    // The section's values (None, Normal, Line) are what its block would write.
    pend("(declarations)", c.sModuleTemplate ? c.sModuleTemplate : "");
    for (const char* name : {"Good", "Ended", "Twice"})
        pend(name, "Standard");

    std::vector<std::int32_t> rows;
    for (const std::string& row : c.rows)
        rows.push_back(m->ProcedureHandle(hModule, row));
    m->events.reports.clear();
    m->oTemplate->BatchStart();
    m->model.ApplyPendingSettings(rows);
    m->oTemplate->BatchSummary();
    const Lines& report = m->events.reports;
    ASSERT_EQ(report.size(), c.report.size()) << testing::PrintToString(report);
    for (std::size_t i = 0; i < report.size(); ++i) {
        const std::string& want = c.report[i];
        if (want.ends_with("["))
            EXPECT_EQ(report[i].rfind(want, 0), 0u) << report[i];
        else
            EXPECT_EQ(report[i], want);
    }

    m->Save();
    const std::string file = std::string(c.sModule) + (c.sModule[0] == 'C' ? ".cls" : ".bas");
    const std::string saved = m->Read(file);
    const std::string declared = "Const msModule As String = \"" + std::string(c.sModule) + "\"";
    EXPECT_EQ(saved.find(declared) != std::string::npos, c.bWritten) << saved;
    const bool bGood = std::find(c.rows.begin(), c.rows.end(), "Good") != c.rows.end();
    // Nothing else is written where the block is not: the module stays as it was.
    if (!c.bWritten) {
        EXPECT_EQ(saved, c.sModule[0] == 'C' ? kCItem : kModA);
    } else {
        EXPECT_EQ(saved.find("Public Sub Good()\r\n    ' Corvane: Standard") != std::string::npos,
                  bGood);
    }
}

const std::string kNeedsBlock = "    Code does not declare msModule, which the Template uses; "
                                "procedure not changed: CItem.(declarations) must be given its "
                                "block first";
const std::string kPublicConstant =
    "    Template's [Public Const msModule As String = \"CItem\"] declares msModule as a public "
    "constant, which a class module cannot hold; section not changed";

INSTANTIATE_TEST_SUITE_P(
    Passes, ModuleFirst,
    ::testing::Values(
        // A block no procedure's block of the pass would use is not written.
        FirstCase{"EveryProcedureRefused",
                  "modA",
                  "Module",
                  nullptr,
                  {"Ended", "Twice"},
                  {"Processing modA.Ended", kEnded, "Processing modA.Twice", kTwice,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false},
        FirstCase{"OneProcedureWritten",
                  "modA",
                  "Module",
                  nullptr,
                  {"Ended", "Twice", "Good"},
                  {"Processing modA.(declarations)", "Processing modA.Ended", kEnded,
                   "Processing modA.Twice", kTwice, "Processing modA.Good",
                   "4 Procedures Processed - 2 Failures\r\n"},
                  true},
        // Public constants in a class: the block is refused, whether the
        // pass writes it first or the row is selected, and the procedures
        // that need it say so.
        FirstCase{"PublicConstantsInAClassWrittenFirst",
                  "CItem",
                  "Shared",
                  nullptr,
                  {"Good"},
                  {"Processing CItem.(declarations)", kPublicConstant, "Processing CItem.Good",
                   kNeedsBlock, "2 Procedures Processed - 2 Failures\r\n"},
                  false},
        FirstCase{"PublicConstantsInAClassSelected",
                  "CItem",
                  "Module",
                  "Shared",
                  {"(declarations)", "Good"},
                  {"Processing CItem.(declarations)", kPublicConstant, "Processing CItem.Good",
                   kNeedsBlock, "2 Procedures Processed - 2 Failures\r\n"},
                  false},
        FirstCase{"PublicConstantsInAStandardModule",
                  "modA",
                  "Shared",
                  nullptr,
                  {"Good"},
                  {"Processing modA.(declarations)", "Processing modA.Good",
                   "2 Procedures Processed - No Failures\r\n"},
                  true},
        // A public variable of a private Enum: a standard module holds it.
        FirstCase{"APublicVariableOfAPrivateEnumInAClass",
                  "CItem",
                  "Stepping",
                  nullptr,
                  {"Good"},
                  {"Processing CItem.(declarations)",
                   "    Template's [Public meStep As eStep] declares meStep as a public variable "
                   "of the private Enum eStep, which a class module cannot hold; section not "
                   "changed",
                   "Processing CItem.Good", kNeedsBlock, "2 Procedures Processed - 2 Failures\r\n"},
                  false},
        FirstCase{"APublicVariableOfAPrivateEnumInAStandardModule",
                  "modA",
                  "Stepping",
                  nullptr,
                  {"Good"},
                  {"Processing modA.(declarations)", "Processing modA.Good",
                   "2 Procedures Processed - No Failures\r\n"},
                  true},
        // An event in a standard module, and in a class.
        FirstCase{"AnEventInAStandardModule",
                  "modA",
                  "Module",
                  "Raising",
                  {"(declarations)"},
                  {"Processing modA.(declarations)",
                   "    Template's [Public Event Failed(ByVal sWhere As String)] declares the "
                   "event Failed, which a standard module cannot hold; section not changed",
                   "1 Procedures Processed - 1 Failures\r\n"},
                  false},
        FirstCase{"AnEventInAClass",
                  "CItem",
                  "Raising",
                  nullptr,
                  {"Good"},
                  {"Processing CItem.(declarations)", "Processing CItem.Good",
                   "2 Procedures Processed - No Failures\r\n"},
                  true}),
    [](const ::testing::TestParamInfo<FirstCase>& info) { return info.param.name; });

} // namespace
