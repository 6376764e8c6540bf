#pragma once
// Free functions on texts used throughout the add-in: searching for and
// cutting at separators, tokenising, placeholder replacement, blank
// collapsing, character-class tests, and shortening a text or a path to a
// display width.
//
// Positions are 1-based and 0 means "not found"; every comparison is exact
// (case counts). Token lists are numbered from 1 and keep an empty entry 0,
// so `tokens.size() - 1` is the token count (an empty list holds entry 0
// only).
//
// The counting, searching and splitting functions find no occurrence of an
// empty separator, so they always end.

#include "platform/vb/Error.h"
#include "util/TextSurface.h"

#include <cstdint>
#include <vector>

namespace MXString {

using TokenList = std::vector<vb::String>;

// Search and cut
vb::String StringAfter(const vb::String& sText, const vb::String& sSeparator);
vb::String StringBefore(const vb::String& sText, const vb::String& sSeparator);
bool StringStarts(const vb::String& sText, const vb::String& sPrefix);
bool StringEnds(const vb::String& sText, const vb::String& sSuffix);
vb::String StringAfterLast(const vb::String& sText, const vb::String& sSeparator);
std::int32_t StringFind(const vb::String& sText, const vb::String& sSeparator, std::int16_t iCount);
std::int32_t StringFindLast(const vb::String& sText, const vb::String& sSeparator);
std::int32_t StringCount(const vb::String& sText, const vb::String& sSeparator);
bool StringContains(const vb::String& sText, const vb::String& sPart);

// Transformations and tests
vb::String StringReplace(const vb::String& sText, const vb::String& sSearch,
                         const vb::String& sReplacement);
vb::String FullTrim(const vb::String& sText);
bool IsAlphaNumeric(const vb::String& sText, const vb::String& sExtra);
bool IsDigits(const vb::String& sText, const vb::String& sExtra);
std::int32_t LeadingSpaceCount(const vb::String& sText);
void StringTokenize(const vb::String& sText, TokenList& asTokens, const vb::String& sSeparator,
                    bool bTrim);
void StringTokenize2(const vb::String& sText, TokenList& asTokens, const vb::String& sDelimiters,
                     bool bFlag = false);

// Fitting to a display width, measured on `oSurface` in its own units.
vb::String TrimToFit(const vb::String& sText, TextSurface& oSurface, double dWidth);
vb::String TrimPathToFit(const vb::String& sPath, TextSurface& oSurface, double dWidth,
                         bool bTrimName);

} // namespace MXString
