// Editing a module's text: the scan kept up to date across edits agrees with
// scanning the whole code again, attribute lines return to the declaration
// they followed, empty text inserts nothing, and the text compares with the
// file it came from without being joined.

#include "platform/vbide/source/ModuleText.h"

#include <gtest/gtest.h>
#include <random>

using namespace vbide;

namespace {

// Builds a ModuleText from raw bytes split into lines by SourceText.
ModuleText Module(std::string_view bytes) {
    return ModuleText(SourceText::Split(bytes));
}

// Turns literal lines into the vb::String vector that Insert takes.
std::vector<vb::String> Lines(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
}

// Everything a scan tells, as text, to compare and to show.
std::string Describe(const CodeScan& scan) {
    // Every field of the scan goes into one string, so a single comparison catches any difference
    // and shows it readably. The fields are the declarations count, each procedure's kind, scope
    // and four boundary lines with any extra declaration ends, refusals, each member with its line
    // and anchors, and problems.
    std::string s = "declarations " + std::to_string(scan.declarationLines) + "\n";
    for (const auto& p : scan.Procs()) {
        s += "proc " + p.name + "/" + std::to_string(p.kind) + "/" + std::to_string(p.scope) + " " +
             std::to_string(p.start) + " " + std::to_string(p.body) + " " +
             std::to_string(p.bodyEnd) + " " + std::to_string(p.end);
        for (int end : p.declarationEnds)
            s += " +" + std::to_string(end);
        if (!p.refusal.empty()) s += " refused";
        s += "\n";
    }
    for (const auto& m : scan.members) {
        s += "member " + m.name + "/" + std::to_string(m.type) + "/" + std::to_string(m.scope) +
             " " + std::to_string(scan.LineOf(m)) + ":";
        for (const auto& a : scan.AnchorsOf(m))
            s += " " + std::to_string(a.line) + "/" + std::to_string(a.kind);
        s += "\n";
    }
    for (const auto& p : scan.problems)
        s += "problem " + std::to_string(p.line) + " " + p.message + "\n";
    s += "refusals " + std::to_string(scan.refusals) + "\n";
    // FindMember returns a negative index for a member it cannot find, so a stale index in a kept
    // scan shows as an "unindexed" line.
    for (const auto& m : scan.members) // the index finds every member
        if (scan.FindMember(m.name, m.type) < 0) s += "unindexed " + m.name + "\n";
    for (const auto& p : scan.Procs())
        if (!scan.FindProc(p.name, p.kind)) s += "unindexed proc " + p.name + "\n";
    return s;
}

// The reference scan: reads the current lines and scans them from scratch with ScanCode, without
// the state ModuleText keeps between edits.
CodeScan ScanOf(const ModuleText& text) {
    std::vector<std::string_view> lines;
    for (int i = 1; i <= text.CountOfLines(); ++i)
        lines.emplace_back(text.Line(i));
    return ScanCode(lines);
}

// A random sequence of edits is applied to one module, and the scan ModuleText keeps up to date is
// compared with a fresh scan of the whole text. There are 200 rounds of 30 edits, with a fixed
// seed so a failure repeats. Choice 0 (or a module without procedures) inserts any fragment or
// deletes 1 to 6 lines anywhere. Choices 1–5 insert a whole procedure before or after one, and 6–8
// delete a procedure. Choices 9–14 insert statements into a body, and 15–19 delete one body line.
TEST(ModuleText, TheScanKeptAcrossEditsIsTheScanOfTheWholeCode) {
    // Whole procedures, inserted between procedures.
    const std::vector<std::vector<vb::String>> procedures = {
        Lines({"Sub A()", "    x = 1", "End Sub"}),
        Lines({"", "' about B", "Public Function B(ByVal x As Long, _", "    ByVal y As Long)",
               "    B = x", "End Function"}),
        Lines({"Property Get P() As Long", "End Property"}),
        Lines({"Property Let P(ByVal v As Long)", "End Property"}),
        Lines({"#If VBA7 Then", "Private Sub C(ByVal h As LongPtr)", "#Else",
               "Private Sub C(ByVal h As Long)", "#End If", "End Sub"}),
        Lines({"Friend Sub a()", "End Sub"}),
        Lines({"' just a comment", ""}),
        Lines({"#If A Then", "Function F() As Long", "F = 1", "#Else", "Function F() As Long",
               "F = 2", "#End If", "End Function"}),
        Lines({"#If A Then", "Sub R()", "x = 1", "#Else", "Sub S()", "#End If", "End Sub"}),
    };
    // Lines inserted into a body.
    const std::vector<std::vector<vb::String>> statements = {
        Lines({"    y = 2"}),
        Lines({"    z = 1 _", "      + 2"}),
        Lines({"#If DEBUG Then", "    Debug.Print 1", "#End If"}),
        Lines({"    ' Sub Not()", "    s = \"End Sub\""}),
        Lines({"#Else"}),
        Lines({"#End If"}),
    };
    // Anything anywhere: code that is not understood, declarations among
    // the procedures.
    const std::vector<std::vector<vb::String>> anything = {
        Lines({"End Sub"}),
        Lines({"Sub Broken()"}),
        Lines({"    w = 3 _"}),
        Lines({"Dim m As Long"}),
        Lines({"Public Event Changed()"}),
        Lines({"Private Type T", "    X As Long", "End Type"}),
        Lines({"' note _", "Sub C()"}),
        Lines({"#If B Then"}),
        Lines({"#Else", "Sub C()"})};

    std::mt19937 random(12);
    // Returns 0 to n-1; std::max keeps n of 0 from dividing by zero, returning 0.
    auto pick = [&](int n) { return static_cast<int>(random() % std::max(n, 1)); };
    for (int round = 0; round < 200; ++round) {
        ModuleText text = Module("Option Explicit\r\nPrivate m As Long\r\n\r\n"
                                 "Sub First()\r\nEnd Sub\r\n\r\n"
                                 "Property Get P() As Long\r\nEnd Property\r\n"
                                 "Sub Last()\r\n  x = 1\r\nEnd Sub\r\n' the end\r\n");
        // Builds the kept scan once, so the edits below exercise its updating rather than a first
        // scan.
        text.Scan();
        for (int step = 0; step < 30; ++step) {
            // The reference scan is taken before the edit, to choose procedure lines that are
            // valid for the current text.
            const CodeScan truth = ScanOf(text);
            const auto& procs = truth.Procs();
            const int count = text.CountOfLines();
            const int choice = pick(20);
            if (choice == 0 || procs.empty()) {
                // at runs from 1 to count+1, so an insert can also append after the last line. A
                // delete is only made when at is an existing line, with its length clipped to the
                // lines left: at 10 of 12 lines, at most 3.
                const int at = pick(count + 1) + 1;
                if (pick(2) && at <= count)
                    text.Delete(at, std::min(pick(6) + 1, count - at + 1));
                else
                    text.Insert(at, anything[pick(static_cast<int>(anything.size()))]);
            } else {
                const ScannedProc& p = procs[pick(static_cast<int>(procs.size()))];
                const bool hasBody = p.end - p.bodyEnd > 1;
                if (choice < 6) {
                    text.Insert(pick(2) ? p.start : p.end + 1,
                                procedures[pick(static_cast<int>(procedures.size()))]);
                } else if (choice < 9) {
                    text.Delete(p.start, p.end - p.start + 1);
                } else if (choice < 15 || !hasBody) {
                    text.Insert(p.bodyEnd + 1 + pick(p.end - p.bodyEnd),
                                statements[pick(static_cast<int>(statements.size()))]);
                } else {
                    // Deletes one line from bodyEnd+1 to end-1, so the closing line is never
                    // removed here.
                    text.Delete(p.bodyEnd + 1 + pick(p.end - p.bodyEnd - 1), 1);
                }
            }
            // Asked now and then: several edits may be pending at once.
            if (pick(3) == 0) {
                ASSERT_EQ(Describe(text.Scan()), Describe(ScanOf(text)))
                    << "round " << round << ", step " << step << ":\n"
                    << text.Join();
            }
        }
        // Every round ends with a check, whatever the random checks skipped.
        ASSERT_EQ(Describe(text.Scan()), Describe(ScanOf(text))) << "round " << round << ":\n"
                                                                 << text.Join();
    }
}

// A module of Option Explicit plus 20 five-line procedures has each procedure replaced by itself
// with one line added, checking the kept scan after each. The final count is 1 + 20 × 6 = 121
// lines.
TEST(ModuleText, ReplacingEveryProcedureKeepsTheScanOfTheWholeCode) {
    std::string bytes = "Option Explicit\r\n";
    for (int i = 0; i < 20; ++i)
        bytes += "' proc " + std::to_string(i) + "\r\nSub P" + std::to_string(i) +
                 "()\r\n    x = 1\r\nEnd Sub\r\n\r\n";
    ModuleText text = Module(bytes);
    for (int i = 0; i < 20; ++i) {
        const ScannedProc& proc = *text.Scan().FindProc("P" + std::to_string(i), vbext_pk_Proc);
        // start and count are copied out before the edits change the text the scan describes.
        const int start = proc.start, count = proc.end - proc.start + 1;
        std::vector<vb::String> code;
        for (int line = start; line < start + count; ++line)
            code.push_back(text.Line(line));
        // Places the added comment one line past proc.body within the copied lines.
        code.insert(code.begin() + (proc.body - start) + 1, "    ' added");
        text.Delete(start, count);
        text.Insert(start, code);
        ASSERT_EQ(Describe(text.Scan()), Describe(ScanOf(text))) << i;
    }
    EXPECT_EQ(text.CountOfLines(), 1 + 20 * 6);
}

// Each module is read back line by line through Line, everything is deleted and the lines are
// reinserted, and the result must Join to the original bytes. So each Attribute line must return
// under the declaration it followed. The cases cover a property's second procedure, a procedure
// and event of one name, #If alternatives, and an attribute repeated under one member.
TEST(ModuleText, AttributeLinesReturnToTheDeclarationTheyFollowed) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the second procedure of a property",
         "Public Property Let Value(ByVal v As Long)\r\nEnd Property\r\n"
         "Public Property Get Value() As Long\r\n"
         "Attribute Value.VB_Description = \"The value.\"\r\nEnd Property\r\n"},
        {"a procedure named as an event",
         "Public Event Changed()\r\nAttribute Changed.VB_Description = \"Raised.\"\r\n"
         "Public Sub Changed()\r\nAttribute Changed.VB_Description = \"Called.\"\r\n"
         "Attribute Changed.VB_HelpID = 7\r\nEnd Sub\r\n"},
        {"an alternative declaration",
         "#If VBA7 Then\r\nFunction H() As LongPtr\r\n#Else\r\nFunction H() As Long\r\n"
         "Attribute H.VB_UserMemId = 0\r\n#End If\r\nEnd Function\r\n"},
        {"both alternative declarations",
         "#If VBA7 Then\r\nPublic Property Get hWnd() As LongPtr\r\n"
         "Attribute hWnd.VB_UserMemId = -515\r\n#Else\r\nPublic Property Get hWnd() As Long\r\n"
         "Attribute hWnd.VB_UserMemId = -515\r\n#End If\r\nhWnd = 0\r\nEnd Property\r\n"},
        {"alternatives with code of their own",
         "#If A Then\r\nFunction F() As Long\r\nAttribute F.VB_Description = \"a\"\r\nF = 1\r\n"
         "#Else\r\nFunction F() As Long\r\nAttribute F.VB_Description = \"b\"\r\nF = 2\r\n"
         "#End If\r\nEnd Function\r\n"},
        {"one attribute twice under a procedure",
         "Public Sub A()\r\nAttribute A.VB_Description = \"first\"\r\n"
         "Attribute A.VB_Description = \"second\"\r\nEnd Sub\r\n"},
        {"one attribute twice under a variable",
         "Public V As Long\r\nAttribute V.VB_VarDescription = \"first\"\r\n"
         "Attribute V.VB_VarDescription = \"second\"\r\n"},
        {"a variable declared under both alternatives",
         "#If A Then\r\nPrivate WithEvents mT As CA\r\nAttribute mT.VB_VarHelpID = -1\r\n#Else\r\n"
         "Private WithEvents mT As CB\r\nAttribute mT.VB_VarHelpID = -1\r\n#End If\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleText text = Module(c.bytes);
        // Only modules without stray attributes are expected to round-trip this way.
        ASSERT_TRUE(text.StrayAttributes().empty());
        std::vector<vb::String> code;
        for (int i = 1; i <= text.CountOfLines(); ++i)
            code.push_back(text.Line(i));
        text.Delete(1, text.CountOfLines());
        text.Insert(1, code);
        EXPECT_EQ(text.Join(), c.bytes);
    }
}

