// Loading and enumeration: what the model records of the projects open in
// the environment, and the events it reports them with.

#include "ModelHarness.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;

namespace {

// Component handles run on across the group, so ShopLib's first class is 5 and not 1; each
// project's components end with an EOF event that carries that project's number.
TEST(ModelLoadTest, ProjectsAndComponentsWithoutResourceFilesOrRelatedDocuments) {
    Model m(model_test::VbideFixtures(), "Shop.vbg");
    m.model.EnumProjects();
    EXPECT_EQ(m.events.Take(), (Lines{
                                   "EnumProjectsProc 1 Shop 0",
                                   "EnumComponentsProc 1 1 frmMain 5",
                                   "EnumComponentsProc 1 2 modUtil 1",
                                   "EnumComponentsProc 1 3 CItem 2",
                                   "EnumComponentsProc 1 4 ucGauge 8",
                                   "EnumComponentsEOF 1",
                                   "EnumProjectsProc 2 ShopLib 2",
                                   "EnumComponentsProc 2 5 CPrivate 2",
                                   "EnumComponentsProc 2 6 CNotCreatable 2",
                                   "EnumComponentsProc 2 7 CSingle 2",
                                   "EnumComponentsProc 2 8 CGlobalSingle 2",
                                   "EnumComponentsProc 2 9 CMulti 2",
                                   "EnumComponentsProc 2 10 CGlobalMulti 2",
                                   "EnumComponentsEOF 2",
                               }));
    // Nothing was loaded: a component's procedures are read on demand.
    m.model.EnumProcedures(3);
    // Component 3 has not been loaded, so its listing brackets no procedures.
    EXPECT_EQ(m.events.Take(), (Lines{"EnumProceduresBOF", "EnumProceduresEOF"}));
}

// Each EnumComponentsEx call gives its own BOF and EOF, even when the folder holds nothing, as
// project 1 does for designers.
TEST(ModelLoadTest, ModuleListsByFolderWithInstancing) {
    Model m(model_test::VbideFixtures(), "Shop.vbg");
    // A class of a standard EXE is never public; the library's classes
    // carry their instancing.
    m.model.EnumComponentsEx(1, ftClassModules);
    m.model.EnumComponentsEx(2, ftAllFolders);
    m.model.EnumComponentsEx(1, ftDesigners);
    EXPECT_EQ(m.events.Take(), (Lines{
                                   "EnumComponentsExBOF",
                                   "EnumComponentsExProc 3 2 CItem 0 - dated CItem.cls",
                                   "EnumComponentsExEOF",
                                   "EnumComponentsExBOF",
                                   "EnumComponentsExProc 5 2 CPrivate 1 - dated CPrivate.cls",
                                   "EnumComponentsExProc 6 2 CNotCreatable 2 - dated "
                                   "CNotCreatable.cls",
                                   "EnumComponentsExProc 7 2 CSingle 3 - dated CSingle.cls",
                                   "EnumComponentsExProc 8 2 CGlobalSingle 4 - dated "
                                   "CGlobalSingle.cls",
                                   "EnumComponentsExProc 9 2 CMulti 5 - dated CMulti.cls",
                                   "EnumComponentsExProc 10 2 CGlobalMulti 6 - dated "
                                   "CGlobalMulti.cls",
                                   "EnumComponentsExEOF",
                                   "EnumComponentsExBOF",
                                   "EnumComponentsExEOF",
                               }));
    // Handle 4 is ucGauge, the user control in the enumeration above.
    EXPECT_EQ(m.model.ComponentFolderName(4), "User Control");
    EXPECT_FALSE(m.model.ComponentReadOnly(0));
}

TEST(ModelLoadTest, ProceduresWithEventHandlersOfControlsAndWithEventsVariables) {
    Model m(model_test::VbideFixtures(), "Shop.vbg");
    const Lines rows[] = {
        // A control array's elements are event sources of the same name.
        {"(declarations)||0", "cmdAction_Click|Click|1", "Form_Load|Load|1",
         "mobjItem_Changed|Changed|1", "Total|Function|1"},
        {"(declarations)||0", "FormatPrice|Function|2", "Main|Sub|2", "NextId|Function|1"},
        // A property's procedures in the order Let, Set, Get.
        {"(declarations)||0", "Quantity|Property Let|2", "Quantity|Property Get|2",
         "Owner|Property Set|2", "Owner|Property Get|2", "Name|Property Get|2",
         "NewEnum|Function|2", "Reset|Sub|3", "Class_Initialize|Sub|1"},
        {"(declarations)||0", "Value|Property Let|2", "Value|Property Get|2",
         "UserControl_Resize|Resize|1"},
    };
    // Handles 1 to 4 are frmMain, modUtil, CItem and ucGauge, and each is checked against rows[h -
    // 1]; Procedures(h) is expected to load the component on the way.
    for (std::int32_t h = 1; h <= 4; ++h)
        EXPECT_EQ(m.Procedures(h), rows[h - 1]) << h;
    // Loading again changes nothing and raises nothing.
    m.events.Take();
    m.model.LoadComponent(1);
    EXPECT_EQ(m.events.Take(), Lines{});
    m.model.EnumProcedures(1);
    const Lines listed = m.events.Take();
    // For frmMain the count is 7: BOF, five procedure rows and EOF.
    ASSERT_EQ(listed.size(), 7u);
    // Procedure handles of a fresh model start at 1, so the declarations of component 1 is handle
    // 1 and its first handler is handle 2.
    EXPECT_EQ(listed[1], "EnumProceduresProc 1 clean (declarations)|| 0 (none)");
    EXPECT_EQ(listed[2], "EnumProceduresProc 2 clean cmdAction_Click|Click| 1 (none)");
}

TEST(ModelLoadTest, RolesOfProceduresInClassesAndForms) {
    Model m(model_test::ModelFixtures() / "Model", "Model.vbp");
    EXPECT_EQ(m.Procedures(m.ComponentHandle("CShape")),
              (Lines{
                  "(declarations)||0",
                  "IDrawable_Draw|Sub|1",
                  "CLocalIface_Value|Property Get|1",
                  "CLocalIface_Refresh|Sub|1",
                  "mobjTimer_Tick|Tick|1", // Private WithEvents mobjTimer
                  "mobjQuiet_Tick|Sub|1",  // "withevents" in lower case is not seen
                  "Move|Sub|2",
                  "Class_Terminate|Terminate|1",
                  "Total|Property Get|2", // a comment naming a Function
                  "Caption|Property Let|2",
              }));
    // Without event sources Class_Terminate is an ordinary Sub; a property
    // declared on the module's first code line is recorded.
    EXPECT_EQ(m.Procedures(m.ComponentHandle("CTicker")),
              (Lines{"(declarations)||0", "Start|Sub|2", "Class_Terminate|Sub|1"}));
    EXPECT_EQ(m.Procedures(m.ComponentHandle("CLocalIface")),
              (Lines{"(declarations)||0", "Value|Property Get|2", "Refresh|Sub|2", "Reset|Sub|3"}));
    // A Function named like a handler stays a Function.
    EXPECT_EQ(m.Procedures(m.ComponentHandle("frmHost")),
              (Lines{"(declarations)||0", "cmdOK_Click|Function|1", "Form_Unload|Unload|1"}));
}

// A component whose file is absent is listed as "undated"; loading it raises nothing, and the
// error (53, from VBIDE) appears only when its procedures are listed, after BOF and with no EOF.
TEST(ModelLoadTest, AMissingComponentFileGivesTheErrorEventAndNoEnd) {
    Model m(model_test::ModelFixtures() / "Model", "Model.vbp");
    const std::int32_t h = m.ComponentHandle("modGone");
    m.model.EnumComponentsEx(1, ftModules);
    EXPECT_EQ(m.events.Take(), (Lines{
                                   "EnumComponentsExBOF",
                                   "EnumComponentsExProc 4 1 modMain 0 - dated modMain.bas",
                                   "EnumComponentsExProc 6 1 modGone 0 - undated modGone.bas",
                                   "EnumComponentsExProc 7 1 modOwn 0 - dated modOwn.bas",
                                   "EnumComponentsExEOF",
                               }));
    m.model.LoadComponent(h);
    m.model.EnumProcedures(h);
    EXPECT_EQ(m.events.Take(),
              (Lines{"EnumProceduresBOF",
                     "EnumProceduresError 6 CodeModule Property of VBComponent Object| 53 VBIDE"}));
}

// mod30 gives ProgressStart, 30 steps and ProgressEnd, 32 events in all; each step reports its
// share, truncated or rounded, for example 1 of 30 is 3.33 and shows as 3, and 15 of 30 shows as
// 50.
TEST(ModelLoadTest, ProgressRunsForComponentsOfThirtyMembersOrMore) {
    testing_support::TempDir gen;
    model_test::GenerateProject(gen.path(), {{"mod29", 29}, {"mod30", 30}});
    Model m(gen.path(), "Gen.vbp");
    m.model.LoadComponent(1);
    EXPECT_EQ(m.events.Take(), Lines{}); // 29 members: no run, no end either
    m.model.LoadComponent(2);
    const Lines run = m.events.Take();
    ASSERT_EQ(run.size(), 32u);
    EXPECT_EQ(run.front(), "ProgressStart");
    EXPECT_EQ(run[1], "Progress 3 mod30.P1");
    EXPECT_EQ(run[15], "Progress 50 mod30.P15");
    EXPECT_EQ(run[30], "Progress 100 mod30.P30");
    EXPECT_EQ(run.back(), "ProgressEnd");
}

// Eight steps of 12.5 each: 12.5 becomes 12, 37.5 becomes 38, 62.5 becomes 62 and 87.5 becomes 88,
// each going to the even neighbour.
TEST(ModelLoadTest, ProgressOfAProjectLoadRoundsHalvesToEven) {
    testing_support::TempDir gen;
    model_test::GenerateProject(gen.path(), {{"mod8", 8}});
    Model m(gen.path(), "Gen.vbp");
    m.model.ApplySuggestedSettings(0, 0, 1); // loads the project first
    Lines percents;
    for (const std::string& line : m.events.Take())
        percents.push_back(line.substr(0, line.find(" mod8")));
    EXPECT_EQ(percents,
              (Lines{"ProgressStart", "Progress 12", "Progress 25", "Progress 38", "Progress 50",
                     "Progress 62", "Progress 75", "Progress 88", "Progress 100", "ProgressEnd"}));
    // Everything loaded: a run without steps.
    m.model.ApplySuggestedSettings(0, 0, 1);
    // A second call finds every component loaded, so the run has a start and an end but no steps
    // between.
    EXPECT_EQ(m.events.Take(), (Lines{"ProgressStart", "ProgressEnd"}));
}

TEST(ModelLoadTest, AProjectWithoutComponentsHasNoRunToEnd) {
    testing_support::TempDir gen;
    model_test::GenerateProject(gen.path(), {});
    Model m(gen.path(), "Gen.vbp");
    m.model.ApplySuggestedSettings(0, 0, 1);
    // With no components there is no start either, so nothing is left open.
    EXPECT_EQ(m.events.Take(), Lines{});
}

// Subscribers get the procedure's own pending settings to read only.
static_assert(std::is_same_v<decltype(&CIDEHandlerEvents::EnumProceduresProc),
                             void (CIDEHandlerEvents::*)(std::int32_t, bool, const vb::String&,
                                                         const vb::String&, std::int32_t,
                                                         const CProcSettings&)>);

// A subscriber that fails in the middle of a load, as a window's handler
// may.
struct FailingSubscriber : CIDEHandlerEvents {
    // The Progress call number that raises error 7; steps counts calls across every load while the
    // subscriber is registered.
    int failAt = 0;
    int steps = 0;
    void Progress(std::int16_t, const vb::String&) override {
        // steps is increased before the compare, so failAt = 1 fails on the first Progress call
        // and 0 never fails.
        if (++steps == failAt) vb::Raise(7, "Test", "Out of memory");
    }
};

class AbandonedLoadTest : public ::testing::Test {
protected:
    // modBig has 40 procedures, enough for LoadComponent(1) to report progress and reach the
    // failing step, while modSmall's 2 give component 2 a short, separate load.
    AbandonedLoadTest() {
        model_test::GenerateProject(gen.path(), {{"modBig", 40}, {"modSmall", 2}});
        m = std::make_unique<Model>(gen.path(), "Gen.vbp");
        m->model.Subscribe(failing);
    }
    // failing is declared after m and is therefore destroyed first; unsubscribing in the
    // destructor body runs while both still exist.
    ~AbandonedLoadTest() override { m->model.Unsubscribe(failing); }

