// Reading boundary, severity and retry back from code a template wrote,
// wherever the template puts their placeholders: side by side, between
// blanks or commas, beside names and other text, with values left empty.
// What is read back is what was written, so a refresh writes the code again
// as it stands; a template whose values cannot be told apart in its code
// does not load.

#include "TemplateHarness.h"
#include "templates/CProcSettings.h"
#include "templates/MRules.h"

#include <gtest/gtest.h>
#include <span>

namespace {

using harness::Lines;
using Reports = std::vector<std::string>;

const std::string kSig = "<#Template name=Sig type=signature>\n<#Start>\n' <%Signature>\n<#End>\n";

// A file of the signature template and one template P of that type whose
// lines between <#Start> and <#End> are given.
std::string FileWith(const char* sType, const std::string& lines) {
    return kSig + "<#Template name=P type=" + sType + ">\n<#Start>\n" + lines + "<#End>\n";
}

const std::string kHeader = "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n";

struct ReadCase {
    const char* name;
    bool bModule;
    std::string lines;
};

const ReadCase kReadCases[] = {
    {"side by side", false, kHeader + "    ' settings <%Boundary><%Severity><%Retry>\n"},
    {"side by side at the start of a line", false,
     kHeader + "<%Retry><%Boundary><%Severity> ' settings\n"},
    {"separated by blanks", false, kHeader + "    x.Log <%Boundary> <%Severity> <%Retry>\n"},
    {"separated by commas", false,
     kHeader + "    Select Case x.HandleError(Err, \"<%ModuleName>\", \"<%ProcName>\", "
               "<%Boundary>,<%Severity>,<%Retry>)\n    End Select\n"},
    {"separated by commas and blanks, each also on a line of its own", false,
     "<#if boundary>    Const B = <%Boundary>\n<#if severity>    Const S = <%Severity>\n"
     "<#if retry>    Const R = <%Retry>\n" +
         kHeader + "    x.Handle <%Boundary>, <%Severity>, <%Retry>\n"},
    {"beside names and the procedure type", false,
     kHeader + "    ' <%ProcName> <%Boundary> <%ModuleName> <%Severity><%ProcType><%Retry>\n"},
    // Run together with the procedure's name, a boundary could be part of
    // it; the line that holds the boundary alone tells.
    {"run together with the name, told by another line", false,
     "<#if boundary>    Const B = <%Boundary>\n" + kHeader +
         "    ' <%ProcName><%Boundary> <%Severity> <%Retry>\n"},
    {"the same placeholder twice", false,
     kHeader + "    ' <%Retry> <%Severity><%Retry> <%Severity><%Boundary>\n"},
    {"module: side by side", true,
     "Private Const msSettings = \"<%Boundary><%Severity><%Retry>\"\n"},
    {"module: separated by blanks, conditional", true,
     "Private Const msModule = \"<%ModuleName>\"\n<#if boundary>' <%Boundary> <%Severity>\n"
     "' <%Severity> <%Retry> <%ProcName>\n"},
};

const harness::Proc kProcedures[] = {
    {Lines({"Sub Test()", "    x = 1", "End Sub"})},
    {Lines({"Function ItemcvnBoundaryVB() As Long", "    ItemcvnBoundaryVB = 1", "End Function"}),
     "ItemcvnBoundaryVB", "Function"},
    {Lines({"Property Get Name() As String", "End Property"}), "Name", "Property Get"},
    // Its parameter is not named S: the template declares that name.
    {Lines({"Property Let Name(ByVal sName As String)", "", "End Property"}), "Name",
     "Property Let"},
};

const harness::Proc kSections[] = {
    {Lines({"Option Explicit", "Private x As Long"}), "(declarations)"},
};

TEST(ReadBack, EveryValueReadsBackAsWrittenAndARefreshWritesTheSameCode) {
    harness::UseEmptyTemplateTables();
    MRules::glLineNumberAction = lnaLeave;
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        auto engine = harness::LoadText(FileWith(c.bModule ? "module" : "procedure", c.lines));
        ASSERT_EQ(engine->reports.back(), "No Errors - Template File Loaded\r\n")
            << engine->reports[engine->reports.size() - 2];

        for (const harness::Proc& proc : c.bModule ? std::span<const harness::Proc>(kSections)
                                                   : std::span<const harness::Proc>(kProcedures)) {
            for (std::int32_t b = 0; b <= 4; ++b) {
                for (std::int32_t s = 0; s <= 3; ++s) {
                    for (std::int32_t r = 0; r <= 3; ++r) {
                        SCOPED_TRACE(proc.sProcName + " with " + std::to_string(b) +
                                     std::to_string(s) + std::to_string(r));
                        harness::Write w;
                        w.sTemplate = "P";
                        w.bTrace = (b + s + r) % 2 == 0;
                        w.sBoundary = MRizovar::BoundaryName(b);
                        w.sSeverity = MRizovar::SeverityName(s);
                        w.sRetry = MRizovar::RetryName(r);
                        const auto applied = harness::Insert(*engine, proc, w);
                        ASSERT_FALSE(applied.bErrors);

                        harness::Proc written = proc;
                        written.code = applied.code;
                        const CProcSettings settings = harness::Read(*engine, written);
                        EXPECT_EQ(settings.sTemplate(), "P");
                        EXPECT_EQ(settings.eBoundary(), b);
                        EXPECT_EQ(settings.eSeverity(), s);
                        EXPECT_EQ(settings.eRetry(), r);

                        // A refresh: taken out and written again with what
                        // was read back.
                        harness::Proc removed = proc;
                        removed.code = harness::Remove(*engine, written, "P").code;
                        harness::Write again = w;
                        again.sBoundary = MRizovar::BoundaryName(settings.eBoundary());
                        again.sSeverity = MRizovar::SeverityName(settings.eSeverity());
                        again.sRetry = MRizovar::RetryName(settings.eRetry());
                        EXPECT_EQ(harness::Insert(*engine, removed, again).code, applied.code);
                    }
                }
            }
        }
    }
}

