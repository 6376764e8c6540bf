// Taking a module's block out in the pass that takes out its procedures'
// blocks: the module block goes last, and only when nothing left in the
// module uses a name it declares - a procedure's block that was not taken
// out, the developer's own code, the rest of the section.

#include "ModelHarness.h"
#include "templates/CodeText.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const std::string kFailed = "    BodyStart Not Found";
const std::string kKept = "    Module block kept: modUtil.NextId still uses msModule";

// One batch: the whole module (no names), or the rows named, as the main
// window's selection hands them over.
using Pass = std::vector<std::string>;
// Text of the written module and what it is replaced with.
using Edit = std::pair<const char*, const char*>;

// NextId's handler edited by hand: its removal fails.
const Edit kHandlerEdited = {"    On Error GoTo CorvaneError\r\n    Dim lId As Long",
                             "    On Error GoTo 0\r\n    Dim lId As Long"};

struct BlockCase {
    const char* name;
    std::vector<Edit> edits;
    std::vector<Pass> passes;
    Lines report; // of the last pass
    bool kept;    // the module block is still in the code
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

// modUtil of the Shop project as the shipped template wrote it, every
// pending template of it "(none)".
class ModuleBlockGoes : public ::testing::Test {
protected:
    void Open(const std::vector<Edit>& edits = {}) {
        fs::copy(model_test::VbideFixtures(), dir.path(), fs::copy_options::recursive);
        written =
            model_test::ReadFile(model_test::SourceDir() / "tests/engine/golden/Shop/modUtil.bas");
        for (const auto& [from, to] : edits) {
            ASSERT_NE(written.find(from), std::string::npos) << from;
            written = MXString::StringReplace(written, from, to);
        }
        model_test::WriteFile(fs::path(dir.path()) / "modUtil.bas", written);
        m = std::make_unique<Model>(dir.path(), "Shop.vbp");
        hUtil = m->ComponentHandle("modUtil");
        m->model.LoadComponent(hUtil);
        for (const char* name : {"(declarations)", "FormatPrice", "Main", "NextId"})
            m->model.ProcTemplate(Handle(name), "");
    }
    std::int32_t Handle(const std::string& name) { return m->ProcedureHandle(hUtil, name); }

    Lines Apply(const Pass& pass) {
        if (pass.empty()) return m->Apply(hUtil);
        std::vector<std::int32_t> rows;
        for (const std::string& name : pass)
            rows.push_back(Handle(name));
        m->events.reports.clear();
        m->oTemplate->BatchStart();
        m->model.ApplyPendingSettings(rows);
        m->oTemplate->BatchSummary();
        return m->events.reports;
    }

    // The code of modUtil as saved, from `from` up to the line after it
    // that starts with `to` (to its end without one).
    std::string Saved(const std::string& from, const std::string& to = {}) {
        m->Save();
        return Between(m->Read("modUtil.bas"), from, to);
    }
    static std::string Between(const std::string& text, const std::string& from,
                               const std::string& to) {
        const auto start = text.find(from);
        if (start == std::string::npos) return {};
        const auto end = to.empty() ? std::string::npos : text.find("\r\n" + to, start);
        return text.substr(start, end == std::string::npos ? end : end + 2 - start);
    }