    testing_support::TempDir gen;
    std::unique_ptr<Model> m;
    FailingSubscriber failing;
};

TEST_F(AbandonedLoadTest, TheComponentIsMarkedFailedAndItsPartialRecordsAreNeverUsed) {
    ScriptedHandler handler;
    goErrorHandler = &handler;
    // The 25th of modBig's 40 steps fails, so part of its records already exist when the load
    // stops.
    failing.failAt = 25; // after some procedure records were made
    m->model.LoadComponent(1);
    // The handler is cleared right away so later calls in this test run without it.
    goErrorHandler = nullptr;

    // Absorbed at the boundary; the run it owned is ended.
    const Lines run = m->events.Take();
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.front(), "ProgressStart");
    EXPECT_EQ(run.back(), "ProgressEnd");
    // The handler receives the error as 32000 from CIDEHandler.LoadComponent, not as the
    // subscriber's error 7.
    EXPECT_NE(std::find(handler.calls.begin(), handler.calls.end(),
                        "handle CIDEHandler.LoadComponent 32000"),
              handler.calls.end());

    m->model.EnumProcedures(1);
    // The failed component then lists with the error in place of its procedures, and without an
    // EOF.
    EXPECT_EQ(m->events.Take(),
              (Lines{"EnumProceduresBOF",
                     "EnumProceduresError 1 LoadComponent Method of CIDEHandler Object| 32000 "
                     "Corvane"}));
    // Never loaded again, so no duplicates; the next component's records
    // are its own.
    m->model.LoadComponent(1);
    EXPECT_EQ(m->events.Take(), Lines{});
    EXPECT_EQ(m->Procedures(2), (Lines{"(declarations)||0", "P1|Sub|2", "P2|Sub|2"}));
    const std::int32_t hDeclarations = m->ProcedureHandle(2, "(declarations)");
    // The abandoned records keep the lowest handles, so modSmall's declarations must come after
    // them.
    ASSERT_GT(hDeclarations, 2); // the abandoned records come first
    m->WriteModuleBlock(2);