// The first case every procedure template is tried on at load.
const std::string kFirstCase =
    "written into a traced, locked Sub with cvnBoundaryVB, cvnSeverityFatal and cvnRetryProcedure";

TEST(ReadBack, TemplatesWhoseValuesCannotBeReadBackDoNotLoad) {
    struct Case {
        const char* name;
        std::string text;
        Reports want; // besides the progress lines
    } cases[] = {
        {"a value run together with the procedure's name",
         FileWith("procedure", kHeader + "    ' <%ProcName><%Boundary>\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", reads back <%Boundary> as either empty or cvnBoundaryVB"}},
        {"values run together with the module's name, before and after",
         FileWith("procedure", kHeader + "    ' <%Severity><%ModuleName><%Retry>\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", reads back <%Severity> as either empty or cvnSeverityFatal and <%Retry> as either "
          "empty or cvnRetryProcedure"}},
        {"a module template's value run together with the module's name",
         FileWith("module", "' <%ModuleName><%Retry>\n"),
         {"    Line 5 Template \"P\" written into a traced, locked declarations section with "
          "cvnBoundaryVB, cvnSeverityFatal and cvnRetryProcedure, reads back <%Retry> as either "
          "empty or cvnRetryProcedure"}},
        {"a value written only when traced",
         FileWith("procedure", kHeader + "<#if trace>    x.TraceExit <%Boundary>\n"),
         {"    Line 5 Template \"P\" written into a Sub with cvnBoundaryActiveX, "
          "cvnSeverityFatal and cvnRetryLine whose body begins and ends with an empty line, "
          "reads back <%Boundary> as empty: Line 11 holds <%Boundary> only under <#if trace>; "
          "write <%Boundary> on a line that is always written"}},
        {"a value written only when another one is given",
         FileWith("procedure", kHeader + "<#if severity>    x.Log <%Boundary>, <%Severity>\n"),
         {"    Line 5 Template \"P\" written into a traced Sub with an empty severity, "
          "cvnBoundaryNone and cvnRetryProcedure, reads back <%Boundary> as empty: Line 11 holds "
          "<%Boundary> only under <#if severity>; write <%Boundary> on a line that is always "
          "written"}},
        // The developer's code once the block is written: a refresh keeps it
        // as it stands, whatever the values.
        {"a value only in the fire-exit section",
         FileWith("procedure", kHeader + "    Log\n<#FireExitStart>\n    x.Log <%Retry>\n"
                                         "<#FireExitEnd>\n    Resume\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", reads back <%Retry> as empty: Line 13 holds <%Retry> only in the fire-exit section, "
          "which is the developer's code once written; write <%Retry> on a line outside it"}},
        // Placeholders the writer does not replace are no values.
        {"placeholders in another case",
         FileWith("procedure", kHeader + "    ' <%boundary>\n"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = harness::LoadText(c.text);
        Reports reports;
        for (const auto& r : engine->reports)
            if (r.rfind("Processing Template", 0) != 0) reports.push_back(r);
        Reports want = c.want;
        want.push_back(c.want.empty() ? "No Errors - Template File Loaded\r\n"
                                      : std::to_string(c.want.size()) + " Errors Found");
        EXPECT_EQ(reports, want);
    }
}

} // namespace
