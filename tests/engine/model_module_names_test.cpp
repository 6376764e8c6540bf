// A pass leaves no module that no longer compiles over the names a module
// block declares: a procedure's block that would use one the module does
// not declare is not written, whatever kept the module block out (its
// write refused, or the declarations left without a template); nor is a
// module block that would declare a name the module already has as a
// procedure or an Enum member.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Module templates a section refuses, added to the shipped file.
const char kTemplates[] =
    "<#Template name=Explicit type=module>\r\n<#Start>\r\nOption Explicit\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n<#End>\r\n"
    "<#Template name=Closed type=module>\r\n<#Start>\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n' ---\r\n<#End>\r\n";

const std::string kWorkNoModule =
    "    Code does not declare msModule, which the Template uses; procedure not changed";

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
    bool bModuleBlock, bWorkBlock; // written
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
    EXPECT_EQ(ApplyRows(c.rows), c.report);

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
                   "Processing modA.Work", kWorkNoModule,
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
                   "Processing modA.Work", kWorkNoModule,
                   "2 Procedures Processed - 2 Failures\r\n"},
                  false,
                  false},
        // The declarations left without a template, with Option Explicit
        // or without it (the handler would be told an empty module name).
        NamesCase{
            "TheDeclarationsLeftWithoutATemplate",
            "Option Explicit\r\n",
            "",
            "",
            nullptr,
            {},
            kGiven,
            {"Work"},
            {"Processing modA.Work", kWorkNoModule, "1 Procedures Processed - 1 Failures\r\n"},
            false,
            false},
        NamesCase{
            "TheDeclarationsLeftWithoutATemplateOrOptionExplicit",
            "",
            "Private mlCount As Long\r\n",
            "",
            nullptr,
            {},
            kGiven,
            {"Work"},
            {"Processing modA.Work", kWorkNoModule, "1 Procedures Processed - 1 Failures\r\n"},
            false,
            false},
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
                   "changed",
                   "2 Procedures Processed - 1 Failures\r\n"},
                  true,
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
                   "Processing modA.Work", kWorkNoModule,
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
             "Processing modA.Work", kWorkNoModule, "2 Procedures Processed - 2 Failures\r\n"},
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
                   "Processing modA.Work", kWorkNoModule,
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

// Row by row, each row a pass of its own, a procedure meets the section as
// it stands then: refused without the module's block, written with it.
TEST_F(PassNames, EachPassTakesTheSectionAsItStandsThen) {
    Open("Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n\r\nPublic Sub Work()\r\n"
         "    Debug.Print 1\r\nEnd Sub\r\n");
    Pend("(declarations)", "Module", kGiven);
    Pend("Work", "Standard", kGiven);
    EXPECT_EQ(ApplyRows({"Work"}), (Lines{"Processing modA.Work", kWorkNoModule,
                                          "1 Procedures Processed - 1 Failures\r\n"}));
    EXPECT_EQ(ApplyRows({"(declarations)"}).back(), "1 Procedures Processed - No Failures\r\n");
    EXPECT_EQ(ApplyRows({"Work"}),
              (Lines{"Processing modA.Work", "1 Procedures Processed - No Failures\r\n"}));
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
    Pend("Work", "StandardCleanUp", {3, 1, 2});
    EXPECT_EQ(ApplyRows({"Work"}),
              (Lines{"Processing modA.Work", "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_NE(Saved().find("    ' Corvane: StandardCleanUp"), std::string::npos);
}

} // namespace
