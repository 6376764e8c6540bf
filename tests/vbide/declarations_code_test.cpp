// Which texts read as a module's code when they carry no header: what a code
// generator writes does, what else a project may list does not.

#include "platform/vbide/source/DeclarationsCode.h"
#include "platform/vbide/source/SourceText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vbide;

namespace {

// Splits the text into lines with SourceText and asks FirstLineThatIsNotModuleCode for the first
// rejected line. The result is zero-based, and -1 stands for no rejected line. The string_views
// point into source, which outlives the call.
int FirstForeignLine(const std::string& text) {
    const SourceText source = SourceText::Split(text);
    std::vector<std::string_view> lines;
    for (const SourceLine& line : source.lines)
        lines.push_back(line.text);
    return FirstLineThatIsNotModuleCode(lines).value_or(-1);
}

} // namespace

// Every text here must pass whole, including statements continued with " _", several statements
// joined by ":", #If blocks, and multi-line Type and Enum blocks. Once a procedure header is seen
// nothing after it is judged, which is why "#!/bin/sh" after the Property Let header passes.
TEST(DeclarationsCode, EveryStatementOfADeclarationsSectionReadsAsCode) {
    const char* statements[] = {
        "Option Explicit",
        "Option Base 1",
        "option compare text",
        "Option Private Module",
        "Implements IShape",
        "Implements Library.IShape",
        "DefLng A-Z",
        "DefStr S, T-U",
        "Dim x",
        "Dim a As Long, b() As String, c(1 To 3, 4) As Variant",
        "Public x As New Scripting.Dictionary",
        "Global gsName$",
        "Private WithEvents mobjTimer As Timer",
        "Private s As String * 10, t As String * kLen",
        "Public Const A = 1, B As Long = (2 + 3) * 4",
        "Const C$ = \"a, b\"",
        "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
        "Public Declare PtrSafe Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
        "Declare Sub Beep Lib \"kernel32\" _\r\n    (ByVal f As Long, ByVal d As Long)",
        "Public Event Changed(ByVal Value As Long)",
        "Event Done",
        "#Const DEBUG_ = 1",
        "#If VBA7 Then\r\n#ElseIf Win32 Then\r\n#Else\r\n#End If",
        "Private Type T\r\n    a(1 To 2) As Long\r\n    s As String * 8\r\nEnd Type",
        "Public Enum E\r\n    eA\r\n    eB = &H10\r\n    [e C] = eA Or eB\r\nEnd Enum",
        "Attribute mobjTimer.VB_VarHelpID = -1",
        "Dim x: Dim y ' two statements, one comment",
        "Rem a remark\r\n' a comment _\r\n  that goes on\r\n\r\n",
        // The first procedure ends what is judged.
        "Sub Main()\r\n    anything at all\r\nEnd Sub",
        "Public Static Function F(ByVal a As Long) As Byte()",
        "Friend Property Get Name$()",
        "Private Property Let Name(ByVal s As String)\r\n#!/bin/sh",
    };
    // The failing text is streamed into the message so the case can be found.
    for (const char* text : statements)
        EXPECT_EQ(FirstForeignLine(text), -1) << text;
}

// Each case gives the zero-based index of the first line rejected. Near misses of real statements
// fail: "Option Base 2" where only base 1 passes, "Static" or "Friend" variables, bare "Dim",
// "Implements" without a name, or a Const without a value. Assignments, line numbers and labels
// fail because they belong in procedures. A continued statement is reported at its first line: in
// "Dim a As Long, _ / b c" the error is at index 1, not 2.
TEST(DeclarationsCode, TheFirstLineThatIsNoStatementOfADeclarationsSectionIsNamed) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"#!/bin/sh\necho \"Sub A()\"\nexit 0\n", 0},
        {"Name,Value\r\nSub A(),1\r\n", 0},
        {"#include \"resource.h\"\r\nIDD_ABOUT DIALOG 0, 0, 186, 95\r\nBEGIN\r\nEND\r\n", 0},
        {"// resource script\r\nIDD_ABOUT DIALOG 0, 0, 186, 95\r\n", 0},
        {"This file lists the build steps.\nRun them in order.\n", 0},
        {"' header comment\r\nOption Explicit\r\nPublic speaking is fun.\r\n", 2},
        {"Option to buy\r\n", 0},
        {"Option Base 2\r\n", 0},
        {"Dim\r\n", 0},
        {"Private Const A\r\n", 0},
        {"Implements\r\n", 0},
        {"Static x As Long\r\n", 0},
        {"Friend x As Long\r\n", 0},
        {"x = 1\r\n", 0},
        {"10 Dim x\r\n", 0},
        {"Start:\r\n", 0},
        {"End Sub\r\n", 0},
        {"End Type\r\n", 0},
        {"Private Type T\r\n    a As Long\r\n    this is prose\r\nEnd Type\r\n", 2},
        {"Enum E\r\n    eA = \r\nEnd Enum\r\n", 1},
        {"Function of this file: none\r\nEnd Function\r\n", 0},
        {"Sub total is 5\r\n", 0},
        {"Option Explicit\r\nDim a As Long, _\r\n    b c\r\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstForeignLine(c.text), c.line) << c.text;
}
