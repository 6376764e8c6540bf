#include "util/VBLike.h"

#include <gtest/gtest.h>

namespace {

TEST(VBLike, MatchesLikeTheLanguage) {
    struct Case {
        const char *text, *pattern;
        bool want;
    } cases[] = {
        {"", "", true},
        {"a", "", false},
        {"", "*", true},
        {"abc", "a*", true},
        {"abc", "*c", true},
        {"abc", "*b", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"aXbXc", "a*b*c", true},
        {"abcbd", "*b?", true},
        {"on error goto errhandler", "on error goto *", true},
        {"On Error GoTo x", "on error goto *", false}, // binary compare
        {"x1", "x#", true},
        {"xa", "x#", false},
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"q", "[!a-m]", true},
        {"c", "[!a-m]", false},
        {"-", "[a-]", true},
        {"-", "[-a]", true},
        {"b", "[a-]", false},
        {"ab", "a[]b", true}, // "[]" stands for nothing
        {"z", "[!]", true},   // not in the empty list: any character
        {"*", "[*]", true},   // pattern characters in brackets match themselves
        {"x", "[*]", false},
        {"#1", "[#]#", true},
        {"a]", "a]", true}, // a closing bracket outside a list is itself
        {"\xE9t\xE9", "?t?", true},
        {"\xE9", "[\xC0-\xFF]", true}, // codes above 127 compare as unsigned
        {"a[b", "a[b", false},         // an unclosed list is invalid: no match
        {"b", "[z-a]", false},         // so is a descending range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Like(c.text, c.pattern), c.want) << c.text << " Like " << c.pattern;
    }
    EXPECT_FALSE(text::LikePattern("[z-a]").Valid());
    EXPECT_TRUE(text::LikePattern("[a-z]*").Valid());
}

TEST(VBLike, EveryMatchBeginsWithTheLiteralPrefix) {
    struct Case {
        const char *pattern, *prefix, *match;
    } cases[] = {
        {"on error goto *", "on error goto ", "on error goto x"},
        {"a[?]b#c", "a?b", "a?b1c"},
        {"a[]b*", "ab", "abz"},
        {"x?y", "x", "xzy"},
        {"*x", "", "zx"},
        {"[ab]c", "", "bc"},
        {"[!a]", "", "b"},
        {"[z-a]", "", nullptr}, // invalid: matches nothing
    };
    for (const auto& c : cases) {
        const text::LikePattern pattern(c.pattern);
        EXPECT_EQ(pattern.LiteralPrefix(), c.prefix) << c.pattern;
        if (c.match) {
            EXPECT_TRUE(pattern.Matches(c.match)) << c.pattern;
        }
    }
}

TEST(VBLike, EscapedTextMatchesOnlyItself) {
    const char* texts[] = {"if x# > 1 then", "a?b*c", "arr[1] = 2", "plain"};
    for (const char* t : texts) {
        const vb::String pattern = text::LikeEscape(t);
        EXPECT_TRUE(text::Like(t, pattern)) << pattern;
    }
    EXPECT_FALSE(text::Like("if x1 > 1 then", text::LikeEscape("if x# > 1 then")));
    EXPECT_FALSE(text::Like("aXbYc", text::LikeEscape("a?b*c")));
}

TEST(VBLike, LongStarsStayFast) {
    // Backtracking remembers only the last star: a hostile pattern stays linear per star.
    const vb::String text(5000, 'a');
    EXPECT_FALSE(text::Like(text, "*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(text::Like(text, "*a*a*a*a*a*a*a*a*"));
}

} // namespace
