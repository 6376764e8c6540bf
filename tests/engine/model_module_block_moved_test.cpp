// A module block with the developer's own lines put in above it since it
// was written (where many put their module variables: right under Option
// Explicit), in a session of its own: the block is read, a refresh writes
// it where it stands, a procedure applied later finds it instead of
// calling it the developer's, and "(none)" takes it out with every line of
// the developer's kept - in the samples' standard module, class module and
// form, the block written first by a pass of procedures only.

#include "ModelHarness.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const char kProject[] = "Orders/Orders.vbp";

struct Moved {
    const char* name;
    const char* file; // below the samples folder
    const char* component;
    const char* first;              // the procedure the first session applies
    const char* second;             // one applied after the developer's lines came
    const char* user;               // the first of them in the module, once both have blocks
    std::vector<std::string> lines; // put right under Option Explicit
};

void PrintTo(const Moved& c, std::ostream* os) {
    *os << c.name;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The text with `lines` right under its Option Explicit.
std::string UnderOptionExplicit(const std::string& text, const std::vector<std::string>& lines) {
    const std::string option = "Option Explicit\r\n";
    const auto at = text.find(option);
    EXPECT_NE(at, std::string::npos);
    return text.substr(0, at + option.size()) + Joined(lines) + text.substr(at + option.size());
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class ModuleBlockMoved : public ::testing::TestWithParam<Moved> {
protected:
    // The samples with the README's first session on the component: the
    // first procedure given the shipped template, its module's block
    // written first in the same pass.
    void ApplyFirstSession(const Moved& c) {
        session = std::make_unique<Model>(model_test::SourceDir() / "samples", kProject);
        Use(c);
        session->model.ProcTemplate(Handle(c.first), "Standard");
        EXPECT_EQ(ApplyRows({c.first}),
                  (Lines{"Processing " + std::string(c.component) + ".(declarations)",
                         "Processing " + std::string(c.component) + "." + c.first,
                         "2 Procedures Processed - No Failures\r\n"}));
        session->Save();
        CProcSettings written;
        session->model.GetCurrentSettings(Handle("(declarations)"), written);
        moduleValues = {written.eBoundary(), written.eSeverity(), written.eRetry()};
    }

    // A new session over the files the last one left.
    void Open(const Moved& c) {
        session = std::make_unique<Model>(session->dir_, kProject);
        Use(c);
    }
    void Use(const Moved& c) {
        hComponent = session->ComponentHandle(c.component);
        session->model.LoadComponent(hComponent);
    }
    std::int32_t Handle(const std::string& name) {
        return session->ProcedureHandle(hComponent, name);
    }

    // The rows named, in one batch, as the main window hands a selection
    // over.
    Lines ApplyRows(const std::vector<std::string>& names) {
        std::vector<std::int32_t> rows;
        for (const std::string& name : names)
            rows.push_back(Handle(name));
        session->events.reports.clear();
        session->oTemplate->BatchStart();
        session->model.ApplyPendingSettings(rows);
        session->oTemplate->BatchSummary();
        return session->events.reports;
    }
    Lines NoneOn(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            session->model.ProcTemplate(Handle(name), "");
        return ApplyRows(names);
    }

    std::string Saved(const Moved& c) {
        session->Save();
        return session->Read(c.file);
    }

    std::unique_ptr<Model> session;
    std::int32_t hComponent = 0;
    std::array<std::int32_t, 3> moduleValues{};
};

TEST_P(ModuleBlockMoved, IsReadRefreshedFoundAndTakenOutWithTheDevelopersLinesKept) {
    const Moved& c = GetParam();
    const std::string component = c.component;
    const std::string original = model_test::ReadFile(model_test::SourceDir() / "samples" / c.file);
    ApplyFirstSession(c);
    const std::string moved = UnderOptionExplicit(session->Read(c.file), c.lines);
    model_test::WriteFile(session->Path(c.file), moved);

    Open(c);
    CProcSettings section;
    session->model.GetCurrentSettings(Handle("(declarations)"), section);
    EXPECT_EQ(section.sTemplate(), "Module");
    EXPECT_EQ(
        (std::array<std::int32_t, 3>{section.eBoundary(), section.eSeverity(), section.eRetry()}),
        moduleValues);

    // A refresh writes every block where it stands.
    const Lines refresh = session->Apply(hComponent, true);
    EXPECT_EQ(refresh.back(), "2 Procedures Processed - No Failures\r\n")
        << testing::PrintToString(refresh);
    EXPECT_EQ(Saved(c), moved);

    // A procedure applied now uses the block there: none is written twice.
    session->model.ProcTemplate(Handle(c.second), "Standard");
    const std::string second = std::string(c.second).substr(0, std::string(c.second).find(" ["));
    EXPECT_EQ(ApplyRows({c.second}), (Lines{"Processing " + component + "." + second,
                                            "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_EQ(Count(Saved(c), "Private Const msModule"), 1u);

    // The block stays while a procedure's block uses it, then goes.
    EXPECT_EQ(NoneOn({"(declarations)"}),
              (Lines{"Processing " + component + ".(declarations)",
                     "    Module block kept: " + component + "." + c.user + " still uses msModule",
                     "1 Procedures Processed - 1 Failures\r\n"}));
    EXPECT_EQ(NoneOn({c.first, c.second}).back(), "2 Procedures Processed - No Failures\r\n");
    EXPECT_EQ(NoneOn({"(declarations)"}), (Lines{"Processing " + component + ".(declarations)",
                                                 "1 Procedures Processed - No Failures\r\n"}));
    EXPECT_EQ(Saved(c), UnderOptionExplicit(original, c.lines));
    session->model.GetCurrentSettings(Handle("(declarations)"), section);
    EXPECT_EQ(section.sTemplate(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ModuleBlockMoved,
    ::testing::Values(Moved{"AStandardModulesVariable",
                            "Orders/modMain.bas",
                            "modMain",
                            "Main",
                            "OrdersTotal",
                            "Main",
                            {"Private mCount As Long"}},
                      Moved{"AStandardModulesTypeIndentedWithTabsAndConditionalLines",
                            "Orders/modMain.bas",
                            "modMain",
                            "OrdersTotal",
                            "Main",
                            "Main",
                            {"#If DEBUG Then", "Private mbTrace As Boolean", "#End If",
                             "Private Type tPair", "\tA As Long", "\tB As Long", "End Type"}},
                      Moved{"AClassModulesVariable",
                            "Orders/COrder.cls",
                            "COrder",
                            "Total",
                            "Item [Property Get]",
                            "Item",
                            {"Private mCount As Long"}},
                      Moved{"AFormsCommentAndEnum",
                            "Orders/frmOrders.frm",
                            "frmOrders",
                            "mnuFileExit_Click",
                            "cmdOrder_Click",
                            "cmdOrder_Click",
                            {"' Notes of my own", "", "Private Enum eMode", "    emView",
                             "End Enum"}}),
    [](const ::testing::TestParamInfo<Moved>& info) { return info.param.name; });

// The issue as a user met it: the README's first session on modMain, the
// developer's variable put right under Option Explicit, then "(none)" on
// every row of the group in one pass gives the module back with the
// variable; a pasted second block, a comment put in above the block's
// last line and a comment put at its end are left as they are and named.
TEST_F(ModuleBlockMoved, NoneOnEveryRowTakesOutTheBlockBelowTheVariable) {
    const Moved c{"", "Orders/modMain.bas", "modMain", "Main", "", "", {"Private mCount As Long"}};
    const std::string original = model_test::ReadFile(model_test::SourceDir() / "samples" / c.file);
    ApplyFirstSession(c);
    const std::unique_ptr<Model> first = std::move(session);
    const std::string moved = UnderOptionExplicit(first->Read(c.file), c.lines);

    enum class Edit { None, Pasted, Split, Edited };
    for (const Edit edit : {Edit::Pasted, Edit::Split, Edit::Edited, Edit::None}) {
        SCOPED_TRACE(edit == Edit::Pasted   ? "pasted twice"
                     : edit == Edit::Split  ? "split above its last line"
                     : edit == Edit::Edited ? "its last line edited"
                                            : "once");
        // The block's lines, from its signature line to the line before the
        // first of the developer's lines that followed it.
        const auto from = moved.find("    ' Corvane: Module");
        const auto to = moved.find("Public Const APP_TITLE");
        const std::string block = moved.substr(from, to - from);
        const auto last = moved.find("Private Const meRetry");
        const std::string kLast = "Private Const meRetry As Long = cvnRetryLine";
        const std::string code =
            edit == Edit::Pasted   ? moved.substr(0, to) + block + moved.substr(to)
            : edit == Edit::Split  ? moved.substr(0, last) + "' mine\r\n" + moved.substr(last)
            : edit == Edit::Edited ? MXString::StringReplace(moved, kLast, kLast + " ' mine")
                                   : moved;
        model_test::WriteFile(first->Path(c.file), code);
        session = std::make_unique<Model>(first->dir_, kProject);
        session->model.ApplySuggestedSettings(0, 0, 0, true); // loads every module
        session->SetEveryTemplate("");
        const Lines report = session->ApplyGroup();
        session->Save();
        auto has = [&](const std::string& line) {
            return std::find(report.begin(), report.end(), line) != report.end();
        };
        EXPECT_TRUE(has("Processing modMain.(declarations)")) << testing::PrintToString(report);
        // Named at its line, in the section's numbering.
        const auto option = code.find("Option Explicit");
        auto line = [&](std::size_t at, std::size_t lAfter = 0) {
            return std::to_string(Count(code.substr(option, at - option), "\r\n") + 1 + lAfter);
        };
        if (edit == Edit::Pasted) {
            EXPECT_TRUE(has("    Code holds a copy of the Template's module block, which a removal "
                            "would leave behind; Line=" +
                            line(to, 1) + " [Private Const msModule As String = \"modMain\"]"))
                << testing::PrintToString(report);
            EXPECT_EQ(Count(session->Read(c.file), "Private Const msModule"), 2u);
        } else if (edit == Edit::Split) {
            EXPECT_TRUE(has("    Module block split; Line=" + line(last) +
                            " [' mine] stands between its lines: move it above or below the block"))
                << testing::PrintToString(report);
        } else if (edit == Edit::Edited) {
            EXPECT_TRUE(has("    Code does not match Template; Line=" + line(last) + " [" + kLast +
                            " ' mine], where the Template writes [Private Const meRetry As Long = "
                            "<%Retry>]"))
                << testing::PrintToString(report);
        }
        if (edit == Edit::Split || edit == Edit::Edited) {
            const auto kept = code.substr(from, code.find("Public Const APP_TITLE") - from);
            EXPECT_NE(session->Read(c.file).find(kept), std::string::npos) << session->Read(c.file);
        }
        if (edit == Edit::None) {
            EXPECT_TRUE(report.back().ends_with(" - No Failures\r\n")) << report.back();
            EXPECT_EQ(session->Read(c.file), UnderOptionExplicit(original, c.lines));
        } else {
            EXPECT_TRUE(report.back().ends_with(" - 1 Failures\r\n")) << report.back();
        }
    }
}

} // namespace
