/*
 * Tests that SourceText splits raw bytes into lines and joins them back without loss, and that it
 * picks a line end for lines added later. It also tests that SplitCodeText breaks text at CR LF,
 * LF and a lone CR alike. For ParseComponentFile, it checks that a form's header yields the
 * designer, its nested controls and its module attributes with those header lines hidden, and that
 * a broken file is reported as fatal at the line where it broke.
 */
#include "platform/vbide/source/ComponentFile.h"
#include "platform/vbide/source/SourceText.h"

#include <gtest/gtest.h>

using namespace vbide;

TEST(SourceText, SplitAndJoinGiveBackEveryByte) {
    // The cases mix CR LF, LF and lone CR, end with or without a line end, and carry trailing
    // blanks. A lossless round trip therefore needs each line to keep its own line end and whether
    // the last line was terminated.
    const char* cases[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "a\r\nb",
        "a\nb\n",
        "a\r\n\nb\rc",
        "\r\n\r\n",
        "trailing blanks   \r\n\t\r\n",
        "\xe4\xf6\xfc\x80\r\n",
        "\n",
    };
    for (const char* bytes : cases) {
        SourceText text = SourceText::Split(bytes);
        EXPECT_EQ(text.Join(), bytes) << bytes;
    }
}

TEST(SourceText, LinesAddedAfterAnUnterminatedLastLineKeepTheFileUnterminated) {
    SourceText text = SourceText::Split("a\nb");
    text.lines.push_back({"c", text.newLineEnd, false});
    // Joining now puts a line end after b because c follows it, but c gets none since the file
    // ended unterminated; popping c gives back the original bytes.
    EXPECT_EQ(text.Join(), "a\nb\nc");
    text.lines.pop_back();
    EXPECT_EQ(text.Join(), "a\nb");
}

TEST(SourceText, NewLinesTakeTheFilesMostCommonLineEnd) {
    // Two LF lines against one CR LF give Lf, a single CR LF gives CrLf, and a file with no line
    // end at all falls back to CrLf.
    EXPECT_EQ(SourceText::Split("a\nb\nc\r\n").newLineEnd, LineEnd::Lf);
    EXPECT_EQ(SourceText::Split("a\r\nb").newLineEnd, LineEnd::CrLf);
    EXPECT_EQ(SourceText::Split("").newLineEnd, LineEnd::CrLf);
}

TEST(SourceText, CodeTextSplitsAtEveryKindOfLineBreak) {
    EXPECT_EQ(SplitCodeText("a\r\nb\nc\rd"), (std::vector<vb::String>{"a", "b", "c", "d"}));
    // In each case the piece count is the break count plus one, so empty text gives one empty
    // piece and a trailing break gives an empty last piece.
    EXPECT_EQ(SplitCodeText(""), (std::vector<vb::String>{""}));
    EXPECT_EQ(SplitCodeText("a\r\n"), (std::vector<vb::String>{"a", ""}));
}

TEST(ComponentFile, HeaderDesignerAndControlsAreReadAndHidden) {
    const char* form = "VERSION 5.00\r\n"
                       "Object = \"{X}#2.0#0\"; \"X.OCX\"\r\n"
                       "Begin VB.Form F \r\n"
                       "   Caption = \"F\"\r\n"
                       "   Begin VB.Frame fra\r\n"
                       "      Begin VB.CommandButton cmd\r\n"
                       "         Index = 2\r\n"
                       "         BeginProperty Font {0BE35203}\r\n"
                       "            Name = \"Arial\"\r\n"
                       "         EndProperty\r\n"
                       "      End\r\n"
                       "   End\r\n"
                       "   Begin VB.Menu mnu\r\n"
                       "   End\r\n"
                       "End\r\n"
                       "\r\n"
                       "Attribute VB_Name = \"F\"\r\n"
                       "\r\n"
                       "Option Explicit\r\n";
    ComponentFile file = ParseComponentFile(form);
    ASSERT_TRUE(file.fatal.empty());
    EXPECT_EQ(file.designerType, "VB.Form");
    EXPECT_EQ(file.designerName, "F");
    // Nesting does not matter: the frame, the button inside it and the menu are listed in file
    // order, and the form itself is the designer, not a control.
    ASSERT_EQ(file.controls.size(), 3u);
    EXPECT_EQ(file.controls[0].name, "fra");
    EXPECT_EQ(file.controls[1].name, "cmd");
    EXPECT_EQ(file.controls[1].index, 2);
    EXPECT_EQ(file.controls[1].properties.size(), 1u); // the font group's Name is not its own
    EXPECT_EQ(file.controls[2].type, "VB.Menu");
    // The attribute is found by a lower-case name, and its value keeps the quotes from the file.
    EXPECT_EQ(file.ModuleAttribute("vb_name")->value, "\"F\"");
    // Blank lines inside the header stay hidden; the one after it is code.
    EXPECT_EQ(file.codeStart, 17u);
    // Counting from zero, 15 is the blank line after the closing End, 16 is the Attribute line,
    // and 17 is the blank line that follows it.
    EXPECT_TRUE(file.text.lines[15].hidden);
    EXPECT_FALSE(file.text.lines[17].hidden);
}

TEST(ComponentFile, BrokenFilesAreFatalWithTheLineThatBrokeThem) {
    using namespace std::literals;
    struct Case {
        // string_view literals keep the embedded zero byte of the last case, which a plain C
        // string would cut off.
        std::string_view bytes;
        int line;
    } cases[] = {
        {"Begin VB.Form F\r\n   Begin VB.Label L\r\n   End\r\n"sv, 1},
        {"Begin VB.Form F\r\n   EndProperty\r\nEnd\r\n"sv, 2},
        {"Begin VB.Form F\r\n BeginProperty Font\r\n End\r\nEnd\r\n"sv, 3},
        {"VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\n"sv, 2},
        {"Attribute VB_Name = \"M\"\r\nSub A()\r\n x = \"\0\"\r\nEnd Sub\r\n"sv, 3},
    };
    for (const auto& c : cases) {
        ComponentFile file = ParseComponentFile(c.bytes);
        ASSERT_FALSE(file.fatal.empty()) << c.bytes;
        // Lines count from one. An unclosed Begin is blamed on its own line, a stray EndProperty
        // on itself, and a BeginProperty closed by End on that End.
        EXPECT_EQ(file.fatal.front().line, c.line) << c.bytes;
    }
}
