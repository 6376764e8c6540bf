/*
 * Tests the line helpers in MXStringVB that strip or mask comments and string literals, split
 * lines into statements, recognise labels and line numbers, and classify statements. The
 * declaration and end-statement checks reject capitalised keywords, so those checks expect lowered
 * text. Expected statement lists are built by Pieces, which starts each list with one empty
 * element, as the functions' results do.
 */
#include "util/MXStringVB.h"

#include <gtest/gtest.h>

using namespace MXStringVB;

namespace {

MXString::TokenList Pieces(std::initializer_list<const char*> pieces) {
    MXString::TokenList list(1);
    for (auto p : pieces)
        list.emplace_back(p);
    return list;
}

TEST(MXStringVB, CommentsAndLiterals) {
    struct Case {
        // A doubled quote inside a literal stands for one quote, so the apostrophe in "a""'b"
        // stays part of the literal and the comment starts only at the later apostrophe. Masking
        // keeps the enclosing quotes and the doubled pair and replaces every other character of
        // the literal with the mask. An unclosed literal runs to the end of the line, and Rem is
        // not read as a comment.
        const char *line, *noComment, *noLiterals, *masked;
    } cases[] = {
        {"x = \"it's\" ' c", "x = \"it's\" ", "x =  ' c", "x = \"xxxx\" ' c"},
        {"a = \"\"\"\" ' c", "a = \"\"\"\" ", "a =  ' c", "a = \"\"\"\" ' c"},
        {"' only", "", "' only", "' only"},
        {"Rem note", "Rem note", "Rem note", "Rem note"},
        {"x = \"a:b\" & y", "x = \"a:b\" & y", "x =  & y", "x = \"xxx\" & y"},
        {"s = \"a: b\"", "s = \"a: b\"", "s = ", "s = \"xxxx\""},
        {"s = \"open", "s = \"open", "s = ", "s = \"xxxx"}, // unclosed literal runs to the end
        {"s = \"a\"\"'b\" ' c", "s = \"a\"\"'b\" ", "s =  ' c", "s = \"x\"\"xx\" ' c"},
        {"a = \"x\" & 'c \"y\"", "a = \"x\" & ", "a =  & 'c ", "a = \"x\" & 'c \"x\""},
        {"\"", "\"", "", "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TrimVBComments(c.line), c.noComment);
        EXPECT_EQ(TrimVBLiterals(c.line), c.noLiterals);
        EXPECT_EQ(MaskVBLiterals(c.line, "x"), c.masked);
    }
}

TEST(MXStringVB, SplitStatements) {
    // Statements split only at a colon followed by a space and outside literals, so "x = 1:y = 2"
    // and a lone "Retry:" stay whole. A trailing comment becomes its own piece, preceded by an
    // empty statement when only a colon or nothing comes before it, and the piece before a comment
    // keeps its trailing space.
    struct Case {
        const char* line;
        MXString::TokenList want;
    } cases[] = {
        {"x = 1: y = \":\" ' note", Pieces({"x = 1", "y = \":\" ", "' note"})},
        {"x = 1: ' note", Pieces({"x = 1", "", "' note"})},
        {"Retry:", Pieces({"Retry:"})},
        {"x = 1:y = 2", Pieces({"x = 1:y = 2"})},
        {"a: b: c", Pieces({"a", "b", "c"})},
        {"s = \"a: b\": t", Pieces({"s = \"a: b\"", "t"})},
        {"", Pieces({""})},
        {"' only", Pieces({"", "' only"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitStatements(c.line), c.want) << c.line;
}

TEST(MXStringVB, LineShapes) {
    // The language's continuation rule (its cases are tested with it).
    EXPECT_TRUE(HasVBContinuation("x = a\t_"));
    // The underscore continues a line only when whitespace, here a tab, comes before it.
    EXPECT_FALSE(HasVBContinuation("x = a_"));
    EXPECT_TRUE(IsVBProcDataDeclaration("dim x"));
    EXPECT_TRUE(IsVBProcDataDeclaration("static y as long"));
    EXPECT_TRUE(IsVBProcDataDeclaration("const c = 1"));
    // Keywords must be whole words and lower-case, so both "dimension" and "Dim" are rejected.
    EXPECT_FALSE(IsVBProcDataDeclaration("dimension = 1"));
    EXPECT_FALSE(IsVBProcDataDeclaration("Dim x"));
}

TEST(MXStringVB, Labels) {
    // A label is a name and a colon at the start of the line: it may contain underscores but not
    // begin with one, may be all digits but not a digit followed by letters, and trailing spaces
    // still leave it label-only. labelOnly turns false when a statement or comment follows.
    struct Case {
        const char* line;
        bool isLabel;
        bool labelOnly; // meaningful only when isLabel
    } cases[] = {
        {"errhandler:", true, true},
        {"retry: x = 1", true, false},
        {"exit_proc:", true, true}, // underscores are part of labels
        {"Exit_Proc:  ", true, true},
        {"10: x = 1", true, false},
        {"x = a: b", false, false},
        {"a/b:", false, false},
        {"_x:", false, false},
        {"1a:", false, false},
        {":", false, false},
        {"no colon", false, false},
        {"lbl: ' comment", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Starting at true shows that a line without a label leaves labelOnly untouched.
        bool labelOnly = true;
        EXPECT_EQ(IsVBLineLabel(c.line, labelOnly), c.isLabel);
        // label only is left unchanged when the line has no label
        EXPECT_EQ(labelOnly, c.isLabel ? c.labelOnly : true);
    }
    EXPECT_TRUE(IsGoodVBLabel("Exit_Proc"));
    EXPECT_TRUE(IsGoodVBLabel("100"));
    // Unlike MXString::IsAlphaNumeric, which rejects a byte above the ASCII range, this check
    // counts such a letter as a letter.
    EXPECT_TRUE(IsGoodVBLabel("\xC4nderung")); // national letters are letters
    EXPECT_FALSE(IsGoodVBLabel(""));
    EXPECT_FALSE(IsGoodVBLabel("a.b"));
}

TEST(MXStringVB, RemoveLineNumber) {
    // Each digit of the number becomes a space and the whitespace after it is kept, so every later
    // column stays in place: "10 x = 1" becomes three spaces and "x = 1". The number must be
    // followed by whitespace or end the line, so "10x" and the label "10:" are left alone.
    struct Case {
        const char *line, *want;
    } cases[] = {
        {"10 x = 1", "   x = 1"},
        {"10x = 1", "10x = 1"},
        {" 10 x", "    x"},
        {"10\tx = 1", "  \tx = 1"},
        {"10: x = 1", "10: x = 1"}, // a label, not a line number
        {"100", "   "},
        {"", ""},
        {"x = 1", "x = 1"},
        {"9999 Resume Next", "     Resume Next"},
    };
    for (const auto& c : cases) {
        vb::String line = c.line;
        RemoveVBLineNumber(line);
        EXPECT_EQ(line, c.want) << c.line;
    }
}

TEST(MXStringVB, Classification) {
    enum Test { Starts, Clears, End, Simple, Logic, Directive };
    // A colon affects each check differently: starting a Select context needs "select case" alone
    // on the line, and an end statement must stand alone, while "loop" still counts with more
    // statements after it. "if" counts only with its "then", matching is by whole word so
    // "for_each" and "redo" fail, and a directive needs "#" directly before its keyword.
    struct Case {
        Test test;
        const char* line;
        bool want;
    } cases[] = {
        {Starts, "select case x", true},
        {Starts, "select case x: case 1: y = 2", false},
        {Starts, "x = 1", false},
        {Clears, "case 1", true},
        {Clears, "case", true},
        {Clears, "cases = 1", false},
        {End, "end if", true},
        {End, "case else", true},
        {End, "end if: x = 1", false},
        {End, "End If", false},
        {Simple, "end with", true},
        {Simple, "return", true},
        {Simple, "next", false},
        {Logic, "if x then", true},
        {Logic, "elseif y then", true},
        {Logic, "if x", false},
        {Logic, "do", true},
        {Logic, "loop: x = 1", true},
        {Logic, "x = 1", false},
        {Logic, "for_each = 1", false},
        {Logic, "redo = 2", false},
        {Logic, "gosub 100", true},
        {Directive, "#if debug then", true},
        {Directive, "#elseif x", true},
        {Directive, "#end if", true},
        {Directive, "# if", false},
        {Directive, "x = 1", false},
    };
    for (const auto& c : cases) {
        bool got = false;
        switch (c.test) {
        case Starts:
            got = StartsVBSelectContext(c.line);
            break;
        case Clears:
            got = ClearsVBSelectContext(c.line);
            break;
        case End:
            got = IsVBEndStatement(c.line);
            break;
        case Simple:
            got = IsVBSimpleEnd(c.line);
            break;
        case Logic:
            got = IsVBLogicStatement(c.line);
            break;
        case Directive:
            got = IsVBCompilerDirective(c.line);
            break;
        }
        EXPECT_EQ(got, c.want) << c.test << ": " << c.line;
    }
}

} // namespace
