/*
 * Tests the string helpers in MXString with table-driven cases aimed at edge cases: empty text,
 * empty separators, overlapping matches and widths too narrow to fit. Positions in the results are
 * 1-based, with 0 meaning not found. The tokenizers receive lists already holding stale entries
 * and are compared with lists built by Tokens, so the tests also show that old contents are
 * dropped. Text widths come from CharSurface, so each width can be read as a character count.
 */
#include "platform/vb/Strings.h"
#include "util/MXString.h"

#include <gtest/gtest.h>

using namespace MXString;

namespace {

// One unit of width per character, so widths read as lengths.
class CharSurface : public TextSurface {
public:
    // Treating width as length lets each trimming expectation be checked by counting characters,
    // so "ab..." is 5 wide.
    double TextWidth(const vb::String& sText) override { return double(sText.size()); }
};

TokenList Tokens(std::initializer_list<const char*> tokens) {
    // The list starts with one default element before the tokens, and the tokenizers' results
    // compare equal to it, so their lists carry that leading empty element too.
    TokenList list(1);
    for (auto t : tokens)
        list.emplace_back(t);
    return list;
}

TEST(MXString, CutAtSeparators) {
    // "=b" finds the separator at position 1, so StringBefore is empty, and an empty separator
    // counts as found at 1, giving the whole text after it and nothing before. StringAfterLast
    // takes what follows the last occurrence, so "a.b." yields an empty string, and a missing
    // separator yields empty rather than the whole text.
    struct Case {
        const char *text, *sep, *after, *before, *afterLast;
    } cases[] = {
        {"a=b=c", "=", "b=c", "a", "c"},
        {"a=b=c", "#", "", "", ""},
        {"=b", "=", "b", "", "b"},  // at position 1: nothing before
        {"abc", "", "abc", "", ""}, // empty separator found at 1
        {"", "", "", "", ""},
        {"xyyx", "yy", "x", "x", "x"},
        {"a.b.", ".", "b.", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        EXPECT_EQ(StringAfter(c.text, c.sep), c.after);
        EXPECT_EQ(StringBefore(c.text, c.sep), c.before);
        EXPECT_EQ(StringAfterLast(c.text, c.sep), c.afterLast);
    }
}

TEST(MXString, StartsAndEnds) {
    // Prefix and suffix checks compare case-sensitively; an empty pattern matches and a pattern
    // longer than the text does not.
    EXPECT_TRUE(StringStarts("Property Get", "Property "));
    EXPECT_FALSE(StringStarts("property get", "Property "));
    EXPECT_TRUE(StringStarts("x", ""));
    EXPECT_FALSE(StringStarts("ab", "abc"));
    EXPECT_TRUE(StringEnds("abc", "bc"));
    EXPECT_TRUE(StringEnds("abc", ""));
    EXPECT_FALSE(StringEnds("bc", "abc"));
    EXPECT_FALSE(StringEnds("abC", "bc"));
}

TEST(MXString, FindCountAndContains) {
    // n picks the occurrence, with 0 read as 1, so in "a.b.c" the second dot is at 4 and an absent
    // third gives 0. Occurrences may overlap: "aa" occurs in "aaaa" at 1, 2 and 3, so the count is
    // 3, the second is at 2 and the last at 3.
    struct Case {
        const char *text, *sep;
        std::int16_t n;
        std::int32_t find, last, count;
    } cases[] = {
        {"a.b.c", ".", 2, 4, 4, 2}, {"a.b.c", ".", 3, 0, 4, 2},
        {"a.b.c", ".", 0, 2, 4, 2}, {"aaaa", "aa", 2, 2, 3, 3}, // overlapping occurrences count
        {"aaa", "aa", 1, 1, 2, 2},  {"abc", "x", 1, 0, 0, 0},
        {"abc", "", 1, 0, 0, 0}, // an empty separator never occurs, never loops
        {"", "", 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        EXPECT_EQ(StringFind(c.text, c.sep, c.n), c.find);
        EXPECT_EQ(StringFindLast(c.text, c.sep), c.last);
        EXPECT_EQ(StringCount(c.text, c.sep), c.count);
    }
    EXPECT_TRUE(StringContains("abc", "bc"));
    // An empty pattern counts as contained in non-empty text but not in empty text, and matching
    // is case-sensitive.
    EXPECT_TRUE(StringContains("abc", ""));
    EXPECT_FALSE(StringContains("", ""));
    EXPECT_FALSE(StringContains("abc", "C"));
}

TEST(MXString, Replace) {
    // Replacement scans left to right and resumes after each inserted text, so "aaa" with "aa"
    // becomes "ba" and a replacement containing the search text is not replaced again.
    struct Case {
        const char *text, *search, *replacement, *want;
    } cases[] = {
        {"<%A><%A>", "<%A>", "x", "xx"},
        {"<%A>", "<%A>", "<%A><%A>", "<%A><%A>"}, // the replacement is never searched
        {"aaa", "aa", "b", "ba"},                 // no overlapping replacements
        {"head <%A> tail", "<%A>", "", "head  tail"},
        {"abc", "", "x", "abc"}, // empty search: unchanged, never loops
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringReplace(c.text, c.search, c.replacement), c.want) << c.text;
    }
}

TEST(MXString, TrimsAndCharacterClasses) {
    // Spaces are stripped at both ends and each inner run collapses to one, while tabs are neither
    // stripped nor collapsed.
    EXPECT_EQ(FullTrim("  a   b  "), "a b");
    EXPECT_EQ(FullTrim("\ta  \tb"), "\ta \tb"); // tabs are kept
    EXPECT_EQ(FullTrim("   "), "");
    EXPECT_EQ(LeadingSpaceCount("   x "), 3);
    EXPECT_EQ(LeadingSpaceCount("   "), 3);
    EXPECT_EQ(LeadingSpaceCount(""), 0);
    // The second argument lists extra characters accepted besides digits or letters, and empty
    // text passes.
    EXPECT_TRUE(IsDigits("", ""));
    EXPECT_TRUE(IsDigits("0129", ""));
    EXPECT_FALSE(IsDigits("12a", ""));
    EXPECT_TRUE(IsDigits("1.5", "."));
    EXPECT_TRUE(IsAlphaNumeric("", "_."));
    EXPECT_TRUE(IsAlphaNumeric("my.tpl_1", "_."));
    EXPECT_FALSE(IsAlphaNumeric("a-b", "_."));
    EXPECT_FALSE(IsAlphaNumeric("caf\xE9", "")); // only a-z, A-Z count as letters
}

TEST(MXString, Tokenize) {
    // Only one trailing separator is dropped, so "a,b," gives two tokens while "a,b,," keeps an
    // empty third token, and "," gives one empty token; empty text gives none. With trim on, each
    // token loses its surrounding spaces. A multi-character separator matches only as a whole, so
    // "\r\n" does not split at a lone "\n".
    struct Case {
        const char *text, *sep;
        bool trim;
        TokenList want;
    } cases[] = {
        {"a,b,", ",", false, Tokens({"a", "b"})},
        {"a,,b", ",", false, Tokens({"a", "", "b"})},
        {"a,b,,", ",", false, Tokens({"a", "b", ""})},
        {",", ",", false, Tokens({""})},
        {",a", ",", false, Tokens({"", "a"})},
        {"", ",", false, Tokens({})},
        {" a & b ", "&", true, Tokens({"a", "b"})},
        {" a & b ", "&", false, Tokens({" a ", " b "})},
        {"l1\r\nl2\r\n", "\r\n", false, Tokens({"l1", "l2"})},
        {"l1\nl2", "\r\n", false, Tokens({"l1\nl2"})},
        {"abc", "", false, Tokens({"abc"})}, // empty separator: one token, never loops
    };
    for (const auto& c : cases) {
        TokenList got{"stale", "stale"};
        StringTokenize(c.text, got, c.sep, c.trim);
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(MXString, Tokenize2) {
    // Each character of delims splits on its own, and unlike StringTokenize a delimiter at the end
    // still yields an empty last token, as "<a>" shows with empty tokens on both sides.
    struct Case {
        const char *text, *delims;
        TokenList want;
    } cases[] = {
        {"a<b>c", "<>", Tokens({"a", "b", "c"})},
        {"<a>", "<>", Tokens({"", "a", ""})},
        {"a<<b", "<>", Tokens({"a", "", "b"})},
        {" a b ", "<>", Tokens({" a b "})},
        {"", "<>", Tokens({})},
        {"abc", "", Tokens({"abc"})},
    };
    for (const auto& c : cases) {
        TokenList got{"stale"};
        StringTokenize2(c.text, got, c.delims);
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(MXString, TrimToFit) {
    // Width 5 keeps as many leading characters as fit beside "...", here two; at width 3 only the
    // ellipsis remains, and anything narrower than the ellipsis gives empty text.
    CharSurface surface;
    EXPECT_EQ(TrimToFit("abcdef", surface, 6), "abcdef");
    EXPECT_EQ(TrimToFit("abcdef", surface, 5), "ab...");
    EXPECT_EQ(TrimToFit("abcdef", surface, 3), "...");
    EXPECT_EQ(TrimToFit("abcdef", surface, 2), ""); // too narrow for "..."
}

TEST(MXString, TrimPathToFit) {
    CharSurface surface;
    // Leading directories are replaced by "/.../" one at a time until the path fits: at width 20
    // dropping home gives 20 characters, at 16 dropping user gives 15, and at 13 only the file
    // name follows the ellipsis. Narrower than that, the bare file name is returned even when it
    // is still too wide, unless trimName is set, which cuts it with an ellipsis to the width, as
    // "fil..." at 6.
    struct Case {
        const char* path;
        double width;
        bool trimName;
        const char* want;
    } cases[] = {
        {"/home/user/c/file.txt", 21, false, "/home/user/c/file.txt"},
        {"/home/user/c/file.txt", 20, false, "/.../user/c/file.txt"},
        {"/home/user/c/file.txt", 16, false, "/.../c/file.txt"},
        {"/home/user/c/file.txt", 13, false, "/.../file.txt"},
        {"/home/user/c/file.txt", 12, false, "file.txt"},
        {"/home/user/c/file.txt", 6, false, "file.txt"},
        {"/home/user/c/file.txt", 6, true, "fil..."},
        {"/a/b/file.txt", 12, false, "file.txt"},    // the elided form is wider than the path
        {"/file.txt", 8, false, "file.txt"},         // one slash: ".../file.txt" is wider
        {"dir/file.txt", 11, false, ".../file.txt"}, // as wide as the path: kept
        {"longname.txt", 8, false, "longname.txt"},  // no slash, not trimmed
        {"longname.txt", 8, true, "longn..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " @ " + std::to_string(c.width));
        EXPECT_EQ(TrimPathToFit(c.path, surface, c.width, c.trimName), c.want);
    }
}

} // namespace
