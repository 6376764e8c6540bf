/*
 * Implements the text helpers on a private 1-based Find. Searching and counting go through
 * EachOccurrence, which restarts one character after each hit, so hits may overlap, whereas
 * StringReplace moves past the whole match. Each public function runs its body in a
 * corvane::Procedure and returns a result that starts empty, 0 or False. TrimPathToFit builds its
 * shortened paths from StringAfterLast, StringCount and Find, and calls TrimToFit only when asked.
 */
#include "util/MXString.h"

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"

using corvane::Procedure;

namespace MXString {

namespace {

const char msModule[] = "MXString";

// 1-based position of `sPart` in `sText` searching from `lStart`; 0 when it
// does not occur. An empty part never occurs here.
std::int32_t Find(const vb::String& sText, const vb::String& sPart, std::int32_t lStart = 1) {
    // Returning 0 for an empty part is what lets EachOccurrence and StringTokenize end; a start
    // below 1 would otherwise wrap when converted to an index.
    if (sPart.empty() || lStart < 1) return 0;
    // For example Find("a/b/c", "/", 3) searches from index 2, finds the slash at index 3 and
    // returns 4.
    const auto pos = sText.find(sPart, static_cast<std::size_t>(lStart - 1));
    return pos == vb::String::npos ? 0 : static_cast<std::int32_t>(pos) + 1;
}

// Visits each occurrence, searching again from one character after the start
// of the previous one (so overlapping occurrences count), until `visit`
// returns false.
template <class Visit>
void EachOccurrence(const vb::String& sText, const vb::String& sPart, Visit visit) {
    // Each retry starts past the last hit, so positions only grow and the loop ends when Find
    // returns 0; for "aaa" and "aa" it visits 1 and 2.
    for (std::int32_t pos = Find(sText, sPart); pos > 0 && visit(pos);
         pos = Find(sText, sPart, pos + 1)) {
    }
}

// The 1-based tail of a text from position `lFrom` on.
vb::String Mid(const vb::String& sText, std::int32_t lFrom) {
    const auto from = static_cast<std::size_t>(lFrom - 1);
    // A start beyond the end, as in Mid("ab=", 4) after a trailing separator, gives the empty
    // text.
    return from < sText.size() ? sText.substr(from) : vb::String();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    // Bytes above 127 never count as letters.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True when every character passes `test` or is one of `sExtra`.
template <class Test>
bool AllCharacters(const vb::String& sText, const vb::String& sExtra, Test test) {
    // An empty text passes, whatever the test.
    for (char c : sText) {
        if (!test(c) && sExtra.find(c) == vb::String::npos) return false;
    }
    return true;
}

} // namespace

vb::String StringAfter(const vb::String& sText, const vb::String& sSeparator) {
    vb::String result;
    Procedure proc(msModule, "StringAfter");
    proc.Run([&] {
        // An empty separator gives the whole text back.
        if (sSeparator.empty()) {
            result = sText;
            return;
        }
        const std::int32_t pos = Find(sText, sSeparator);
        // "a=b=c" with "=" gives "b=c"; a missing separator leaves the result empty.
        if (pos > 0) result = Mid(sText, pos + static_cast<std::int32_t>(sSeparator.size()));
    });
    return result;
}

vb::String StringBefore(const vb::String& sText, const vb::String& sSeparator) {
    vb::String result;
    Procedure proc(msModule, "StringBefore");
    proc.Run([&] {
        const std::int32_t pos = Find(sText, sSeparator);
        // pos > 1 leaves the result empty both when the separator is missing and when it opens the
        // text: "key=val" gives "key", "=val" gives the empty text.
        if (pos > 1) result = sText.substr(0, static_cast<std::size_t>(pos - 1));
    });
    return result;
}

bool StringStarts(const vb::String& sText, const vb::String& sPrefix) {
    bool result = false;
    Procedure proc(msModule, "StringStarts");
    // compare limits its range to the text, so a text shorter than the prefix compares unequal; an
    // empty prefix matches any text.
    proc.Run([&] { result = sText.compare(0, sPrefix.size(), sPrefix) == 0; });
    return result;
}

bool StringEnds(const vb::String& sText, const vb::String& sSuffix) {
    bool result = false;
    Procedure proc(msModule, "StringEnds");
    proc.Run([&] {
        // The length test comes first, since the subtraction would wrap for a suffix longer than
        // the text.
        result = sText.size() >= sSuffix.size() &&
                 sText.compare(sText.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
    });
    return result;
}

vb::String StringAfterLast(const vb::String& sText, const vb::String& sSeparator) {
    vb::String result;
    Procedure proc(msModule, "StringAfterLast");
    proc.Run([&] {
        // "a/b/c" with "/": the last slash is at 4, giving "c".
        const std::int32_t pos = StringFindLast(sText, sSeparator);
        if (pos > 0) result = Mid(sText, pos + static_cast<std::int32_t>(sSeparator.size()));
    });
    return result;
}

std::int32_t StringFind(const vb::String& sText, const vb::String& sSeparator,
                        std::int16_t iCount) {
    std::int32_t result = 0;
    Procedure proc(msModule, "StringFind");
    proc.Run([&] {
        std::int16_t iSeen = 0;
        // The visitor stops after the iCount-th hit: "a,b,c" with "," and iCount 2 stops at
        // position 4.
        EachOccurrence(sText, sSeparator, [&](std::int32_t pos) {
            result = pos;
            return ++iSeen < iCount;
        });
        // Fewer hits than asked resets the result, so iCount 3 on "a,b,c" gives 0; an iCount of 1
        // or less keeps the first hit, or 0 when there is none.
        if (iSeen < iCount && iCount > 1) result = 0;
    });
    return result;
}

std::int32_t StringFindLast(const vb::String& sText, const vb::String& sSeparator) {
    std::int32_t result = 0;
    Procedure proc(msModule, "StringFindLast");
    proc.Run([&] {
        EachOccurrence(sText, sSeparator, [&](std::int32_t pos) {
            result = pos;
            return true;
        });
    });
    return result;
}

std::int32_t StringCount(const vb::String& sText, const vb::String& sSeparator) {
    std::int32_t result = 0;
    Procedure proc(msModule, "StringCount");
    proc.Run([&] {
        // Overlapping hits count: "aaaa" holds "aa" three times.
        EachOccurrence(sText, sSeparator, [&](std::int32_t) {
            ++result;
            return true;
        });
    });
    return result;
}

bool StringContains(const vb::String& sText, const vb::String& sPart) {
    bool result = false;
    Procedure proc(msModule, "StringContains");
    proc.Run(
        [&] { result = sPart.empty() ? !sText.empty() : sText.find(sPart) != vb::String::npos; });
    return result;
}

vb::String StringReplace(const vb::String& sText, const vb::String& sSearch,
                         const vb::String& sReplacement) {
    vb::String result;
    Procedure proc(msModule, "StringReplace");
    proc.Run([&] {
        // An empty search text would match at every position, so the text comes back unchanged.
        if (sSearch.empty()) {
            result = sText;
            return;
        }
        result.reserve(sText.size());
        std::size_t from = 0;
        // Matches do not overlap and the search resumes after the replaced match, so inserted text
        // is never searched again: "aaa" with "aa" replaced by "b" gives "ba".
        for (auto pos = sText.find(sSearch); pos != vb::String::npos;
             pos = sText.find(sSearch, from)) {
            result.append(sText, from, pos - from).append(sReplacement);
            from = pos + sSearch.size();
        }
        result.append(sText, from);
    });
    return result;
}

vb::String FullTrim(const vb::String& sText) {
    vb::String result;
    Procedure proc(msModule, "FullTrim");
    proc.Run([&] {
        // Runs of characters between blanks, each copied whole.
        result.reserve(sText.size());
        // Only the space character counts as blank: "  a   b " gives "a b", and a text of spaces
        // alone gives the empty text.
        std::size_t from = sText.find_first_not_of(' ');
        while (from != vb::String::npos) {
            // min turns the npos of the last run into the end of the text.
            const std::size_t blank = std::min(sText.find(' ', from), sText.size());
            // One space goes between runs, never before the first.
            if (!result.empty()) result += ' ';
            result.append(sText, from, blank - from);
            from = sText.find_first_not_of(' ', blank);
        }
    });
    return result;
}

bool IsAlphaNumeric(const vb::String& sText, const vb::String& sExtra) {
    bool result = false;
    Procedure proc(msModule, "IsAlphaNumeric");
    proc.Run([&] {
        // For example "ab_1" with sExtra "_" passes.
        result = AllCharacters(sText, sExtra, [](char c) { return IsDigit(c) || IsLetter(c); });
    });
    return result;
}

bool IsDigits(const vb::String& sText, const vb::String& sExtra) {
    bool result = false;
    Procedure proc(msModule, "IsDigits");
    proc.Run([&] { result = AllCharacters(sText, sExtra, IsDigit); });
    return result;
}

std::int32_t LeadingSpaceCount(const vb::String& sText) {
    std::int32_t result = 0;
    Procedure proc(msModule, "LeadingSpaceCount");
    proc.Run([&] {
        const auto first = sText.find_first_not_of(' ');
        // A text of spaces alone counts all of them; the empty text gives 0.
        result = static_cast<std::int32_t>(first == vb::String::npos ? sText.size() : first);
    });
    return result;
}

void StringTokenize(const vb::String& sText, TokenList& asTokens, const vb::String& sSeparator,
                    bool bTrim) {
    Procedure proc(msModule, "StringTokenize");
    proc.Run([&] {
        // The list is reset to the single empty entry 0, so the empty text yields no tokens.
        asTokens.assign(1, vb::String());
        if (sText.empty()) return;

        const auto length = static_cast<std::int32_t>(sText.size());
        const auto sepLength = static_cast<std::int32_t>(sSeparator.size());
        const bool endsWithSeparator = !sSeparator.empty() && StringEnds(sText, sSeparator);
        // The marker decides how the tail ends: after a trailing separator next() returns 0 and
        // the loop stops without an empty last token; otherwise the position just past the end
        // makes the tail a token. "a,b" yields "a" then "b" at marker 4; "a,b," yields "a" and "b"
        // only. An empty separator never matches, so the whole text becomes one token.
        const std::int32_t lEndMarker = endsWithSeparator ? 0 : length + 1;

        std::int32_t lStart = 1;
        auto next = [&] {
            const std::int32_t pos = Find(sText, sSeparator, lStart);
            return pos > 0 ? pos : lEndMarker;
        };
        // Separators at the start or side by side give empty tokens: ",a" yields "" and "a".
        for (std::int32_t pos = next(); pos > 0; pos = next()) {
            vb::String token = sText.substr(static_cast<std::size_t>(lStart - 1),
                                            static_cast<std::size_t>(pos - lStart));
            asTokens.push_back(bTrim ? vb::Trim(token) : std::move(token));
            // Without this break, next() would return the marker again from a start past the end,
            // so the loop would not end.
            if (pos == lEndMarker) break;
            lStart = pos + sepLength;
        }
    });
}

void StringTokenize2(const vb::String& sText, TokenList& asTokens, const vb::String& sDelimiters,
                     bool /*bFlag: accepted, tokens are never trimmed*/) {
    Procedure proc(msModule, "StringTokenize2");
    proc.Run([&] {
        // Each character of sDelimiters separates on its own and every delimiter opens a new
        // token, so empty tokens stay, a trailing one included: "a,,b," with "," yields "a", "",
        // "b", "".
        asTokens.assign(1, vb::String());
        if (sText.empty()) return;
        // Token 1 is opened before the first character is read.
        asTokens.emplace_back();
        for (char c : sText) {
            if (sDelimiters.find(c) == vb::String::npos) {
                asTokens.back().push_back(c);
            } else {
                asTokens.emplace_back();
            }
        }
    });
}

vb::String TrimToFit(const vb::String& sText, TextSurface& oSurface, double dWidth) {
    vb::String result;
    Procedure proc(msModule, "TrimToFit");
    proc.Run([&] {
        static const vb::String sEllipsis = "...";
        if (oSurface.TextWidth(sText) <= dWidth) {
            result = sText;
            return;
        }
        // When even the ellipsis is too wide the result stays empty.
        if (oSurface.TextWidth(sEllipsis) > dWidth) return;
        vb::String sCut = sText;
        // Drops one character per measurement; a cut down to nothing leaves just the ellipsis.
        while (!sCut.empty() && oSurface.TextWidth(sCut + sEllipsis) > dWidth)
            sCut.pop_back();
        result = sCut + sEllipsis;
    });
    return result;
}

vb::String TrimPathToFit(const vb::String& sPath, TextSurface& oSurface, double dWidth,
                         bool bTrimName) {
    vb::String result;
    Procedure proc(msModule, "TrimPathToFit");
    proc.Run([&] {
        static const vb::String sSlash = "/";
        // Measured once and used below to reject shortenings that come out wider than the full
        // path.
        const double dFullWidth = oSurface.TextWidth(sPath);
        if (dFullWidth <= dWidth) {
            result = sPath;
            return;
        }

        // A path ending in a slash gives an empty name.
        const vb::String sName = StringAfterLast(sPath, sSlash);
        const std::int32_t lSlashes = StringCount(sPath, sSlash);
        vb::String sCandidate;
        if (lSlashes == 0) {
            sCandidate = sPath; // a bare name: only cutting can make it fit
        } else if (lSlashes == 1) {
            // "/f.txt" first becomes ".../f.txt"; that goes back to the bare name when the
            // ellipsis form is wider than the full path.
            sCandidate = ".../" + sName;
            if (oSurface.TextWidth(sCandidate) > dFullWidth) sCandidate = sName;
        } else {
            // For an absolute path the root is empty, so candidates start with "/...".
            const vb::String sRoot = sPath.substr(0, sPath.find('/'));
            // Elide one more leading folder per try: from the 2nd slash on.
            sCandidate = sPath;
            std::int32_t pos = Find(sPath, sSlash);
            // For "/home/u/docs/f.txt" (slashes at 1, 6, 8, 13) the tries are "/.../u/docs/f.txt",
            // "/.../docs/f.txt", "/.../f.txt", and once no slash is left the root, ellipsis and
            // name; the loop stops as soon as a try fits.
            while (oSurface.TextWidth(sCandidate) > dWidth) {
                pos = Find(sPath, sSlash, pos + 1);
                if (pos == 0) {
                    sCandidate = sRoot + "/.../" + sName;
                    break;
                }
                sCandidate = sRoot + "/..." + Mid(sPath, pos);
            }
            // A candidate wider than the full path gives way to the path, and anything still too
            // wide to the bare name.
            if (oSurface.TextWidth(sCandidate) > dFullWidth) sCandidate = sPath;
            if (oSurface.TextWidth(sCandidate) > dWidth) sCandidate = sName;
        }
        // Without bTrimName the result may stay wider than dWidth, as with a long bare name.
        if (bTrimName && oSurface.TextWidth(sCandidate) > dWidth) {
            sCandidate = TrimToFit(sCandidate, oSurface, dWidth);
        }
        result = sCandidate;
    });
    return result;
}

} // namespace MXString
