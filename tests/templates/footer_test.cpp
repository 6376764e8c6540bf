// Templates whose footer begins with a line that the procedure's own code
// may hold too - most often "Exit <%ProcType>" - are taken out again past
// the procedure's own Exit lines; a template whose footer could take one of
// those lines for its own does not load.

#include "TemplateHarness.h"
#include "templates/MRules.h"

#include <gtest/gtest.h>

namespace {

using harness::Lines;
using Reports = std::vector<std::string>;

// The signature template, on lines 1 to 4 of a file.
const std::string kSig = "<#Template name=Sig type=signature>\n<#Start>\n' <%Signature>\n<#End>\n";

// A file of the signature template and a procedure template P with these
// lines after its #BodyEnd directive, which begin on line 10.
std::string FileWith(const std::string& lines, const std::string& bodyEnd = "<#BodyEnd>") {
    return kSig + "<#Template name=P type=procedure>\n<#Start>\n    On Error GoTo ErrHandler\n" +
           "<#BodyStart>\n" + bodyEnd + "\n" + lines + "<#End>\n";
}

// Everything reported after the progress lines.
Reports Errors(const harness::Engine& engine) {
    Reports errors;
    for (const std::string& r : engine.reports) {
        if (r.rfind("Processing Template", 0) != 0) errors.push_back(r);
    }
    return errors;
}

struct FooterCase {
    const char* name;
    std::string file;
};

const FooterCase kFooters[] = {
    {"Exit, a label and the handler",
     FileWith("    Exit <%ProcType>\nErrHandler:\n"
              "    goErrorHandler.HandleError Err, \"<%ProcName>\", <%Boundary>, <%Severity>, "
              "<%Retry>\n<#if trace>    goErrorHandler.TraceExit \"<%ProcName>\"\n")},
    {"a handler that ends with an Exit too",
     FileWith("    Exit <%ProcType>\nErrHandler:\n<#if boundary>    MsgBox \"<%Boundary>\"\n"
              "    MsgBox Err.Description\n<#if trace>    x.TraceExit \"<%ProcName>\"\n"
              "    Exit <%ProcType>\n")},
    {"a fire-exit section",
     FileWith("    Exit <%ProcType>\nErrHandler:\n    ' clean up\n<#FireExitStart>\n"
              "<#FireExitEnd>\n    Exit <%ProcType>\n"
              "<#if trace>    x.TraceExit \"<%ProcName>\"\n")},
    {"a like pattern on #BodyEnd",
     FileWith("\n    Exit <%ProcType>\nErrHandler:\n<#if retry>    R = <%Retry>\n"
              "<#if trace>    x.TraceExit \"<%ProcName>\"\n    Resume Next\n",
              "<#BodyEnd like='exit *'>")},
};

// Bodies with Exits of their own wherever they may stand.
const harness::Proc kProcedures[] = {
    {Lines({"Sub Test()", "    x = 1", "    If x = 2 Then", "        Exit Sub", "    End If",
            "    x = 3", "End Sub"})},
    {Lines({"Sub Test()", "    If x = 2 Then Exit Sub", "    x = 3", "    Exit Sub", "End Sub"})},
    {Lines({"Function Test() As Long", "", "    Test = 1", "\t", "    Exit Function", "",
            "End Function"}),
     "Test", "Function"},
    {Lines({"Property Get Test() As Long", "    Select Case x", "    Case 1",
            "        Exit Property", "    Case 2", "        Test = 2", "        Exit Property",
            "    End Select", "    Exit Property", "End Property"}),
     "Test", "Property Get"},
    {Lines({"Sub Test()", "    Exit Sub", "End Sub"})},
    {Lines({"Sub Test()", "    x = 1", "    Exit Sub ' done", "End Sub"})},
    // Fire-exit code kept by an earlier removal, after the body's last Exit,
    // and fire-exit code with an Exit of its own.
    {Lines({"Sub Test()", "    x = 1", "    Exit Sub", "'FireExit:     Close #1", "End Sub"})},
    {Lines({"Sub Test()", "    x = 1", "'FireExit:     If x Then", "'FireExit:         Exit Sub",
            "'FireExit:     End If", "End Sub"})},
};

struct Values {
    const char *sBoundary, *sSeverity, *sRetry;
    bool bTrace;
};
const Values kValues[] = {
    {"cvnBoundaryVB", "cvnSeverityFatal", "cvnRetryProcedure", true},
    {"", "", "", false},
    {"cvnBoundaryNone", "cvnSeverityNormal", "cvnRetryLine", false},
    {"", "cvnSeverityNormal", "cvnRetryLine", true},
};

// Write, refresh three times and remove: the code comes back byte for byte,
// and a refresh writes what one write does.
TEST(FooterSearch, BlocksComeOutPastTheProceduresOwnExits) {
    harness::UseEmptyTemplateTables();
    MRules::glLineNumberAction = lnaLeave;
    for (const FooterCase& c : kFooters) {
        SCOPED_TRACE(c.name);
        auto engine = harness::LoadText(c.file);
        ASSERT_EQ(Errors(*engine), Reports{"No Errors - Template File Loaded\r\n"});
        for (const harness::Proc& proc : kProcedures) {
            for (const Values& v : kValues) {
                SCOPED_TRACE(proc.code + "\nwith boundary [" + v.sBoundary + "], trace " +
                             (v.bTrace ? "on" : "off"));
                const harness::Write w{"P", false, v.sBoundary, v.sSeverity, v.sRetry, v.bTrace};
                harness::ExpectRoundTrip(*engine, proc, w);
            }
        }
    }
}

// A footer that does not match is reported where it differs: from the line
// from which it leaves the fewest lines unaccounted for, not from the
// procedure's own Exit; the procedure fails.
TEST(FooterSearch, AFooterThatDoesNotMatchIsReportedWhereItDiffers) {
    struct Case {
        const char* name;
        std::string file, code;
        Reports want;
    } cases[] = {
        {"a line added to the handler",
         FileWith("    Exit <%ProcType>\nErrHandler:\n    Resume\n"),
         Lines({"Sub Test()", "' P", "    On Error GoTo ErrHandler", "    Exit Sub", "    x = 1",
                "    Exit Sub", "ErrHandler:", "    Beep", "    Resume", "End Sub"}),
         {"    Code does not match Template; Line=8 [    Beep]"}},
        {"a line added after the fire-exit section",
         FileWith("    Exit <%ProcType>\nErrHandler:\n    ' clean up\n<#FireExitStart>\n"
                  "<#FireExitEnd>\n    Resume\n"),
         Lines({"Sub Test()", "' P", "    On Error GoTo ErrHandler", "    Exit Sub", "    x = 1",
                "    Exit Sub", "ErrHandler:", "    ' clean up", "    Close #1", "    Resume",
                "    Beep", "End Sub"}),
         {"    Code does not match Template; Line=11 [    Beep]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = harness::LoadText(c.file);
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
        const auto out = harness::Remove(*engine, harness::Proc{c.code}, "P");
        EXPECT_TRUE(out.bErrors);
        EXPECT_EQ(out.reports, c.want);
    }
}

// A footer line that only placeholders make would match any line: the
// template is refused at that line, wherever in the footer it stands and
// whether or not it is conditional. Lines that would take one of the
// procedure's own Exits are refused by the load's last check.
TEST(FooterSearch, FootersThatCouldTakeTheProceduresOwnLinesDoNotLoad) {
    const std::string wildcard = "Script Line after #BodyEnd Directive holds only Placeholders "
                                 "and would match any Line of Code";
    const std::string handler = "    Exit <%ProcType>\nErrHandler:\n";
    struct Case {
        const char* name;
        std::string file;
        Reports want;
    } cases[] = {
        {"a placeholder alone",
         FileWith(handler + "<%Boundary>\n"),
         {"    Line 12 " + wildcard, "1 Errors Found"}},
        {"placeholders side by side",
         FileWith(handler + "    <%Severity>  <%Retry>\n"),
         {"    Line 12 " + wildcard, "1 Errors Found"}},
        {"a conditional one",
         FileWith(handler + "    Resume\n<#if retry><%Retry>\n"),
         {"    Line 13 " + wildcard, "1 Errors Found"}},
        {"one that is never empty",
         FileWith(handler + "<%ProcName>\n"),
         {"    Line 12 " + wildcard, "1 Errors Found"}},
        {"after the fire-exit section",
         FileWith(handler + "<#FireExitStart>\n<%Boundary>\n<#FireExitEnd>\n    Resume\n"
                            "    <%Boundary>\n"),
         {"    Line 16 " + wildcard, "1 Errors Found"}},
        // Not taken for a wildcard: the fire-exit section's lines are the
        // developer's. Refused all the same, since a value written there
        // alone cannot be read back once the developer owns the section.
        {"only in the fire-exit section, where lines are the developer's",
         FileWith(handler + "    ' clean up\n<#FireExitStart>\n<%Boundary>\n<#FireExitEnd>\n"
                            "    Resume\n"),
         {"    Line 5 Template \"P\" written into a traced, locked Sub with cvnBoundaryVB, "
          "cvnSeverityFatal and cvnRetryProcedure, reads back <%Boundary> as empty: Line 14 holds "
          "<%Boundary> only in the fire-exit section, which is the developer's code once "
          "written; write <%Boundary> on a line outside it",
          "1 Errors Found"}},
        {"an Exit of its own that is not always written",
         FileWith(handler + "    Resume\n<#if trace>    Exit <%ProcType>\n"),
         {"    Line 5 Template \"P\" written into a Sub with cvnBoundaryActiveX, "
          "cvnSeverityFatal and cvnRetryLine whose body begins and ends with an empty line, its "
          "removal loses [    Exit Sub] and an empty line",
          "1 Errors Found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = harness::LoadText(c.file);
        EXPECT_EQ(Errors(*engine), c.want);
    }
}

} // namespace