    testing_support::TempDir dir;
    std::string written;
    std::unique_ptr<Model> m;
    std::int32_t hUtil = 0;
};

class ModuleBlockPasses : public ModuleBlockGoes,
                          public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ModuleBlockPasses, OnlyWhenNothingLeftInTheModuleUsesANameItDeclares) {
    const BlockCase& c = GetParam();
    Open(c.edits);
    Lines report;
    for (const Pass& pass : c.passes)
        report = Apply(pass);
    EXPECT_EQ(report, c.report);

    const std::int32_t hDeclarations = Handle("(declarations)");
    CProcSettings current;
    m->model.GetCurrentSettings(hDeclarations, current);
    const std::string sections = Saved("Option Explicit", "'-- Formats a price.");
    if (c.kept) {
        // Code and settings as they were, the new ones still pending.
        EXPECT_EQ(sections, Between(written, "Option Explicit", "'-- Formats a price."));
        EXPECT_EQ(current.sTemplate(), "Module");
        EXPECT_TRUE(m->model.ProcedureIsDirty(hDeclarations));
    } else {
        EXPECT_EQ(sections.find("msModule"), std::string::npos) << sections;
        EXPECT_EQ(current.sTemplate(), "");
        EXPECT_FALSE(m->model.ProcedureIsDirty(hDeclarations));
    }
    // A handler edited by hand is never touched.
    if (!c.edits.empty() && c.edits.front() == kHandlerEdited) {
        EXPECT_EQ(Saved("Private Static Function NextId"),
                  Between(written, "Private Static Function NextId", {}));
    }
}

const Lines kModuleReport = {"Processing modUtil.FormatPrice",
                             "Processing modUtil.Main",
                             "Processing modUtil.NextId",
                             kFailed,
                             "Processing modUtil.(declarations)",
                             kKept,
                             "4 Procedures Processed - 2 Failures\r\n"};