TEST(ModuleText, LinesAnEditDidNotWriteKeepTheirOwnLineEnds) {
    // A module in CR LF whose last procedure has lines in LF.
    const std::string before =
        "Option Explicit\r\nPrivate m As Long\r\n\r\nSub B()\r\nEnd Sub\r\n\r\n"
        "Sub A()\n    x = 1\r\n    y = 2\n    z = 3\nEnd Sub\n";
    struct Case {
        const char* what;
        std::vector<vb::String> code; // in place of Sub A's lines
        std::string after;            // its lines in the file
    } cases[] = {
        {"its own lines", Lines({"Sub A()", "    x = 1", "    y = 2", "    z = 3", "End Sub"}),
         "Sub A()\n    x = 1\r\n    y = 2\n    z = 3\nEnd Sub\n"},
        {"new lines among them",
         Lines({"Sub A()", "    On Error GoTo E", "    x = 1", "    y = 2", "    z = 3",
                "E:", "End Sub"}),
         "Sub A()\n    On Error GoTo E\r\n    x = 1\r\n    y = 2\n    z = 3\nE:\r\nEnd Sub\n"},
        {"numbered", Lines({"Sub A()", "1   x = 1", "2   y = 2", "3   z = 3", "End Sub"}),
         "Sub A()\n1   x = 1\r\n2   y = 2\n3   z = 3\nEnd Sub\n"},
        {"numbered in front", Lines({"Sub A()", "1       x = 1", "    y = 2", "End Sub"}),
         "Sub A()\n1       x = 1\r\n    y = 2\nEnd Sub\n"},
        {"a line of new code", Lines({"Sub A()", "    x = 1", "    y = 9", "    z = 3", "End Sub"}),
         "Sub A()\n    x = 1\r\n    y = 9\r\n    z = 3\nEnd Sub\n"},
        {"text put into lines",
         Lines({"Sub A()", "    Trace: x = 1", "    ' new", "    y = 2 ' two", "    z = 3",
                "End Sub"}),
         "Sub A()\n    Trace: x = 1\r\n    ' new\r\n    y = 2 ' two\n    z = 3\nEnd Sub\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleText text = Module(before);
        text.Delete(7, 5);
        text.Insert(7, c.code);
        EXPECT_EQ(text.Join(), before.substr(0, before.find("Sub A()")) + c.after);
    }
}

// Reproduces must agree with Join without building the joined string. It must accept only the
// exact bytes: an added CR LF, an added character, a dropped last byte or one changed byte each
// fail. The files cover an empty file, a missing final line end, and mixed CR, LF and CR LF ends.
TEST(ModuleText, ReproducesExactlyTheBytesItJoinsTo) {
    const char* const files[] = {
        "",
        "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n",
        "Attribute VB_Name = \"M\"\r\nSub A()\r\nAttribute A.VB_Description = \"d\"\r\n"
        "End Sub", // no line end after the last line
        "Sub A()\n    x = 1\r    y = 2\r\nEnd Sub\n\n",
    };
    for (const char* file : files) {
        const std::string bytes = file;
        SCOPED_TRACE(bytes);
        const ModuleText text = Module(bytes);
        ASSERT_EQ(text.Join(), bytes);
        EXPECT_TRUE(text.Reproduces(bytes));
        EXPECT_FALSE(text.Reproduces(bytes + "\r\n"));
        EXPECT_FALSE(text.Reproduces(bytes + "x"));
        // An empty file has no last byte to drop and no middle byte to change.
        if (bytes.empty()) continue;
        EXPECT_FALSE(text.Reproduces(bytes.substr(0, bytes.size() - 1)));
        std::string changed = bytes;
        // Flipping the lowest bit changes the middle byte whatever its value.
        changed[changed.size() / 2] ^= 1;
        EXPECT_FALSE(text.Reproduces(changed));
    }
}

} // namespace
