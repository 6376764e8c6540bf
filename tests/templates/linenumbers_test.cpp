// Line numbering by the rules: written through a template that adds only
// the signature line and a comment line before the body and one after it,
// so the body comes back alone.

#include "TemplateHarness.h"
#include "templates/MRules.h"

#include <gtest/gtest.h>

namespace {

using Body = std::vector<std::string>;
using Reports = std::vector<std::string>;

struct Rules {
    std::int32_t what = 0, interval = 2;
    bool skipData = true, skipEnd = true, skipShort = true;
    std::int32_t shortSize = 2;

    void Apply() const {
        MRules::glLineNumberWhat = what;
        MRules::glLineNumberInterval = interval;
        MRules::gbLineNumberSkipData = skipData;
        MRules::gbLineNumberSkipEnd = skipEnd;
        MRules::gbLineNumberSkipShort = skipShort;
        MRules::glLineNumberSkipShortSize = shortSize;
    }
};

class LineNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        MRules::glLineNumberAction = lnaLeave;
        engine = harness::LoadText(
            "<#Template name=S type=signature>\n<#Start>\n' <%Signature>\n<#End>\n"
            "<#Template name=N type=procedure>\n<#Start>\n' in\n"
            "<#BodyStart>\n<#BodyEnd>\n' out\n<#End>\n");
        ASSERT_EQ(engine->oTemplate.LoadErrors(), 0);
    }
    void TearDown() override { Rules{}.Apply(); }

    // The body after writing with `eAction`; empty with bErrors on failure.
    Body Number(const Body& body, std::int32_t eAction, bool* bErrors = nullptr) {
        std::string code = "Sub Test()";
        for (const auto& line : body)
            code += "\r\n" + line;
        harness::Write w;
        w.sTemplate = "N";
        w.eAction = eAction;
        const auto out = harness::Insert(*engine, harness::Proc{code + "\r\nEnd Sub"}, w);
        if (bErrors) *bErrors = out.bErrors;
        lastReports = out.reports;
        if (out.bErrors) return {};
        MXString::TokenList lines;
        MXString::StringTokenize(out.code, lines, "\r\n", false);
        EXPECT_EQ(lines[2], "' N");
        EXPECT_EQ(lines[3], "' in");
        EXPECT_EQ(lines[lines.size() - 2], "' out");
        return Body(lines.begin() + 4, lines.end() - 2);
    }

    std::unique_ptr<harness::Engine> engine;
    Reports lastReports;
};

