// A pass leaves no module that no longer compiles over the names a module
// block declares: a procedure's block that would use one the module does
// not declare is not written, whatever kept the module block out (its
// write refused, no module template to write, a value given nowhere), and
// its line says what to set; nor is a module block that would declare a
// name the module already has as a procedure or an Enum member. Where the
// pass does not write the declarations row, a module without a block gets
// it first.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Module templates a section refuses, and one that declares no name the
// shipped procedure templates use, added to the shipped file.
const char kTemplates[] =
    "<#Template name=Explicit type=module>\r\n<#Start>\r\nOption Explicit\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n<#End>\r\n"
    "<#Template name=Closed type=module>\r\n<#Start>\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n' ---\r\n<#End>\r\n"
    "<#Template name=Bare type=module>\r\n<#Start>\r\n"
    "Private Const mbBare As Boolean = True\r\n<#End>\r\n";

const std::string kWorkNoModule =
    "    Code does not declare msModule, which the Template uses; procedure not changed: ";
const std::string kWorkAfterSection =
    kWorkNoModule + "modA.(declarations) must be given its block first";

// The block of the shipped module template with the values a module's
// rules suggest, right after the Option line.
const char kModuleBlock[] =
    "Option Explicit\r\n    ' Corvane: Module\r\nPrivate Const msModule As String = \"modA\"\r\n"
    "Private Const meBoundary As Long = cvnBoundaryNone\r\n"
    "Private Const meSeverity As Long = cvnSeverityNormal\r\n"
    "Private Const meRetry As Long = cvnRetryLine\r\n";

struct Values {
    std::int32_t eBoundary, eSeverity, eRetry;
};
constexpr Values kGiven = {1, 2, 1};

struct NamesCase {
    const char* name;
    const char* sOptions;        // the module's first lines, after its name
    const char* sMore;           // more lines of the section, after the Options
    const char* sProcedures;     // procedures before Work
    const char* sModuleTemplate; // pending for the declarations; nullptr: none
    Values module;
    Values work;                   // Work's pending values; its template is Standard
    std::vector<std::string> rows; // the selection, in the list's order
    Lines report;
    bool bModuleBlock, bWorkBlock;   // written
    const char* sDefault = "Module"; // the rules' default module template
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

class PassNames : public ::testing::TestWithParam<NamesCase> {
protected:
    void SetUp() override {
        model_test::WriteTemplatesAndModuleProject(tpl.path(), kTemplates, project.path());
    }
    Model& Open(const std::string& code) {
        original = code;
        model_test::WriteFile(fs::path(project.path()) / "modA.bas", code);
        m = std::make_unique<Model>(project.path(), "P.vbp", fs::path(tpl.path()) / "t.dat");
        EXPECT_EQ(m->oTemplate->LoadErrors(), 0);
        hModule = m->ComponentHandle("modA");
        m->model.LoadComponent(hModule);
        return *m;
    }
    void Pend(const std::string& row, const char* sTemplate, Values v) {
        const std::int32_t h = m->ProcedureHandle(hModule, row);
        m->model.ProcTemplate(h, sTemplate);
        m->model.BoundaryId(h, v.eBoundary);
        m->model.SeverityId(h, v.eSeverity);
        m->model.RetryType(h, v.eRetry);
    }
    Lines ApplyRows(const std::vector<std::string>& names, bool bRefresh = false) {
        std::vector<std::int32_t> rows;
        for (const std::string& name : names)
            rows.push_back(m->ProcedureHandle(hModule, name));
        m->events.reports.clear();
        m->oTemplate->BatchStart();
        m->model.ApplyPendingSettings(rows, bRefresh);
        m->oTemplate->BatchSummary();
        return m->events.reports;
    }
    std::string Saved() {
        m->Save();
        return m->Read("modA.bas");
    }

