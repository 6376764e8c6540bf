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

#include <cstddef>

namespace text {

// A pattern checked once for matching many texts. It keeps nothing but
// its own text and the literal start of every match: a template file holds
// a pattern for each of its lines.
class LikePattern {
public:
    LikePattern() = default; // the empty pattern: matches only the empty text
    explicit LikePattern(const vb::String& sPattern);

    bool Matches(const vb::String& sText) const;
    bool Valid() const { return mbValid; }
    const vb::String& Text() const { return msPattern; }
    // What every text the pattern matches begins with: the characters its
    // leading one-character tokens stand for ("ab[?]c" in "ab[?]c*d").
    const vb::String& LiteralPrefix() const { return msPrefix; }

private:
    // Whether the token at pattern position p (never "[]") takes the
    // character c; p moves on to the next token.
    bool Accepts(std::size_t& p, unsigned char c) const;
    // The position of the first token at or after p that is not "[]".
    std::size_t SkipEmptyLists(std::size_t p) const;

    vb::String msPattern;
    vb::String msPrefix;
    std::size_t mlAfterPrefix = 0; // the pattern position behind the prefix's tokens
    bool mbValid = true;
};

bool Like(const vb::String& sText, const vb::String& sPattern);

// The pattern that matches exactly `sText`: every pattern character of it
// is put in brackets.
vb::String LikeEscape(const vb::String& sText);

} // namespace text
