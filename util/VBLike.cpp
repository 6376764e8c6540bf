#include "util/VBLike.h"

#include "runtime/client/ErrorBlock.h"

using corvane::Procedure;

namespace text {

namespace {
const char msModule[] = "VBLike";
// Matching stands in for an operator of the language, run for every line
// against every pattern: it keeps its error block but reports no entry to
// the trace, which would otherwise be mostly its own lines.
constexpr bool kUntraced = false;
} // namespace

std::size_t LikePattern::SkipEmptyLists(std::size_t p) const {
    while (p + 1 < msPattern.size() && msPattern[p] == '[' && msPattern[p + 1] == ']')
        p += 2;
    return p;
}

bool LikePattern::Accepts(std::size_t& p, unsigned char c) const {
    const auto token = static_cast<unsigned char>(msPattern[p]);
    if (token != '[') {
        ++p;
        if (token == '?') return true;
        if (token == '#') return c >= '0' && c <= '9';
        return c == token;
    }
    // A valid pattern closes every list.
    const std::size_t close = msPattern.find(']', p + 1);
    std::size_t j = p + 1;
    p = close + 1;
    const bool bNegate = msPattern[j] == '!';
    if (bNegate) ++j;
    bool bIn = false;
    for (; j < close; ++j) {
        const auto lo = static_cast<unsigned char>(msPattern[j]);
        auto hi = lo;
        if (j + 2 < close && msPattern[j + 1] == '-') {
            hi = static_cast<unsigned char>(msPattern[j + 2]);
            j += 2;
        }
        bIn = bIn || (c >= lo && c <= hi);
    }
    return bIn != bNegate;
}

LikePattern::LikePattern(const vb::String& sPattern) : msPattern(sPattern) {
    Procedure proc(msModule, "LikePattern");
    proc.Run([&] {
        // Check every list once; the prefix is what the leading literal
        // characters and one-character lists stand for.
        bool bPrefix = true;
        const std::size_t n = msPattern.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char c = msPattern[i];
            if (c != '[') {
                bPrefix = bPrefix && c != '?' && c != '#' && c != '*';
                if (bPrefix) {
                    msPrefix += c;
                    mlAfterPrefix = i + 1;
                }
                continue;
            }
            const std::size_t close = msPattern.find(']', i + 1);
            if (close == vb::String::npos) {
                mbValid = false;
                return;
            }
            if (close == i + 1) { // "[]" stands for nothing
                if (bPrefix) mlAfterPrefix = close + 1;
                i = close;
                continue;
            }
            std::size_t j = i + 1;
            const bool bNegate = msPattern[j] == '!';
            if (bNegate) ++j;
            std::size_t lRanges = 0;
            bool bOneChar = true; // every range so far stands for one character
            for (; j < close; ++j, ++lRanges) {
                if (j + 2 < close && msPattern[j + 1] == '-') {
                    const auto lo = static_cast<unsigned char>(msPattern[j]);
                    const auto hi = static_cast<unsigned char>(msPattern[j + 2]);
                    if (hi < lo) {
                        mbValid = false;
                        return;
                    }
                    bOneChar = bOneChar && hi == lo;
                    j += 2;
                }
            }
            bPrefix = bPrefix && !bNegate && lRanges == 1 && bOneChar;
            if (bPrefix) {
                msPrefix += msPattern[close - 1]; // "[x]" or "[x-x]"
                mlAfterPrefix = close + 1;
            }
            i = close;
        }
    });
    if (!mbValid) {
        msPrefix.clear();
        mlAfterPrefix = 0;
    }
}

bool LikePattern::Matches(const vb::String& sText) const {
    bool result = false;
    Procedure proc(msModule, "Matches", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine, "",
                   kUntraced);
    proc.Run([&] {
        // A text that does not begin as every match does is told at once.
        if (!mbValid || sText.compare(0, msPrefix.size(), msPrefix) != 0) return;
        // Every token but "*" takes exactly one character, so remembering the
        // last star is enough to backtrack; the prefix's tokens are passed.
        constexpr std::size_t kNone = vb::String::npos;
        const std::size_t n = sText.size(), m = msPattern.size();
        std::size_t t = msPrefix.size(), p = mlAfterPrefix;
        std::size_t afterStar = kNone, starT = 0; // the last star: behind it, and where it began
        while (t < n) {
            p = SkipEmptyLists(p);
            if (p < m && msPattern[p] == '*') {
                afterStar = ++p;
                starT = t;
            } else if (p < m && Accepts(p, static_cast<unsigned char>(sText[t]))) {
                ++t;
            } else if (afterStar != kNone) {
                p = afterStar;
                t = ++starT;
            } else {
                return;
            }
        }
        p = SkipEmptyLists(p);
        while (p < m && msPattern[p] == '*')
            p = SkipEmptyLists(p + 1);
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