// The whole module, each procedure's block gone, but for what one of them
// still uses; NextId is passed over when its block is not recognised.
Lines WholeModuleKeptFor(const std::string& sUser, bool bNextId = true) {
    Lines report = {"Processing modUtil.FormatPrice", "Processing modUtil.Main"};
    if (bNextId) report.push_back("Processing modUtil.NextId");
    report.insert(report.end(),
                  {"Processing modUtil.(declarations)", "    Module block kept: modUtil." + sUser,
                   (bNextId ? "4" : "3") + std::string(" Procedures Processed - 1 "
                                                       "Failures\r\n")});
    return report;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ModuleBlockPasses,
    ::testing::Values(
        BlockCase{"TheModuleKeepsItForAProcedureWhoseRemovalFailed",
                  {kHandlerEdited},
                  {{}},
                  kModuleReport,
                  true},
        BlockCase{"SoDoSelectedRows",
                  {kHandlerEdited},
                  {{"(declarations)", "NextId"}},
                  {"Processing modUtil.NextId", kFailed, "Processing modUtil.(declarations)",
                   "    Module block kept: modUtil.FormatPrice still uses msModule",
                   "2 Procedures Processed - 2 Failures\r\n"},
                  true},
        BlockCase{"TheDeclarationsRowAloneKeepsItForTheProceduresBlocks",
                  {},
                  {{"(declarations)"}},
                  {"Processing modUtil.(declarations)",
                   "    Module block kept: modUtil.FormatPrice still uses msModule",
                   "1 Procedures Processed - 1 Failures\r\n"},
                  true},
        BlockCase{"SoDoesABlockAnEarlierPassLeft",
                  {kHandlerEdited},
                  {{"NextId"}, {"(declarations)", "FormatPrice", "Main"}},
                  {"Processing modUtil.FormatPrice", "Processing modUtil.Main",
                   "Processing modUtil.(declarations)", kKept,
                   "3 Procedures Processed - 1 Failures\r\n"},
                  true},
        // Blocks the removal does not recognise are left where they are.
        BlockCase{"ABlockWithoutItsSignatureLine",
                  {{"NextId&()\r\n    ' Corvane: Standard\r\n", "NextId&()\r\n"}},
                  {{}},
                  WholeModuleKeptFor("NextId still uses msModule", false),
                  true},
        BlockCase{"ABlockOfATemplateTheFileNoLongerHas",
                  {{"NextId&()\r\n    ' Corvane: Standard", "NextId&()\r\n    ' Corvane: Old"}},
                  {{}},
                  WholeModuleKeptFor("NextId still uses msModule", false),
                  true},
        BlockCase{"TheDevelopersOwnCode",
                  {{"frmMain.Show", "frmMain.Show: Debug.Print meSeverity"}},
                  {{}},
                  WholeModuleKeptFor("Main still uses meSeverity"),
                  true},
        BlockCase{"TheRestOfTheSection",
                  {{"APP_TITLE As String = \"Shop: A\"", "APP_TITLE As String = msModule"}},
                  {{}},
                  WholeModuleKeptFor("(declarations) still uses msModule"),
                  true},
        // A Type's member and an Event's or external procedure's parameter
        // are names of their own; what they are declared with is a use.
        BlockCase{
            "NotTheSectionsOwnMemberAndParameterNames",
            {{"    Qty As Long", "    meSeverity As String\r\n    Qty As Long"},
             {"Lib \"kernel32\" () As Long",
              "Lib \"kernel32\" (ByVal meRetry As Long, _\r\n    meBoundary As Long) As Long"},
             {"' The last comment", "Public Event Failed(ByVal meSeverity As Long)\r\n' The "
                                    "last comment"}},
            {{}},
            {"Processing modUtil.FormatPrice", "Processing modUtil.Main",
             "Processing modUtil.NextId", "Processing modUtil.(declarations)",
             "4 Procedures Processed - No Failures\r\n"},
            false},
        BlockCase{"ButWhatAMembersBoundsUse",
                  {{"    Qty As Long", "    Qty(1 To meRetry) As Long"}},
                  {{}},
                  WholeModuleKeptFor("(declarations) still uses meRetry"),
                  true},
        // Names in literals and comments, and those a procedure declares
        // itself, are not the module's.
        BlockCase{"NotWhatAProcedureDeclaresItselfNorTextThatNamesIt",
                  {{"frmMain.Show",
                    "frmMain.Show: Const meRetry = 1: x = meRetry & \"msModule\" ' msModule"}},
                  {{}},
                  {"Processing modUtil.FormatPrice", "Processing modUtil.Main",
                   "Processing modUtil.NextId", "Processing modUtil.(declarations)",
                   "4 Procedures Processed - No Failures\r\n"},
                  false}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

// Without a failure every block goes, the module's last, and the module
// comes back as it was before any block was written.
TEST_F(ModuleBlockGoes, WithoutAFailureEverythingGoesTheModuleBlockLast) {
    Open();
    EXPECT_EQ(m->Apply(hUtil),
              (Lines{"Processing modUtil.FormatPrice", "Processing modUtil.Main",
                     "Processing modUtil.NextId", "Processing modUtil.(declarations)",
                     "4 Procedures Processed - No Failures\r\n"}));
    m->Save();
    EXPECT_EQ(m->Read("modUtil.bas"),
              model_test::ReadFile(model_test::VbideFixtures() / "modUtil.bas"));
}

// A procedure written in the pass that takes its module's block out
// cannot leave its values to that block: it carries the values pending for
// it, as the page showed them. Its block still uses the module's name, so
// the module block stays.
TEST_F(ModuleBlockGoes, AProcedureWrittenInThePassCarriesItsOwnValues) {
    Open();
    const std::int32_t hMain = Handle("Main");
    m->model.ProcTemplate(hMain, "Standard");
    m->model.Trace(hMain, 1);
    const Lines report = m->Apply(hUtil);
    EXPECT_EQ(Lines(report.end() - 2, report.end()),
              (Lines{"    Module block kept: modUtil.Main still uses msModule",
                     "4 Procedures Processed - 1 Failures\r\n"}));
    const std::string main = Saved("Sub Main()", "End Sub");
    for (const char* constant :
         {"Const meBoundary As Long = cvnBoundaryNone",
          "Const meSeverity As Long = cvnSeverityNormal", "Const meRetry As Long = cvnRetryLine"})
        EXPECT_NE(main.find(constant), std::string::npos) << constant << "\n" << main;
    EXPECT_FALSE(m->model.ProcedureIsDirty(hMain));
}

} // namespace