TEST_F(LineNumbers, ByTheRules) {
    Rules every, everyThird, logic, noSkips, interval1;
    everyThird.what = 1;
    everyThird.interval = 3;
    logic.what = 2;
    noSkips.skipData = noSkips.skipEnd = noSkips.skipShort = false;
    interval1.what = 1;
    interval1.interval = 1;
    struct Case {
        const char* name;
        Rules rules;
        Body body, want;
    } cases[] = {
        {"defaults",
         every,
         {"    Dim i As Long", "    For i = 1 To 10", "        Debug.Print i", "    Next"},
         {"    Dim i As Long", "1   For i = 1 To 10", "2       Debug.Print i", "    Next"}},
        {"declarations in any case",
         every,
         {"    DIM i As Long", "    For i = 1 To 10", "        Debug.Print i", "    Next"},
         {"    DIM i As Long", "1   For i = 1 To 10", "2       Debug.Print i", "    Next"}},
        {"short body: numbers go",
         every,
         {"    Dim i As Long", "10  i = 1"},
         {"    Dim i As Long", "    i = 1"}},
        {"nothing skipped",
         noSkips,
         {"    Dim i As Long", "    i = 1"},
         {"1   Dim i As Long", "2   i = 1"}},
        {"refresh keeps the numbers",
         every,
         {"1   a = 1", "7   b = 2"},
         {"1   a = 1", "2   b = 2"}},
        {"no room: numbers in front, the rest shifted",
         every,
         {"x = 1", "    y = 2", "' note", "Do"},
         {"1   x = 1", "2       y = 2", "    ' note", "3   Do"}},
        {"select case",
         every,
         {"    Select Case x", "    Case 1", "        y = 1", "    Case 2", "    Case Else",
          "    End Select"},
         {"1   Select Case x", "    Case 1", "2       y = 1", "3   Case 2", "    Case Else",
          "    End Select"}},
        // A number before a label would leave the label a call.
        {"labels",
         every,
         {"    x = 1", "ErrorHandler:", "Retry: x = 2", "    Again: y = 3", "    z = 4"},
         {"1   x = 1", "ErrorHandler:", "Retry: x = 2", "    Again: y = 3", "2   z = 4"}},
        {"labels without room",
         every,
         {"x = 1", "Retry: x = 2", "    y = 3"},
         {"1   x = 1", "    Retry: x = 2", "2       y = 3"}},
        {"continued statements on their first line",
         every,
         {"    x = a + _", "        b + _", "        c", "    y = 1"},
         {"1   x = a + _", "        b + _", "        c", "2   y = 1"}},
        {"directives, comments and blank lines",
         everyThird,
         {"    #If DEBUG Then", "    a = 1", "' c", "", "    b = 2", "    #End If", "    c = 3",
          "    d = 4"},
         {"    #If DEBUG Then", "1   a = 1", "' c", "", "    b = 2", "    #End If", "    c = 3",
          "2   d = 4"}},
        {"every third statement",
         everyThird,
         {"    a", "    b", "    c", "    d", "    e", "    f", "    g"},
         {"1   a", "    b", "    c", "2   d", "    e", "    f", "3   g"}},
        {"an interval below 2 numbers every statement",
         interval1,
         {"    a", "    b", "    c"},
         {"1   a", "2   b", "3   c"}},
        {"control flow only",
         logic,
         {"    If x Then", "        x = 1", "    End If", "    Do: Loop"},
         {"1   If x Then", "        x = 1", "2   End If", "3   Do: Loop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.rules.Apply();
        EXPECT_EQ(Number(c.body, lnaInsert), c.want);
        // Numbering again changes nothing.
        EXPECT_EQ(Number(c.want, lnaInsert), c.want);
    }

    // A body whose last statement goes on past it is not written at all:
    // the footer would become the rest of that statement.
    bool bErrors = false;
    EXPECT_EQ(Number({"    a = 1", "    c = 2 _"}, lnaInsert, &bErrors), Body{});
    EXPECT_TRUE(bErrors);
    EXPECT_EQ(lastReports, Reports{"    Line 3 [    c = 2 _] goes on in the next line, where the "
                                   "Template's block would come between them; procedure not "
                                   "changed"});
}

TEST_F(LineNumbers, LeaveAndRemove) {
    const Body numbered{"10  x = 1", "    y = 2 _", "20  + 3", "ErrorHandler:"};
    EXPECT_EQ(Number(numbered, lnaLeave), numbered);
    EXPECT_EQ(Number(numbered, lnaRemove),
              (Body{"    x = 1", "    y = 2 _", "20  + 3", "ErrorHandler:"}));

    // Insert then remove gives back an indented body.
    const Body body{"    Dim i As Long",
                    "Again: i = 0",
                    "    For i = 1 To 10",
                    "        Debug.Print i _",
                    "            ; i",
                    "    Next",
                    "Skip:"};
    EXPECT_EQ(Number(Number(body, lnaInsert), lnaRemove), body);
}

TEST_F(LineNumbers, NumbersTheCodeJumpsToStayAndTheProcedureFails) {
    const Body jumps[] = {
        {"10  x = 1", "    GoTo 10"},
        {"10  x = 1", "    If x Then GoSub 10"},
        {"10  x = 1", "    Resume 10"},
        {"10  x = 1", "    On Error GoTo 10"},
        {"10  x = 1", "    On x GoTo 20, 10"},
        {"10  x = 1", "    If x Then 10 Else 20"},
        // Tabs part the words as blanks do.
        {"10\tx = 1", "\tGoTo\t10"},
        {"10  x = 1", "\tIf x Then\t10"},
    };
    for (const auto& body : jumps) {
        for (std::int32_t eAction : {lnaInsert, lnaRemove}) {
            bool bErrors = false;
            EXPECT_TRUE(Number(body, eAction, &bErrors).empty());
            EXPECT_TRUE(bErrors) << body[1];
            EXPECT_EQ(lastReports, (Reports{"    Code refers to Line Numbers, which are left "
                                            "unchanged; Line=3 [" +
                                            body[1] + "]"}));
        }
    }
    // Jumps elsewhere are fine.
    const Body fine{"10  x = 1", "    On Error GoTo 0", "    Resume Next", "    GoTo Done",
                    "    s = \"GoTo 10\""};
    bool bErrors = true;
    EXPECT_FALSE(Number(fine, lnaRemove, &bErrors).empty());
    EXPECT_FALSE(bErrors);
}

TEST_F(LineNumbers, MoreThan9999NumbersFailTheProcedure) {
    Body body(9999, "    x = 1");
    EXPECT_EQ(Number(body, lnaInsert).back(), "9999x = 1");
    body.push_back("    y = 2");
    bool bErrors = false;
    EXPECT_TRUE(Number(body, lnaInsert, &bErrors).empty());
    EXPECT_TRUE(bErrors);
    EXPECT_EQ(lastReports, (Reports{"    More than 9999 Line Numbers needed; Lines not numbered"}));
}

} // namespace