    // Pending edits of the abandoned records count nowhere and are never
    // applied.
    for (std::int32_t h = 1; h < hDeclarations; ++h)
        m->model.ProcTemplate(h, "Standard");
    EXPECT_FALSE(m->model.ComponentIsDirty(1));
    EXPECT_FALSE(m->model.GroupIsDirty());
    m->model.ProcTemplate(m->ProcedureHandle(2, "P2"), "Standard");
    EXPECT_TRUE(m->model.GroupIsDirty());
    // The report names only modSmall.P2, so nothing of the abandoned records is applied.
    EXPECT_EQ(m->ApplyGroup(),
              (Lines{"Processing modSmall.P2", "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_FALSE(m->model.GroupIsDirty());
}

TEST_F(AbandonedLoadTest, WithoutAHandlerTheErrorPassesAfterTheRunEnded) {
    // Step 3 fails early, and no handler is installed, so the error leaves LoadComponent with its
    // own number, 7.
    failing.failAt = 3;
    try {
        m->model.LoadComponent(1);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 7);
    }
    // ProgressEnd is still the last event, so the run was closed before the error passed out.
    EXPECT_EQ(m->events.Take().back(), "ProgressEnd");
    m->model.EnumProcedures(1);
    EXPECT_EQ(m->events.Take(),
              (Lines{"EnumProceduresBOF",
                     "EnumProceduresError 1 LoadComponent Method of CIDEHandler Object| 7 Test"}));
}

// A handler whose user retries a failed load once.
struct RetryingLoad : ScriptedHandler {
    // The first LoadComponent error is retried and the count drops to 0; any later error gets the
    // scripted result.
    int retries = 1;
    std::int16_t HandleError(vb::ErrObject& e, const vb::String& m, const vb::String& p,
                             const vb::String& c, CorvaneBoundaryType b, CorvaneSeverityType s,
                             CorvaneRetryType r) override {
        const std::int16_t result = ScriptedHandler::HandleError(e, m, p, c, b, s, r);
        // retries-- compares the old value, so a count of 1 allows exactly one retry and then
        // leaves 0.
        if (p == "LoadComponent" && retries-- > 0) return corvane::kRetry;
        return result;
    }
};

TEST_F(AbandonedLoadTest, ARetriedLoadStartsOver) {
    RetryingLoad handler;
    goErrorHandler = &handler;
    // steps is never reset, so after the 30th call fails the retried load counts on from 31, never
    // meets 30 again and runs to the end.
    failing.failAt = 30;
    m->model.LoadComponent(1);
    goErrorHandler = nullptr;
    EXPECT_EQ(handler.retries, 0);
    const Lines rows = m->Procedures(1);
    // 41 rows are the declarations plus P1 to P40, with no duplicates from the failed attempt.
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(rows[1], "P1|Sub|2");
    EXPECT_EQ(rows[40], "P40|Sub|2");
    // P1 directly follows the declarations, so the names resolve to one contiguous set of records
    // from the retried load.
    EXPECT_EQ(m->ProcedureHandle(1, "P1"), m->ProcedureHandle(1, "(declarations)") + 1);
}

} // namespace
