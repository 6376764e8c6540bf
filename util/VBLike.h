#pragma once
// The language's Like operator with binary comparison: the whole text must
// match the whole pattern. "?" is any one character, "*" any run of
// characters (none included), "#" one digit 0-9, "[list]" one character of
// the list (ranges such as "a-z" allowed; "-" first or last stands for
// itself), "[!list]" one character not in it, "[]" nothing at all; every
// other character stands for itself. Characters compare by their codes.
//
// An invalid pattern (an unclosed "[" or a descending range) matches no text.

#include "platform/vb/Error.h"

#include <vector>

namespace text {

// A pattern parsed once for matching many texts.
class LikePattern {
public:
    LikePattern() = default; // the empty pattern: matches only the empty text
    explicit LikePattern(const vb::String& sPattern);

    bool Matches(const vb::String& sText) const;
    bool Valid() const { return mbValid; }
    // What every text the pattern matches begins with: the characters its
    // leading one-character tokens stand for ("ab[?]c" in "ab[?]c*d").
    const vb::String& LiteralPrefix() const { return msPrefix; }

private:
    struct Token {
        enum Kind { Literal, AnyChar, Digit, Star, Set } eKind;
        unsigned char cLiteral = 0;
        bool bNegate = false;
        std::vector<std::pair<unsigned char, unsigned char>> aRanges; // for Set
        bool Accepts(unsigned char c) const;
    };

    std::vector<Token> matTokens;
    bool mbValid = true;
    vb::String msPrefix;
};

bool Like(const vb::String& sText, const vb::String& sPattern);

// The pattern that matches exactly `sText`: every pattern character of it
// is put in brackets.
vb::String LikeEscape(const vb::String& sText);

} // namespace text
