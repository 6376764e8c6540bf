#include "util/VBLike.h"

#include "runtime/client/ErrorBlock.h"

using corvane::Procedure;

namespace text {

namespace {
const char msModule[] = "VBLike";
}

bool LikePattern::Token::Accepts(unsigned char c) const {
    switch (eKind) {
    case Literal:
        return c == cLiteral;
    case AnyChar:
        return true;
    case Digit:
        return c >= '0' && c <= '9';
    case Set: {
        bool bIn = false;
        for (const auto& [lo, hi] : aRanges)
            bIn = bIn || (c >= lo && c <= hi);
        return bIn != bNegate;
    }
    case Star:
        break;
    }
    return false;
}

LikePattern::LikePattern(const vb::String& sPattern) {
    Procedure proc(msModule, "LikePattern");
    proc.Run([&] {
        const std::size_t n = sPattern.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(sPattern[i]);
            Token token{Token::Literal, c, false, {}};
            if (c == '?') {
                token.eKind = Token::AnyChar;
            } else if (c == '#') {
                token.eKind = Token::Digit;
            } else if (c == '*') {
                token.eKind = Token::Star;
            } else if (c == '[') {
                const std::size_t close = sPattern.find(']', i + 1);
                if (close == vb::String::npos) {
                    mbValid = false;
                    return;
                }
                std::size_t j = i + 1;
                if (j == close) { // "[]" stands for nothing
                    i = close;
                    continue;
                }
                token.eKind = Token::Set;
                if (sPattern[j] == '!') {
                    token.bNegate = true;
                    ++j;
                }
                for (; j < close; ++j) {
                    const auto lo = static_cast<unsigned char>(sPattern[j]);
                    if (j + 2 < close && sPattern[j + 1] == '-') {
                        const auto hi = static_cast<unsigned char>(sPattern[j + 2]);
                        if (hi < lo) {
                            mbValid = false;
                            return;
                        }
                        token.aRanges.emplace_back(lo, hi);
                        j += 2;
                    } else {
                        token.aRanges.emplace_back(lo, lo);
                    }
                }
                i = close;
            }
            matTokens.push_back(std::move(token));
        }
    });
    if (!mbValid) matTokens.clear();
    for (const Token& token : matTokens) {
        const bool bOne =
            token.eKind == Token::Literal ||
            (token.eKind == Token::Set && !token.bNegate && token.aRanges.size() == 1 &&
             token.aRanges[0].first == token.aRanges[0].second);
        if (!bOne) break;
        msPrefix += static_cast<char>(token.eKind == Token::Literal ? token.cLiteral
                                                                    : token.aRanges[0].first);
    }
}

bool LikePattern::Matches(const vb::String& sText) const {
    bool result = false;
    Procedure proc(msModule, "Matches");
    proc.Run([&] {
        // A text that does not begin as every match does is told at once.
        if (!mbValid || sText.compare(0, msPrefix.size(), msPrefix) != 0) return;
        // Every token but "*" takes exactly one character, so remembering the
        // last star is enough to backtrack; the prefix's tokens are passed.
        const std::size_t n = sText.size(), m = matTokens.size();
        std::size_t t = msPrefix.size(), p = msPrefix.size(), starP = m, starT = 0;
        while (t < n) {
            if (p < m && matTokens[p].eKind == Token::Star) {
                starP = p++;
                starT = t;
            } else if (p < m && matTokens[p].Accepts(static_cast<unsigned char>(sText[t]))) {
                ++p;
                ++t;
            } else if (starP < m) {
                p = starP + 1;
                t = ++starT;
            } else {
                return;
            }
        }
        while (p < m && matTokens[p].eKind == Token::Star)
            ++p;
        result = p == m;
    });
    return result;
}

bool Like(const vb::String& sText, const vb::String& sPattern) {
    return LikePattern(sPattern).Matches(sText);
}

vb::String LikeEscape(const vb::String& sText) {
    vb::String result;
    Procedure proc(msModule, "LikeEscape");
    proc.Run([&] {
        result.reserve(sText.size());
        for (char c : sText) {
            if (c == '?' || c == '*' || c == '#' || c == '[') {
                result.append(1, '[').append(1, c).append(1, ']');
            } else {
                result.push_back(c);
            }
        }
    });
    return result;
}

} // namespace text
