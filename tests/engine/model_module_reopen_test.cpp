// A module's block after the module is saved and opened again: the
// environment ends a declarations section at its last line of code, and
// the comment and blank lines after it lead into the first procedure. A
// block written there comes back whole, with the settings written, through
// three refreshes and its removal, each in a session of its own, whatever
// kind of name it declares; a block that would come apart is not written,
// and the line says why.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
namespace fs = std::filesystem;

namespace {

// Module templates by how their blocks end, added to the shipped file.
const char kTemplates[] =
    "<#Template name=CommentValues type=module>\r\n<#Start>\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n"
    "<#if boundary>' boundary <%Boundary>\r\n"
    "<#if severity>' severity <%Severity>\r\n<#End>\r\n"
    "<#Template name=Spaced type=module>\r\n<#Start>\r\n\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n"
    "<#if severity>Private Const meSeverity As Long = <%Severity>\r\n\r\n\r\n<#End>\r\n"
    "<#Template name=Closed type=module>\r\n<#Start>\r\n"
    "Private Const msModule As String = \"<%ModuleName>\"\r\n"
    "<#if retry>Private Const meRetry As Long = <%Retry>\r\n' ---\r\n<#End>\r\n";

// Module templates by the kind of name they declare, one template each; the
// last declares every kind. Variables and Events are members that keep
// attributes: a pass that takes them out has none to write back. Events
// stand in object modules only: their module is a class.
struct DeclarationKind {
    const char* name;
    const char* sLines;
    bool bClass;
};

const DeclarationKind kKinds[] = {
    {"Variables",
     "Private mnErrors As Integer\r\nPrivate msLastProc As String\r\nDim msModule As String\r\n",
     false},
    {"AType", "Private Type tEntry\r\n    sWhere As String\r\n    lCount As Long\r\nEnd Type\r\n",
     false},
    {"AnEnum", "Private Enum eStep\r\n    stepFirst = 1\r\n    stepLast\r\nEnd Enum\r\n", false},
    {"ADeclare", "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n", false},
    {"AnEvent", "Public Event Failed(ByVal sWhere As String)\r\n", true},
};
const char kEveryKind[] = "EveryKind";

std::string KindTemplates() {
    std::string sTemplates, sEvery;
    auto add = [&](const std::string& sName, const std::string& sLines) {
        sTemplates += "<#Template name=" + sName + " type=module>\r\n<#Start>\r\n" + sLines +
                      "<#if severity>Private Const meSeverity As Long = <%Severity>\r\n<#End>\r\n";
    };
    for (const DeclarationKind& kind : kKinds) {
        add(kind.name, kind.sLines);
        sEvery += kind.sLines;
    }
    add(kEveryKind, sEvery);
    return sTemplates;
}

struct Block {
    const char* name;
    const char* sTemplate;
    std::int32_t eBoundary, eSeverity, eRetry; // 0: empty, or not held by the template
    // The last line written, when it is a comment; empty when it is code,
    // or empty lines that nothing needs where nothing follows the block.
    const char* sLastComment;
    bool bClass = false; // written into a class module
};

std::vector<Block> Blocks() {
    std::vector<Block> blocks = {
        {"CommentValues", "CommentValues", 2, 3, 0, "' boundary cvnBoundaryVB"},
        {"CommentValuesLeftOut", "CommentValues", 0, 0, 0, ""},
        {"Spaced", "Spaced", 0, 2, 0, ""},
        {"Closed", "Closed", 0, 0, 3, "' ---"},
        {"Shipped", "Module", 4, 2, 1, ""},
    };
    for (const DeclarationKind& kind : kKinds)
        blocks.push_back({kind.name, kind.name, 0, 2, 0, "", kind.bClass});
    blocks.push_back({kEveryKind, kEveryKind, 0, 2, 0, "", true});
    return blocks;
}

struct Section {
    const char* name;
    const char* sCode; // the module after its name attribute
    bool bCodeAfter;   // code follows the Option lines in the declarations
};

const Section kSections[] = {
    {"OptionsThenAProcedure",
     "Option Explicit\r\n\r\n' Adds one.\r\n'\r\nPublic Sub Add()\r\n    x = x + 1\r\nEnd Sub\r\n",
     false},
    {"OptionsAlone", "Option Explicit\r\nOption Compare Text\r\n' The end.\r\n\r\n", false},
    {"ADeclarationAfterTheOptions",
     "Option Explicit\r\nPrivate x As Long\r\n\r\n' Adds one.\r\nPublic Sub Add()\r\n"
     "    x = x + 1\r\nEnd Sub\r\n",
     true},
    // The developer's own member keeps its attributes through every pass.
    {"AnAttributedDeclaration",
     "Option Explicit\r\nPublic x As Long\r\nAttribute x.VB_VarDescription = \"The count.\"\r\n"
     "Attribute x.VB_VarHelpID = 12\r\n\r\n' Adds one.\r\nPublic Sub Add()\r\n    x = x + 1\r\nEnd "
     "Sub\r\n",
     true},
};

void PrintTo(const Block& b, std::ostream* os) {
    *os << b.name;
}
void PrintTo(const Section& s, std::ostream* os) {
    *os << s.name;
}

class ModuleBlockReadAgain : public ::testing::TestWithParam<std::tuple<Block, Section>> {
protected:
    void SetUp() override {
        model_test::WriteTemplatesAndModuleProject(tpl.path(), kTemplates + KindTemplates(),
                                                   project.path());
        original = "Attribute VB_Name = \"modA\"\r\n" + std::string(std::get<1>(GetParam()).sCode);
        if (std::get<0>(GetParam()).bClass) {
            file = "modA.cls";
            original = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n" + original;
            model_test::WriteFile(fs::path(project.path()) / "P.vbp",
                                  "Type=Exe\r\nClass=modA; modA.cls\r\nName=\"P\"\r\n");
        }
        model_test::WriteFile(fs::path(project.path()) / file, original);
    }

