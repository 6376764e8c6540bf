// Loading and validating template files: every message with its line
// number, the closing line, the model the loader builds, and the lookups.

#include "TemplateHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using harness::LoadText;
using Reports = std::vector<std::string>;

// A procedure template that loads cleanly, for files that need one.
const std::string kGood = "<#Template name=Std type=procedure>\n"
                          "<#Start>\n"
                          "    On Error GoTo ErrorHandler\n"
                          "<#BodyStart>\n"
                          "<#BodyEnd>\n"
                          "ErrorHandler:\n"
                          "<#End>\n";
// The signature template, on lines 1 to 4 of a file.
const std::string kSig = "<#Template name=Sig type=signature>\n<#Start>\n' <%Signature>\n<#End>\n";
// A file that loads cleanly: the signature template, then kGood.
const std::string kGoodFile = kSig + kGood;

// The first case every procedure template is tried on, as load errors name it.
const std::string kFirstCase =
    "written into a traced, locked Sub with cvnBoundaryVB, cvnSeverityFatal and cvnRetryProcedure";

// A file and the errors it reports, besides the progress lines.
struct LoadCase {
    const char* name;
    std::string text;
    Reports want;
};

// Everything reported after the "Processing Template File" line.
Reports After(const Reports& reports) {
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().rfind("Processing Template File \"", 0), 0u);
    return Reports(reports.begin() + 1, reports.end());
}

// Loading `text` reports exactly the errors `want` and the closing line,
// besides the progress lines, and counts them.
void ExpectOnlyErrors(const std::string& text, const Reports& want) {
    auto engine = LoadText(text);
    Reports reports;
    for (const auto& r : After(engine->reports))
        if (r.rfind("Processing Template \"", 0) != 0) reports.push_back(r);
    Reports wantAll = want;
    wantAll.push_back(want.empty() ? "No Errors - Template File Loaded\r\n"
                                   : std::to_string(want.size()) + " Errors Found");
    EXPECT_EQ(reports, wantAll);
    EXPECT_EQ(engine->oTemplate.LoadErrors(), static_cast<int>(want.size()));
}

