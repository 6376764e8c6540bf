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

namespace {

using harness::Engine;

struct Case {
    const char* name;
    const char* sTemplate;
    bool bLocked;
    std::int32_t eBoundary, eSeverity, eRetry; // 0: left to the module (inherited)
    bool bTrace;
};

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
};

// The declaration line and the procedure-type text, as the project model
// finds them; "(declarations)" when the code has no procedure.
struct Shape {
    std::string sProcName = "(declarations)";
    std::string isProcType;
    std::int32_t lBodyLine = 1;
};

Shape ShapeOf(const std::string& code) {
    MXString::TokenList lines;
    MXString::StringTokenize(code, lines, "\r\n", false);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const vb::String type = MRizovar::ProcTypeName(lines[i]);
        if (type.empty()) continue;
        // The name follows the kind word and ends at its parameter list.
        const vb::String rest = MXString::StringAfter(lines[i], type + " ");
        return {MXString::StringBefore(rest, "("), type, static_cast<std::int32_t>(i)};
    }
    return {};
}

class RoundTrip : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { harness::UseEmptyTemplateTables(); }
    void SetUp() override {
        MRules::glLineNumberAction = lnaLeave;
        engine =
            std::make_unique<Engine>((harness::SourceDir() / "templates/Template.dat").string());
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
        engine->reports.clear();
    }

    std::string Insert(const Case& c, const Shape& shape, std::string code) {
        bool bErrors = true;
        engine->oTemplate.InsertTemplate(
            "Module1", shape.sProcName, shape.isProcType, code, shape.lBodyLine, c.sTemplate,
            c.bLocked, MRizovar::BoundaryName(c.eBoundary), MRizovar::SeverityName(c.eSeverity),
            MRizovar::RetryName(c.eRetry), c.bTrace, lnaLeave, bErrors);
        EXPECT_FALSE(bErrors);
        return code;
    }
    std::string Remove(const Case& c, const Shape& shape, std::string code) {
        bool bErrors = true;
        engine->oTemplate.RemoveTemplate("Module1", shape.sProcName, shape.isProcType, code,
                                         shape.lBodyLine, c.sTemplate, bErrors);
        EXPECT_FALSE(bErrors);
        return code;
    }

    std::unique_ptr<Engine> engine;
};

TEST_P(RoundTrip, InsertRemoveRefreshAndReadBack) {
    const Case& c = GetParam();
    const auto dir = harness::FixtureDir() / "roundtrip";
    const std::string original = harness::ReadCode(dir / (std::string(c.name) + ".in"));
    const Shape shape = ShapeOf(original);

    const std::string inserted = Insert(c, shape, original);
    const auto golden = dir / (std::string(c.name) + ".out");
    if (std::getenv("CORVANE_UPDATE_GOLDEN")) harness::WriteCode(golden, inserted);
    EXPECT_EQ(inserted, harness::ReadCode(golden));

    EXPECT_EQ(Remove(c, shape, inserted), original);
    EXPECT_EQ(Insert(c, shape, Remove(c, shape, inserted)), inserted) << "refresh";
    EXPECT_TRUE(engine->reports.empty()) << engine->reports.front();

    CProcSettings settings;
    engine->oTemplate.ExtractProcSettings(inserted, settings);
    EXPECT_EQ(settings.sTemplate(),
              vb::LCase(c.sTemplate) == "standard" ? "Standard" : std::string(c.sTemplate));
    EXPECT_EQ(settings.eLocked(), c.bLocked ? 2 : 1);
    EXPECT_EQ(settings.eBoundary(), c.eBoundary);
    EXPECT_EQ(settings.eSeverity(), c.eSeverity);
    EXPECT_EQ(settings.eRetry(), c.eRetry);
    if (shape.sProcName != "(declarations)") {
        EXPECT_EQ(settings.eTrace(), c.bTrace ? 2 : 1);
    }
}

// A block whose labels the procedure already has would not compile: the
// procedure is reported and left as it was, whichever label of the default
// template it has, with a line number before it or not.
TEST(DefaultTemplate, AProcedureWithOneOfItsLabelsIsLeftUnchanged) {
    harness::UseEmptyTemplateTables();
    Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    ASSERT_EQ(engine.oTemplate.LoadErrors(), 0);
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
    for (const char* sTemplate : {"Standard", "StandardCleanUp"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(sTemplate) + ": " + c.line);
            const std::string code = harness::Lines(
                {"Sub Test()", "    On Error GoTo 0", c.line, "    x = 1", "End Sub"});
            std::string text = code;
            bool bErrors = false;
            engine.reports.clear();
            engine.oTemplate.InsertTemplate("Module1", "Test", "Sub", text, 1, sTemplate, false,
                                            "cvnBoundaryNone", "cvnSeverityNormal", "cvnRetryLine",
                                            true, lnaLeave, bErrors);
            EXPECT_TRUE(bErrors);
            EXPECT_EQ(text, code);
            EXPECT_EQ(engine.reports, std::vector<std::string>{c.report});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Template, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