    // A new session over the files the last one saved.
    Model& Open() {
        const fs::path from = session ? session->dir_ : fs::path(project.path());
        auto next = std::make_unique<Model>(from, "P.vbp", fs::path(tpl.path()) / "t.dat");
        session = std::move(next);
        EXPECT_EQ(session->oTemplate->LoadErrors(), 0);
        hModule = session->ComponentHandle("modA");
        session->model.LoadComponent(hModule);
        hDeclarations = session->ProcedureHandle(hModule, "(declarations)");
        return *session;
    }

    // Applies the pending settings (or refreshes), saves and gives the file.
    std::string ApplyAndSave(bool bRefresh, const std::string& sSummary) {
        const std::vector<std::string> report = session->Apply(hModule, bRefresh);
        EXPECT_EQ(report.empty() ? "" : report.back(), sSummary) << testing::PrintToString(report);
        reports = report;
        session->Save();
        return session->Read(file);
    }

    testing_support::TempDir tpl, project;
    std::string original, file = "modA.bas";
    std::unique_ptr<Model> session;
    std::int32_t hModule = 0, hDeclarations = 0;
    std::vector<std::string> reports;
};

TEST_P(ModuleBlockReadAgain, ComesBackWholeOrIsNotWritten) {
    const auto& [block, section] = GetParam();
    const std::string kNoFailures = "1 Procedures Processed - No Failures\r\n";
    Open();
    session->model.ProcTemplate(hDeclarations, block.sTemplate);
    session->model.BoundaryId(hDeclarations, block.eBoundary);
    session->model.SeverityId(hDeclarations, block.eSeverity);
    session->model.RetryType(hDeclarations, block.eRetry);

    if (*block.sLastComment && !section.bCodeAfter) {
        const std::string saved = ApplyAndSave(false, "1 Procedures Processed - 1 Failures\r\n");
        EXPECT_EQ(reports[1],
                  "    Template not written: the declarations section holds no code after it, so "
                  "once the module is read again its lines from [" +
                      std::string(block.sLastComment) +
                      "] on fall outside the section; end the module Template with a line of code");
        EXPECT_EQ(saved, original);
        return;
    }
    const std::string applied = ApplyAndSave(false, kNoFailures);
    EXPECT_NE(applied, original);

    // Read again: the template and values written.
    Open();
    CProcSettings current;
    session->model.GetCurrentSettings(hDeclarations, current);
    EXPECT_EQ(current.sTemplate(), block.sTemplate);
    EXPECT_EQ(current.eBoundary(), block.eBoundary);
    EXPECT_EQ(current.eSeverity(), block.eSeverity);
    EXPECT_EQ(current.eRetry(), block.eRetry);

    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("refresh " + std::to_string(i));
        if (i > 1) Open();
        EXPECT_EQ(ApplyAndSave(true, kNoFailures), applied);
    }

    Open();
    session->model.ProcTemplate(hDeclarations, "");
    EXPECT_EQ(ApplyAndSave(false, kNoFailures), original);
}

INSTANTIATE_TEST_SUITE_P(TemplatesBySection, ModuleBlockReadAgain,
                         ::testing::Combine(::testing::ValuesIn(Blocks()),
                                            ::testing::ValuesIn(kSections)),
                         [](const ::testing::TestParamInfo<std::tuple<Block, Section>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