    testing_support::TempDir tpl, project;
    std::unique_ptr<Model> m;
    std::string original;
    std::int32_t hModule = 0;
};

TEST_P(PassNames, NoBlockUsesANameTheModuleDoesNotDeclareNorDeclaresOneItHas) {
    const NamesCase& c = GetParam();
    Open("Attribute VB_Name = \"modA\"\r\n" + std::string(c.sOptions) + c.sMore + "\r\n" +
         c.sProcedures + "Public Sub Work()\r\n    Debug.Print 1\r\nEnd Sub\r\n");
    if (c.sModuleTemplate) Pend("(declarations)", c.sModuleTemplate, c.module);
    Pend("Work", "Standard", c.work);
    MRules::gsDefaultModTemplate = c.sDefault;
    EXPECT_EQ(ApplyRows(c.rows), c.report);
    // A block the pass wrote unasked leaves the row clean; one it could not
    // write leaves the row as the user left it.
    if (!c.sModuleTemplate) {
        EXPECT_FALSE(m->model.ProcedureIsDirty(m->ProcedureHandle(hModule, "(declarations)")));
    }

    const std::string saved = Saved();
    EXPECT_EQ(saved.find("Private Const msModule As String = \"modA\"") != std::string::npos,
              c.bModuleBlock);
    EXPECT_EQ(saved.find("    ' Corvane: Standard") != std::string::npos, c.bWorkBlock);
    if (!c.bModuleBlock && !c.bWorkBlock) {
        EXPECT_EQ(saved, original);
    }
    EXPECT_EQ(m->model.ProcedureIsDirty(m->ProcedureHandle(hModule, "Work")), !c.bWorkBlock);
}

const std::vector<std::string> kBoth = {"(declarations)", "Work"};

INSTANTIATE_TEST_SUITE_P(
    Passes, PassNames,
    ::testing::Values(
        // The module block's write refused: its procedures' blocks are not
        // written either.
        NamesCase{"TheModuleBlockRepeatsAnOption",
                  "Option Explicit\r\n",
                  "Private mlCount As Long\r\n",
                  "",
                  "Explicit",
                  kGiven,
                  kGiven,
                  kBoth,
                  {"Processing modA.(declarations)",
                   "    Code already has Option Explicit, which the Template writes; section not "
                   "changed",
                   "Processing modA.Work", kWorkAfterSection,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false},
        NamesCase{"TheModuleBlockWouldEndOutsideItsSection",
                  "Option Explicit\r\n",
                  "",
                  "",
                  "Closed",
                  kGiven,
                  kGiven,
                  kBoth,
                  {"Processing modA.(declarations)",
                   "    Template not written: the declarations section holds no code after it, so "
                   "once the module is read again its lines from [' ---] on fall outside the "
                   "section; end the module Template with a line of code",
                   "Processing modA.Work", kWorkAfterSection,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false},
        // The declarations left without a template, with Option Explicit
        // or without it: the rules' default goes first, with the values
        // the rules suggest for the module.
        NamesCase{"TheDeclarationsLeftWithoutATemplate",
                  "Option Explicit\r\n",
                  "",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "2 Procedures Processed - No Failures\r\n"},
                  true,
                  true},
        NamesCase{"TheDeclarationsLeftWithoutATemplateOrOptionExplicit",
                  "",
                  "Private mlCount As Long\r\n",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "2 Procedures Processed - No Failures\r\n"},
                  true,
                  true},
        // The module's pending template, its row not selected.
        NamesCase{"TheDeclarationsPendingButNotSelected",
                  "Option Explicit\r\n",
                  "",
                  "",
                  "Module",
                  kGiven,
                  kGiven,
                  {"Work"},
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "2 Procedures Processed - No Failures\r\n"},
                  true,
                  true},
        // Nothing to write first, or nothing that helps: the line says what
        // to pick, and the row stays as the user left it.
        NamesCase{"NoDefaultModuleTemplate",
                  "Option Explicit\r\n",
                  "",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.Work",
                   kWorkNoModule + "pick a Template for modA.(declarations)",
                   "1 Procedures Processed - 1 Failures\r\n"},
                  false,
                  false,
                  "(none)"},
        NamesCase{"ADefaultThatDeclaresNoneOfTheNames",
                  "Option Explicit\r\n",
                  "",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.Work",
                   kWorkNoModule + "pick a Template for modA.(declarations) that declares msModule",
                   "1 Procedures Processed - 1 Failures\r\n"},
                  false,
                  false,
                  "Bare"},
        NamesCase{"ADefaultTheSectionRefuses",
                  "Option Explicit\r\n",
                  "",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.(declarations)",
                   "    Code already has Option Explicit, which the Template writes; section not "
                   "changed",
                   "Processing modA.Work", kWorkAfterSection,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false,
                  "Explicit"},
        // A value a procedure leaves to a module block written without it.
        NamesCase{"AValueLeftToAModuleBlockWithoutIt",
                  "Option Explicit\r\n",
                  "",
                  "",
                  "Module",
                  {0, 2, 1},
                  {0, 2, 1},
                  kBoth,
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "    Code does not declare meBoundary, which the Template uses; procedure not "
                   "changed: set the Boundary of modA.Work or of modA.(declarations)",
                   "2 Procedures Processed - 1 Failures\r\n"},
                  true,
                  false},
        // Not written first where it would not let the procedure's block be
        // written: the line names what that block would leave undeclared.
        NamesCase{"AValueLeftToAModuleBlockWithoutItNotWrittenFirst",
                  "Option Explicit\r\n",
                  "",
                  "",
                  "Module",
                  {0, 2, 1},
                  {0, 2, 1},
                  {"Work"},
                  {"Processing modA.Work",
                   "    Code does not declare meBoundary, which the Template uses; procedure not "
                   "changed: set the Boundary of modA.Work or of modA.(declarations)",
                   "1 Procedures Processed - 1 Failures\r\n"},
                  false,
                  false},
        // Written: the declarations row goes first in a selection listed
        // in any order; or the developer declares the name.
        NamesCase{"TheDeclarationsRowListedAfterItsProcedure",
                  "Option Explicit\r\n",
                  "",
                  "",
                  "Module",
                  kGiven,
                  kGiven,
                  {"Work", "(declarations)"},
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "2 Procedures Processed - No Failures\r\n"},
                  true,
                  true},
        NamesCase{"TheDevelopersOwnDeclaration",
                  "Option Explicit\r\n",
                  "Public Const MSMODULE As String = \"A\"\r\n",
                  "",
                  nullptr,
                  {},
                  kGiven,
                  {"Work"},
                  {"Processing modA.Work", "1 Procedures Processed - No Failures\r\n"},
                  false,
                  true},
        // A module block that would declare a name the module has.
        NamesCase{"AProcedureOfTheModuleBlocksName",
                  "Option Explicit\r\n",
                  "",
                  "Public Sub msModule()\r\nEnd Sub\r\n\r\n",
                  "Module",
                  kGiven,
                  kGiven,
                  kBoth,
                  {"Processing modA.(declarations)",
                   "    Code already declares msModule, which the Template declares; section not "
                   "changed",
                   "Processing modA.Work", kWorkAfterSection,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false},
        NamesCase{
            "APropertyNamedOnce",
            "Option Explicit\r\n",
            "Private mlRetry As Long\r\n",
            "Public Property Get MERETRY() As Long\r\n    MERETRY = mlRetry\r\nEnd Property\r\n"
            "\r\nPublic Property Let MERETRY(ByVal l As Long)\r\n    mlRetry = l\r\n"
            "End Property\r\n\r\n",
            "Module",
            kGiven,
            kGiven,
            kBoth,
            {"Processing modA.(declarations)",
             "    Code already declares MERETRY, which the Template declares; section not "
             "changed",
             "Processing modA.Work", kWorkAfterSection, "2 Procedures Processed - 2 Failures\r\n"},
            false,
            false},
        // An Enum's member is the module's name; a Type's member is not.
        NamesCase{"AnEnumMember",
                  "Option Explicit\r\n",
                  "Private Enum EKind\r\n    meSeverity = 1\r\nEnd Enum\r\n",
                  "",
                  "Module",
                  kGiven,
                  {2, 1, 2},
                  kBoth,
                  {"Processing modA.(declarations)",
                   "    Code already declares meSeverity, which the Template declares; section not "
                   "changed",
                   "Processing modA.Work", kWorkAfterSection,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false},
        NamesCase{"ATypeMember",
                  "Option Explicit\r\n",
                  "Private Type TRow\r\n    msModule As String\r\nEnd Type\r\n",
                  "",
                  "Module",
                  kGiven,
                  kGiven,
                  kBoth,
                  {"Processing modA.(declarations)", "Processing modA.Work",
                   "2 Procedures Processed - No Failures\r\n"},
                  true,
                  true}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

// The first session as the README tells it: some procedures of a module
// without a block, their suggestions copied, applied without the
// declarations row. The module's block goes first, once, with the values
// the rules suggest for it, which the procedures' blocks then leave to it;
// a later pass meets the section as it then stands. "(none)" on the
// procedures and then on the declarations row gives the file back byte for
// byte.
TEST_F(PassNames, ProceduresAppliedAloneGetTheirModulesBlockFirst) {
    Open("Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n\r\nPublic Sub Work()\r\n"
         "    Debug.Print 1\r\nEnd Sub\r\n\r\nPrivate Function Twice(ByVal n As Long) As Long\r\n"
         "    Twice = 2 * n\r\nEnd Function\r\n\r\nSub Later()\r\nEnd Sub\r\n");
    const std::vector<std::string> procedures = {"Work", "Twice", "Later"};
    for (const std::string& row : procedures)
        m->model.ApplySuggestedSettings(m->ProcedureHandle(hModule, row));
    EXPECT_EQ(ApplyRows({"Work", "Twice"}),
              (Lines{"Processing modA.(declarations)", "Processing modA.Work",
                     "Processing modA.Twice", "3 Procedures Processed - No Failures\r\n"}));
    EXPECT_EQ(ApplyRows({"Later"}),
              (Lines{"Processing modA.Later", "1 Procedures Processed - No Failures\r\n"}));

    const std::int32_t hSection = m->ProcedureHandle(hModule, "(declarations)");
    CProcSettings section;
    m->model.GetCurrentSettings(hSection, section);
    EXPECT_EQ(section.sTemplate(), "Module");
    EXPECT_FALSE(m->model.ComponentIsDirty(hModule));
    const std::string written = Saved();
    EXPECT_NE(written.find(kModuleBlock), std::string::npos) << written;
    std::size_t blocks = 0;
    for (auto at = written.find("TraceEnter msModule, \""); at != std::string::npos;
         at = written.find("TraceEnter msModule, \"", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 3u) << written;
    EXPECT_EQ(written.find("    Const me"), std::string::npos) << written;

    for (const std::string& row : procedures)
        Pend(row, "", {});
    EXPECT_EQ(ApplyRows(procedures).back(), "3 Procedures Processed - No Failures\r\n");
    Pend("(declarations)", "", {});
    EXPECT_EQ(ApplyRows({"(declarations)"}), (Lines{"Processing modA.(declarations)",
                                                    "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_EQ(Saved(), original);
}

// A module the environment does not let change (a file it could not fully
// read) says so for each procedure, not that a name is undeclared, and gets
// no block first.
TEST_F(PassNames, AModuleThatCannotChangeSaysSoFirst) {
    Open("Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n\r\nPublic Sub Work()\r\n"
         "    Debug.Print 1\r\nEnd Sub\r\nEnd Sub\r\n");
    Pend("Work", "Standard", kGiven);
    const Lines report = ApplyRows({"Work"});
    ASSERT_EQ(report.size(), 3u) << ::testing::PrintToString(report);
    EXPECT_EQ(report[0], "Processing modA.Work");
    EXPECT_TRUE(
        report[1].starts_with("    Code of modA not changed; Error 70 [Not fully understood"))
        << report[1];
    EXPECT_EQ(report[2], "1 Procedures Processed - 1 Failures\r\n");
    EXPECT_EQ(Saved(), original);
}

// A procedure whose code already used the module's names, its module block
// since lost, is no worse for a block that uses them again: a refresh and
// another template are written.
TEST_F(PassNames, ABlockThatUsedTheNamesBeforeIsWrittenAgain) {
    Open("Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n\r\nPublic Sub Work()\r\n"
         "    Debug.Print 1\r\nEnd Sub\r\n");
    Pend("(declarations)", "Module", kGiven);
    Pend("Work", "Standard", kGiven);
    ASSERT_EQ(ApplyRows(kBoth).back(), "2 Procedures Processed - No Failures\r\n");
    const std::string written = Saved();
    const auto block = written.find("    ' Corvane: Module");
    const auto after = written.find("\r\n\r\nPublic Sub Work");
    ASSERT_NE(block, std::string::npos);
    Open(written.substr(0, block) + written.substr(after + 2));

    EXPECT_EQ(ApplyRows({"Work"}, true),
              (Lines{"Processing modA.Work", "1 Procedures Processed - No Failures\r\n"}));
    // With no module template to write first, the block is written as
    // it stands.
    MRules::gsDefaultModTemplate = "(none)";
    Pend("Work", "StandardCleanUp", {3, 1, 2});
    EXPECT_EQ(ApplyRows({"Work"}),
              (Lines{"Processing modA.Work", "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_NE(Saved().find("    ' Corvane: StandardCleanUp"), std::string::npos);
}

} // namespace
