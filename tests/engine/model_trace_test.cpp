// What a session traces: taking the blocks out of a module again runs
// through no more traced procedures than writing them did, so that a trace
// (or a handler that keeps every entry) costs the removal no more than the
// apply. Matching a line against a pattern and the remover's helpers for
// each line report no entry of their own.

#include "ModelHarness.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int kProcedures = 20;

// Its block declares the names the procedures' blocks use.
std::string Module() {
    std::string code = "Attribute VB_Name = \"mod1\"\r\nOption Explicit\r\n"
                       "    ' Corvane: Module\r\n"
                       "Private Const msModule As String = \"mod1\"\r\n"
                       "Private Const meBoundary As Long = cvnBoundaryNone\r\n"
                       "Private Const meSeverity As Long = cvnSeverityNormal\r\n"
                       "Private Const meRetry As Long = cvnRetryLine\r\n";
    for (int p = 1; p <= kProcedures; ++p) {
        const std::string n = std::to_string(p);
        code += "\r\n' Works out item " + n +
                ".\r\n"
                "Public Function Item" +
                n +
                "(ByVal lIndex As Long) As String\r\n"
                "    Dim s As String\r\n"
                "    If lIndex < 1 Then Exit Function\r\n"
                "    s = CStr(lIndex) ' Exit Function\r\n"
                "    Item" +
                n +
                " = s\r\n"
                "End Function\r\n";
    }
    return code;
}

// One session on the module in `dir`: every procedure given the template,
// applied procedure by procedure through the batch and saved back into
// `dir`. Returns the procedure entries traced.
std::size_t Session(const fs::path& dir, const vb::String& sTemplate) {
    model_test::Model m(dir, "Gen.vbp");
    ScriptedHandler handler;
    goErrorHandler = &handler;
    const std::int32_t hComponent = m.ComponentHandle("mod1");
    m.Procedures(hComponent);
    std::vector<std::int32_t> handles;
    for (int p = 1; p <= kProcedures; ++p)
        handles.push_back(m.ProcedureHandle(hComponent, "Item" + std::to_string(p)));
    for (std::int32_t h : handles)
        m.model.ProcTemplate(h, sTemplate);
    m.oTemplate->BatchStart();
    for (std::int32_t h : handles)
        m.model.ApplyPendingSettings(h);
    m.oTemplate->BatchSummary();
    goErrorHandler = nullptr;
    EXPECT_FALSE(m.model.GroupIsDirty());
    m.Save();
    fs::copy_file(m.Path("mod1.bas"), dir / "mod1.bas", fs::copy_options::overwrite_existing);
    return static_cast<std::size_t>(
        std::count_if(handler.calls.begin(), handler.calls.end(),
                      [](const std::string& call) { return call.rfind("enter ", 0) == 0; }));
}

TEST(ModelTrace, TakingTheBlocksOutTracesNoMoreThanWritingThem) {
    testing_support::TempDir dir;
    model_test::WriteFile(fs::path(dir.path()) / "mod1.bas", Module());
    model_test::WriteFile(fs::path(dir.path()) / "Gen.vbp",
                          "Type=Exe\r\nModule=mod1; mod1.bas\r\nName=\"Gen\"\r\n");
    const std::size_t lApplied = Session(dir.path(), "Standard");
    ASSERT_NE(model_test::ReadFile(fs::path(dir.path()) / "mod1.bas"), Module());
    const std::size_t lRemoved = Session(dir.path(), "");
    EXPECT_EQ(model_test::ReadFile(fs::path(dir.path()) / "mod1.bas"), Module());
    EXPECT_GT(lApplied, 0u);
    EXPECT_LE(lRemoved, lApplied);
}

} // namespace
