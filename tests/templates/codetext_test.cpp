// The normal form code lines are matched in, and telling how it begins
// without making it.

#include "platform/vb/Strings.h"
#include "templates/CodeText.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeText, NormalFormsAndHowTheyBegin) {
    struct Case {
        const char* line;
        const char* normal;
        const char* start;
        bool starts;
    } cases[] = {
        {"    On  Error   GoTo X  ", "on error goto x", "on error goto", true},
        {"    On  Error   GoTo X  ", "on error goto x", "on error goto x ", false},
        {"End Sub", "end sub", "end sub", true},
        {"Endsub", "endsub", "end sub", false},
        {"End Subroutine", "end subroutine", "end sub", true},
        {"\tEnd Sub", "end sub", "end sub", true}, // a tab is a blank
        {"\tOn \t Error\tGoTo X\t", "on error goto x", "on error goto", true},
        {"x\t\ty", "x y", "x y", true},
        {" \t x\ty", "x y", "x y", true}, // spaces and tabs mixed in the indentation
        {" \t ", "", "x", false},
        {"   ", "", "", true},
        {"", "", "x", false},
        {"' CORVANE: Standard", "' corvane: standard", "' corvane: ", true},
        {"\xC0 B", "\xE0 b", "\xE0 b", true},
        {"a  b", "a b", "a  b", false}, // a run of blanks stands for one
        {"x   ", "x", "x ", false},     // blanks that end the line stand for none
        {"  x  y", "x y", "x y", true},
        {"x", "x", " x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(codetext::NormalLine(c.line), c.normal);
        EXPECT_EQ(codetext::NormalStartsWith(c.line, c.start), c.starts);
        // The form a comment is matched in differs in case alone.
        EXPECT_EQ(vb::LCase(codetext::NormalLineCased(c.line)), c.normal);
    }
    EXPECT_EQ(codetext::NormalLineCased("\t' Boundary \t cvnBoundaryVB "),
              "' Boundary cvnBoundaryVB");
}

// What follows an Exit's word and blanks names the procedure's type there,
// or on the next line when the line goes on at that point.
TEST(CodeText, AnExitNamesItsTypeOnItsLineOrTheNext) {
    struct Case {
        const char *rest, *next;
        bool names;
    } cases[] = {
        {"Sub", "", true},        {"sub: x = 1", "", true},
        {"Sub ' done", "", true}, {"Subs", "", false},
        {"Sub_", "", false},      {"Do", "", false},
        {"_", "\t\tSub", true},   {"_\t", "  function: x = 1", false}, // another type
        {"_", "Sub2", false},     {"_", "", false},
        {"x _", "Sub", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codetext::ExitNamesType(c.rest, c.next, "sub"), c.names)
            << c.rest << " / " << c.next;
}

// A continued line and the next as the language reads them: one blank
// where the underscore and the line break stood.
TEST(CodeText, AContinuedLineJoinedWithTheNext) {
    struct Case {
        const char *line, *next, *joined;
    } cases[] = {
        {"    x.TraceExit msModule, _", "        \"P\"", "    x.TraceExit msModule, \"P\""},
        {"\tx.TraceExit\t_\t", "\t\"P\"\t", "\tx.TraceExit \"P\"\t"},
        {"x _", ".Exit", "x .Exit"},
        {"x", "y", "x y"}, // a line that does not go on is kept whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(codetext::JoinedWithNext(c.line, c.next), c.joined) << c.line;
}

TEST(CodeText, ContainsIgnoringCase) {
    struct Case {
        const char *line, *lower;
        bool contains;
    } cases[] = {
        {"    On Error GoTo X", "error", true},
        {"    ON ERROR", "error", true},
        {"    x = Err", "error", false},
        {"\xC0\xC9", "\xE0\xE9", true},
        {"eRRo Erro erROR", "error", true}, // found after near misses in both cases
        {"Erro", "error", false},
        {"ab", "abc", false},
        {"x = 10", "10", true},
        {"anything", "", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codetext::ContainsNoCase(c.line, c.lower), c.contains) << c.line;
}

} // namespace