TEST(TemplateLoad, MalformedFilesReportEveryErrorWithItsLine) {
    struct Case {
        const char* name;
        std::string text;
        Reports want;
    } cases[] = {
        {"empty first line",
         "\n" + kGoodFile,
         {"    Line 1 Script line found without preceding #Template directive",
          "Processing Template \"Sig\"", "Processing Template \"Std\"", "1 Errors Found"}},
        {"comment needs its blank",
         "<##comment>\n<##comment\n" + kGoodFile,
         {"    Line 1 Unknown Directive <##comment",
          "    Line 1 Directive found without preceding #Template directive",
          "    Line 2 Close Chevron missing from Directive <##comment",
          "    Line 2 Directive found without preceding #Template directive",
          "Processing Template \"Sig\"", "Processing Template \"Std\"", "4 Errors Found"}},
        {"blank name",
         "<#Template name=My Tpl type=procedure>\n<#Start>\n<#BodyStart>\n"
         "<#BodyEnd>\n<#End>\n",
         {"Processing Template \"My\"", "    Line 1 Type Parameter Missing from Template Directive",
          "1 Errors Found"}},
        {"quoted name with a blank",
         "<#Template name='My Tpl' type=module>\n<#Start>\n<#End>\n",
         {"Processing Template \"My Tpl\"", "    Line 1 Name Parameter contains Invalid Characters",
          "1 Errors Found"}},
        {"unclosed quote ends the parameters",
         "<#Template name='x'y type=procedure>\n",
         {"Processing Template \"\"", "    Line 1 Name Parameter Missing from Template Directive",
          "    Line 1 Type Parameter Missing from Template Directive", "2 Errors Found"}},
        {"invalid type",
         "<#Template name=A type=form>\n<#Start>\n<#End>\n",
         {"Processing Template \"A\"", "    Line 1 Type Parameter Invalid", "1 Errors Found"}},
        {"unknown and duplicate directives",
         "<#Template name=A type=module>\n<#Start>\n<#Begin>\n<#start like=x>\n<#End>\n",
         {"Processing Template \"A\"", "    Line 3 Unknown Directive <#begin",
          "    Line 4 Duplicate Directive", "2 Errors Found"}},
        {"signature template with body directives",
         "<#Template name=Sig type=signature>\n<#Start>\n' <%Signature>\n<#BodyStart>\n<#BodyEnd>\n"
         "<#FireExitStart>\n<#FireExitEnd>\n<#End>\n",
         {"Processing Template \"Sig\"",
          "    Line 1 #BodyStart Directive found in Signature type Template",
          "    Line 1 #BodyEnd Directive found in Signature type Template",
          "    Line 1 #FireExitStart Directive found in Signature type Template",
          "    Line 1 #FireExitEnd Directive found in Signature type Template", "4 Errors Found"}},
        {"module template without start",
         "<#Template name=M type=module>\nx\n<#BodyEnd>\n<#End>\n",
         {"Processing Template \"M\"", "    Line 1 #Start Directive not found in Template",
          "    Line 1 #BodyEnd Directive found in Module type Template", "2 Errors Found"}},
        {"procedure template without body or end, validated by the next one",
         "<#Template name=P type=procedure>\n<#Start>\n\n" + kGoodFile,
         {"Processing Template \"P\"", "    Line 1 #End Directive not found in Template",
          "    Line 1 #BodyStart Directive not found in Template",
          "    Line 1 #BodyEnd Directive not found in Template", "Processing Template \"Sig\"",
          "Processing Template \"Std\"", "3 Errors Found"}},
        {"body and fire directives out of order",
         "<#Template name=P type=procedure>\n<#Start>\n<#BodyEnd>\n<#FireExitEnd>\n"
         "<#FireExitStart>\n<#BodyStart>\n<#End>\n",
         {"Processing Template \"P\"",
          "    Line 1 #BodyEnd Directive found before #BodyStart Directive",
          "    Line 1 #FireExitEnd Directive found before #FireExitStart Directive",
          "2 Errors Found"}},
        {"fire start without end",
         "<#Template name=P type=procedure>\n<#Start>\n<#BodyStart>\n<#BodyEnd>\n"
         "<#FireExitStart>\n<#End>\n",
         {"Processing Template \"P\"",
          "    Line 1 #FireExitStart Directive found without corresponding #FireExitEnd",
          "1 Errors Found"}},
        {"directive before any template",
         "<#Start>\n" + kGoodFile,
         {"    Line 1 Directive found without preceding #Template directive",
          "Processing Template \"Sig\"", "Processing Template \"Std\"", "1 Errors Found"}},
        {"no template at all",
         "<## only a comment\n",
         {"    Line 1 No #Template directive found in Template File", "1 Errors Found"}},
        {"empty file",
         "",
         {"    Line 1 No #Template directive found in Template File", "1 Errors Found"}},
        // Saved as UTF-8 with a mark: told once, and the rest is read.
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF" + kGoodFile,
         {"    Line 1 Template File begins with a UTF-8 byte-order mark: save it as ANSI "
          "(Windows-1252) text",
          "Processing Template \"Sig\"", "Processing Template \"Std\"", "1 Errors Found"}},
        {"UTF-8 byte-order mark alone",
         "\xEF\xBB\xBF",
         {"    Line 1 Template File begins with a UTF-8 byte-order mark: save it as ANSI "
          "(Windows-1252) text",
          "    Line 1 No #Template directive found in Template File", "2 Errors Found"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = LoadText(c.text);
        EXPECT_EQ(After(engine->reports), c.want);
        const auto errors = std::count_if(c.want.begin(), c.want.end(), [](const std::string& s) {
            return s.rfind("    Line ", 0) == 0;
        });
        EXPECT_EQ(engine->oTemplate.LoadErrors(), errors);
    }
    // "Fire start found before body end" needs both body directives in place.
    auto engine = LoadText("<#Template name=P type=procedure>\n<#Start>\n<#BodyStart>\n"
                           "<#FireExitStart>\n<#FireExitEnd>\n<#BodyEnd>\n<#End>\n");
    EXPECT_EQ(After(engine->reports),
              (Reports{"Processing Template \"P\"",
                       "    Line 1 #FireExitStart Directive found before #BodyEnd Directive",
                       "    Line 1 #FireExitEnd Directive found before #BodyEnd Directive",
                       "2 Errors Found"}));
}

// Templates that would write blocks the remover cannot find again, or a
// name that a writer and a remover could take for two templates, do not
// load: the user would otherwise get code that can never be refreshed.
TEST(TemplateLoad, BlocksThatCouldNotBeFoundAgainAreLoadErrors) {
    const auto procedure = [](const std::string& header, const std::string& bodyStart,
                              const std::string& bodyEnd, const std::string& footer) {
        return "<#Template name=P type=procedure>\n<#Start>\n" + header + bodyStart + "\n" +
               bodyEnd + "\n" + footer + "<#End>\n";
    };
    const std::string header = "    On Error GoTo H\n", footer = "H:\n";
    // The third template of each file starts on line 12, after kGoodFile.
    const std::string noStart =
        "    Line 12 No like Pattern and no unconditional Script Line before #BodyStart Directive";
    const std::string noEnd =
        "    Line 12 No like Pattern and no unconditional Script Line after #BodyEnd Directive";
    const LoadCase cases[] = {
        {"nothing before the body",
         kGoodFile + procedure("", "<#BodyStart>", "<#BodyEnd>", footer),
         {noStart}},
        {"nothing after the body",
         kGoodFile + procedure(header, "<#BodyStart>", "<#BodyEnd>", ""),
         {noEnd}},
        {"only blank lines around the body",
         kGoodFile + procedure("\n", "<#BodyStart>", "<#BodyEnd>", "  \n"),
         {noStart, noEnd}},
        {"only conditional lines around the body",
         kGoodFile + procedure("<#if trace>    Trace\n", "<#BodyStart>", "<#BodyEnd>",
                               "<#if retry>    R = <%Retry>\n"),
         {noStart, noEnd}},
        // Only a condition stands in the way: told at the directive, with
        // what to do. A like pattern that found the unconditional line
        // would leave the conditional one on the body's side when written,
        // so it is offered only where that line is never written.
        {"the footer's first line is conditional",
         kGoodFile +
             procedure(header, "<#BodyStart>", "<#BodyEnd>", "<#if trace>    Trace\n" + footer),
         {"    Line 16 First non-empty Script Line after #BodyEnd Directive is conditional: put "
          "an unconditional Script Line first"}},
        {"the header's last line is conditional",
         kGoodFile +
             procedure(header + "\n<#if trace>    Trace\n\n", "<#BodyStart>", "<#BodyEnd>", footer),
         {"    Line 18 Last non-empty Script Line before #BodyStart Directive is conditional: put "
          "an unconditional Script Line last"}},
        {"the line after the fire-exit section is conditional",
         kGoodFile + procedure(header, "<#BodyStart>", "<#BodyEnd>",
                               footer + "<#FireExitStart>\n    Close\n<#FireExitEnd>\n\n"
                                        "<#if retry>    R = 1\n    Resume\n"),
         {"    Line 20 First non-empty Script Line after #FireExitEnd Directive is conditional: "
          "put an unconditional Script Line first"}},
        {"the header's last line is never written",
         kGoodFile +
             procedure(header + "<#if debug>    Trace\n", "<#BodyStart>", "<#BodyEnd>", footer),
         {"    Line 16 Last non-empty Script Line before #BodyStart Directive is conditional: put "
          "an unconditional Script Line last or give the Directive a like Pattern"}},
        // The remedies offered, made: each loads; the one not offered does not.
        {"an unconditional line last",
         kGoodFile +
             procedure("<#if trace>    Trace\n" + header, "<#BodyStart>", "<#BodyEnd>", footer),
         {}},
        {"a like pattern past a line that is never written",
         kGoodFile + procedure(header + "<#if debug>    Trace\n",
                               "<#BodyStart like='on error goto h'>", "<#BodyEnd>", footer),
         {}},
        {"a like pattern past a line that may be written",
         kGoodFile + procedure(header + "<#if trace>    Trace\n",
                               "<#BodyStart like='on error goto h'>", "<#BodyEnd>", footer),
         {"    Line 12 Template \"P\" written into a traced, locked Sub with cvnBoundaryVB, "
          "cvnSeverityFatal and cvnRetryProcedure, its removal leaves [    Trace] behind"}},
        {"like patterns stand in for the lines",
         kGoodFile +
             procedure(header, "<#BodyStart like='on error *'>", "<#BodyEnd like='h:'>", footer),
         {}},
        {"a like pattern that finds no written line",
         kGoodFile +
             procedure("", "<#BodyStart like='on error *'>", "<#BodyEnd like='exit *'>", ""),
         {"    Line 12 Template \"P\" " + kFirstCase + ", cannot be removed: BodyStart Not Found"}},
        {"an unclosed list",
         kGoodFile + procedure(header, "<#BodyStart like='['>", "<#BodyEnd>", footer),
         {"    Line 15 like Pattern can never match ["}},
        {"upper case never matches the lower-cased code",
         kGoodFile + procedure(header, "<#BodyStart>", "<#BodyEnd like='Exit *'>", footer),
         {"    Line 16 like Pattern can never match Exit *"}},
        {"upper case inside a list is fine",
         kGoodFile + procedure(header, "<#BodyStart like='[A-Za-z]*'>", "<#BodyEnd>", footer),
         {}},
        {"one name twice",
         kGoodFile + "<#Template name=STD type=module>\n<#Start>\nX\n<#End>\n",
         {"    Line 12 Duplicate Template Name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOnlyErrors(c.text, c.want);
    }
}

// Every template is written into a Sub, a Function and a Property Get
// (and a declarations section for a module template), read back and removed
// again as an apply would: one that does not give the code back unchanged
// is a load error at its #Template line, and the writer's and remover's own
// messages stay out of the report.
TEST(TemplateLoad, TemplatesThatCannotBeTakenOutAgainAreLoadErrors) {
    // A procedure template P on line 5, after the signature template.
    const auto procedure = [&](const std::string& lines) {
        return kSig + "<#Template name=P type=procedure>\n<#Start>\n" + lines + "<#End>\n";
    };
    const std::string header = "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n";
    const LoadCase cases[] = {
        {"an End Sub in the footer",
         procedure(header + "End Sub\n"),
         {"    Line 5 Template \"P\" " + kFirstCase + ", its removal leaves [End Sub] behind"}},
        {"an End Function only a Function meets",
         procedure(header + "    End Function\n"),
         {"    Line 5 Template \"P\" written into a traced Function with cvnBoundaryNone, "
          "cvnSeverityCosmetic and cvnRetryLine, its removal leaves [    End Function] behind"}},
        // The footer begins after the header: its first line is found there.
        {"the same line before and after the body",
         procedure("    x.Log\n<#BodyStart>\n<#BodyEnd>\n    x.Log\n"),
         {}},
        {"a line holding only a placeholder",
         procedure("    On Error GoTo H\n<%ProcName>\n<#BodyStart>\n<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", cannot be removed: Code holds a copy of the Template's header, which a removal would "
          "leave behind [    On Error GoTo H]"}},
        {"like='*' on both body markers",
         procedure("    On Error GoTo H\n<#BodyStart like='*'>\n<#BodyEnd like='*'>\nH:\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", cannot be removed: Code holds a copy of the Template's header, which a removal would "
          "leave behind [    On Error GoTo H]"}},
        {"a like pattern that finds only a conditional line",
         procedure(
             "<#if trace>    On Error GoTo H\n<#BodyStart like='on error *'>\n<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" written into a Sub with cvnBoundaryActiveX, cvnSeverityFatal "
          "and cvnRetryLine whose body begins and ends with an empty line, cannot be removed: "
          "BodyStart Not Found"}},
        {"an End in the fire-exit section",
         procedure(header + "<#FireExitStart>\n    End <%ProcType>\n<#FireExitEnd>\n    Resume\n"),
         {"    Line 5 Template \"P\" " + kFirstCase + ", cannot be removed: FireEnd Not Found"}},
        {"a fire-exit section with lines of its own comes back",
         procedure(header + "    ' clean up\n<#FireExitStart>\n    Close #<%ProcName>\n\n"
                            "<#FireExitEnd>\n    Resume\n"),
         {}},
        // A module's block is found as a whole, where it is written: a line
        // of it that would match any line never takes one of the developer's.
        {"a module template line holding only a placeholder",
         kSig + "<#Template name=M type=module>\n<#Start>\n<%ModuleName>\n<#End>\n",
         {}},
        // Each case named in words, without the probe's line numbers, and
        // what a removal did: lines lost or left behind, not "changed".
        {"an empty line that no line of its condition tells",
         procedure("    On Error GoTo H\n<#if trace>\n<#BodyStart>\n<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", reads back as not traced: Line 8 is an empty line of condition trace, which cannot "
          "tell whether a procedure is traced; give <#if trace> a line that is not empty, outside "
          "the fire-exit section, to mark a traced procedure"}},
        {"a module template's empty line that no line of its condition tells",
         kSig + "<#Template name=M type=module>\n<#Start>\nConst M = 1\n<#if trace>\n<#End>\n",
         {"    Line 5 Template \"M\" written into a declarations section with cvnBoundaryActiveX, "
          "cvnSeverityCosmetic and cvnRetryNone and an empty line after its Option line, its "
          "removal loses an empty line: Line 8 is an empty line of condition trace, and no line "
          "of that condition tells whether it was written; make it unconditional or give the "
          "condition a line that is not empty"}},
        {"an empty line of a condition that another line tells",
         procedure("<#if trace>    T.Enter\n    On Error GoTo H\n<#if trace>\n<#BodyStart>\n"
                   "<#BodyEnd>\nH:\n"),
         {}},
        {"a line the header does not hold",
         procedure("    On Error GoTo H\n<#BodyStart like='x = 1'>\n<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", cannot be removed: Code does not match Template [    x = 1]"}},
        {"header lines after the line that finds the body",
         procedure("    On Error GoTo H\n\n<#if severity>    S = <%Severity>\n\n"
                   "<#BodyStart like='on error *'>\n<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" " + kFirstCase +
          ", its removal leaves [    S = cvnSeverityFatal] and an empty line behind"}},
        {"a like pattern that only a value written makes match",
         procedure("    Const B = <%Boundary>\n<#BodyStart like='const b = cvn*'>\n<#BodyEnd>\n"
                   "H:\n"),
         {"    Line 5 Template \"P\" written into a traced Function with an empty boundary, "
          "cvnSeverityNormal and cvnRetryLine whose body begins and ends with an empty line, "
          "cannot be removed: BodyStart Not Found"}},
        // The remedy for a header that ends with a comment: that line first.
        {"a comment value line after On Error GoTo",
         procedure("    On Error GoTo H\n    ' <%Boundary> <%Severity> <%Retry>\n<#BodyStart>\n"
                   "<#BodyEnd>\nH:\n"),
         {"    Line 5 Template \"P\" ends its header with a comment, Line 8, which finds the "
          "body's start at any comment line that looks like it, the signature line among them, "
          "so a block it writes is not taken out as written; write it before Line 7 [On Error "
          "GoTo H]"}},
        {"a comment value line before On Error GoTo",
         procedure("    ' <%Boundary> <%Severity> <%Retry>\n    On Error GoTo H\n<#BodyStart>\n"
                   "<#BodyEnd>\nH:\n"),
         {}},
        {"a template named like the lock",
         kSig + "<#Template name=Locked type=procedure>\n<#Start>\n" + header + "<#End>\n",
         {"    Line 5 Template \"Locked\" " + kFirstCase + ", reads back as \"(bespoke)\""}},
        {"a signature line without its placeholder",
         "<#Template name=Sig type=signature>\n<#Start>\n' Signed\n<#End>\n"
         "<#Template name=P type=procedure>\n<#Start>\n" +
             header + "<#End>\n",
         {"    Line 1 Template \"Sig\" written into a Sub locked without a template, reads back "
          "as not locked",
          "    Line 5 Template \"P\" " + kFirstCase + ", reads back as \"(bespoke)\""}},
        {"a procedure template first",
         "<#Template name=P type=procedure>\n<#Start>\n" + header + "<#End>\n" + kSig,
         {"    Line 1 Template \"P\" " + kFirstCase +
          ", cannot be removed: Code holds a copy of the Template's header, which a removal would "
          "leave behind [    On Error GoTo H]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOnlyErrors(c.text, c.want);
    }
}

// The trace-exit statement goes before every Exit of a traced procedure,
// on the Exit's line with a colon after it: its lines are joined there as
// the language reads them, and where that cannot give a sound statement
// the load names the template and the line.
TEST(TemplateLoad, TraceExitStatementsThatCannotGoBeforeAnExit) {
    const auto procedure = [&](const std::string& footer) {
        return kSig +
               "<#Template name=P type=procedure>\n<#Start>\n<#if trace>    x.Enter\n"
               "    On Error GoTo H\n<#BodyStart>\n<#BodyEnd>\nH:\n" +
               footer + "<#End>\n";
    };
    const std::string sPuts = "    Line 12 Template \"P\" puts this trace-exit statement before "
                              "every Exit, ";
    const LoadCase cases[] = {
        {"a trace-exit line that goes on in the next lines",
         procedure("<#if trace>    x.TraceExit _\n<#if trace>        msModule, _\n"
                   "<#if trace>        \"<%ProcName>\"\n"),
         {}},
        {"one that a line before it goes on in",
         procedure("<#if trace>    x _\n<#if trace>    .TraceExit \"<%ProcName>\"\n"),
         {}},
        {"one that goes on past the template's last line",
         procedure("<#if trace>    x.TraceExit _\n"),
         {sPuts + "but it goes on past its last line into the code that would follow it"}},
        {"one that goes on into a directive",
         kSig + "<#Template name=P type=procedure>\n<#Start>\n<#if trace>    x.Enter\n"
                "    On Error GoTo H\n    x.TraceExit \"<%ProcName>\", _\n"
                "<#BodyStart>\n<#BodyEnd>\nH:\n<#End>\n",
         {"    Line 9 Template \"P\" puts this trace-exit statement before every Exit, but it "
          "goes on past its last line into the code that would follow it"}},
        {"one that ends in a comment",
         procedure("<#if trace>    x.TraceExit \"<%ProcName>\" ' leaving\n"),
         {sPuts + "joined to it with a colon, so it cannot hold a comment"}},
        {"one a comment goes on in",
         procedure("    ' leaving _\n<#if trace>    x.TraceExit \"<%ProcName>\"\n"),
         {"    Line 13 Template \"P\" puts this trace-exit statement before every Exit, "
          "joined to it with a colon, so it cannot hold a comment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOnlyErrors(c.text, c.want);
    }
}

TEST(TemplateLoad, CleanFilesLoadInAnyLineEndAndCase) {
    const std::string text =
        "<## comment lines may stand anywhere\n"
        "<#TEMPLATE NAME=Sig TYPE=Signature>\n<#START>\n' <%Signature>\n<#END>\n"
        "\n"
        "ignored between templates\n"
        "\t<## a tab makes this a script line of no template: ignored too\n" +
        kGood;
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& file : {text, crlf}) {
        auto engine = LoadText(file);
        EXPECT_EQ(After(engine->reports),
                  (Reports{"Processing Template \"Sig\"", "Processing Template \"Std\"",
                           "No Errors - Template File Loaded\r\n"}));
        EXPECT_EQ(engine->oTemplate.LoadErrors(), 0);
    }
}

TEST(TemplateLoad, TheShippedTemplateFileLoadsCleanly) {
    harness::Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    EXPECT_EQ(engine.oTemplate.LoadErrors(), 0);
    EXPECT_EQ(engine.reports.back(), "No Errors - Template File Loaded\r\n");
    std::vector<vb::String> mods, procs;
    engine.oTemplate.GetModuleTemplates(mods);
    engine.oTemplate.GetProcTemplates(procs);
    EXPECT_EQ(mods, (std::vector<vb::String>{"", "", "Module", "", ""}));
    EXPECT_EQ(procs, (std::vector<vb::String>{"", "", "", "Standard", "StandardCleanUp"}));
}

// What a procedure's block may leave its module to declare: every name a
// module template declares under any condition, once; not a name a
// placeholder is part of, nor a procedure template's.
TEST(TemplateLoad, TheNamesModuleTemplatesDeclare) {
    const std::string shipped = harness::ReadBytes(harness::SourceDir() / "templates/Template.dat");
    auto engine = LoadText(shipped + "\r\n<#Template name=More type=module>\r\n<#Start>\r\n"
                                     "Private Const MSMODULE As String = \"<%ModuleName>\"\r\n"
                                     "Private Const ms<%ModuleName>Title As String = \"t\"\r\n"
                                     "<#if trace>Private mbTraced As Boolean\r\n"
                                     "Private Enum EKind\r\n    ekA = 1\r\nEnd Enum\r\n<#End>\r\n");
    ASSERT_EQ(engine->oTemplate.LoadErrors(), 0) << testing::PrintToString(engine->reports);
    EXPECT_EQ(engine->oTemplate.ModuleTemplateNames(),
              (std::vector<vb::String>{"msModule", "meBoundary", "meSeverity", "meRetry",
                                       "mbTraced", "EKind", "ekA"}));

    // Under which condition a module template declares a name, which a
    // pass names as the value to set; none where it does not declare it.
    const struct {
        const char *sTemplate, *sName;
        std::optional<vb::String> condition;
    } declares[] = {
        {"Module", "msModule", ""},
        {"Module", "MEBOUNDARY", "boundary"},
        {"Module", "meRetry", "retry"},
        {"More", "mbTraced", "trace"},
        {"More", "ekA", ""},
        {"More", "meBoundary", std::nullopt},
        {"Standard", "msModule", std::nullopt},
        {"Nosuch", "msModule", std::nullopt},
    };
    for (const auto& c : declares)
        EXPECT_EQ(engine->oTemplate.ModuleNameCondition(c.sTemplate, c.sName), c.condition)
            << c.sTemplate << " " << c.sName;
    // Whether a template's lines use a name as code does, under any condition.
    EXPECT_TRUE(engine->oTemplate.UsesAnyName("Standard", {"mbTraced", "MSMODULE"}));
    EXPECT_TRUE(engine->oTemplate.UsesAnyName("StandardCleanUp", {"meRetry"}));
    EXPECT_FALSE(engine->oTemplate.UsesAnyName("Standard", {"mbTraced", "Module"}));
    EXPECT_FALSE(engine->oTemplate.UsesAnyName("Nosuch", {"msModule"}));
}

TEST(TemplateLoad, MissingFileRaisesTheFileError) {
    harness::Engine engine;
    EXPECT_THROW(engine.oTemplate.LoadTemplateFile("/nonexistent/Template.dat"), vb::Error);
    EXPECT_EQ(engine.reports, (Reports{"Processing Template File \"/nonexistent/Template.dat\""}));
}

// The model as PrintTemplateFile dumps it.
std::vector<std::string> Dump(CTemplate& oTemplate) {
    std::vector<std::string> lines;
    oTemplate.DumpLine.Connect([&](const vb::String& s) { lines.push_back(s); });
    oTemplate.PrintTemplateFile();
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TemplateLoad, PatternsAndConditionsOfTheModel) {
    auto engine = LoadText("<#Template name=P type=procedure inherit=TRUE>\n"
                           "<#Start>\n"
                           "<#if trace>    x.TraceEnter   \"<%ProcName>\"\n"
                           "<#if  trace>never\n"
                           "<#if trace no chevron\n"
                           "    If   Err# = 5 Then <%Retry> * ?\n"
                           "<#BodyStart>\n"
                           "<#BodyEnd like='exit *'>\n"
                           "<#FireExitStart>\n"
                           "<#FireExitEnd>\n"
                           "\n"
                           "    Resume <%Broken\n"
                           "<#End>\n");
    // The fire-exit section follows the body's end at once, so its default
    // pattern is the header's last line: the remover would find it before
    // the body. The model is built all the same.
    EXPECT_EQ(After(engine->reports),
              (Reports{"Processing Template \"P\"",
                       "    Line 1 No like Pattern and no unconditional Script Line before "
                       "#FireExitStart Directive",
                       "1 Errors Found"}));
    const auto dump = Dump(engine->oTemplate);
    const char* const want[] = {
        "   .bFire=True",
        // The conditional prefix is cut off; two blanks make another condition.
        "   .sIfCondition=[trace]",
        "   .sLine=[    x.TraceEnter   \"<%ProcName>\"]",
        "   .sIfCondition=[ trace]",
        "   .sLine=[<#if trace no chevron]",
        // Patterns: lower case, blanks collapsed, placeholders as "*" that
        // take in the blank before them (a value written empty leaves it to
        // collapse), other pattern characters standing for themselves.
        "   .sLike=[x.traceenter \"*\"]",
        "   .sLike=[if err[#] = 5 then* [*] [?]]",
        "   .sLike=[resume <%broken]",
        // like= is kept as written; the defaults come from the script lines
        // around the directive, the last line before, the first after.
        "   .sLike(BodyStart)=[if err[#] = 5 then* [*] [?]]",
        "   .sLike(BodyEnd  )=[exit *]",
        "   .sLike(FireStart)=[if err[#] = 5 then* [*] [?]]",
        "   .sLike(FireEnd  )=[resume <%broken]",
        "   .lStart(End      )=13",
    };
    for (const char* line : want)
        EXPECT_TRUE(Has(dump, line)) << line;
    EXPECT_TRUE(engine->oTemplate.Inherit("P"));
    EXPECT_FALSE(engine->oTemplate.Inherit("p")); // exact name only
}

} // namespace
