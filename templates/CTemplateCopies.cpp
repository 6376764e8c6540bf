// A second copy of a template's header, footer or module block in code (a
// block pasted twice, or code merged from two copies): a removal takes out
// one and would leave the other behind, a handler whose labels or
// constants are gone, so it takes out neither.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"

#include <algorithm>
#include <string>
#include <vector>

std::int32_t CTemplate::WholeCopyAt(const MXString::TokenList& asLines,
                                    const codetext::NormalForms& asNormal, std::int32_t lFrom,
                                    std::int32_t lTo, std::int32_t lFirstRecord,
                                    std::int32_t lLastRecord) const {
    // The records a copy holds lines of: code the template writes. Comments
    // cannot keep the code from compiling, and may look like the
    // developer's own, as may a line that holds nothing but placeholders.
    // A copy begins at the line of the first record that is always
    // written, since those before may all be left out.
    auto isComment = [](const vb::String& sNormal) {
        return sNormal.starts_with('\'') || sNormal.starts_with("rem ") || sNormal == "rem";
    };
    const std::int64_t key =
        (static_cast<std::int64_t>(lFirstRecord) << 32) | static_cast<std::uint32_t>(lLastRecord);
    auto cached = mmCopyRecords.find(key);
    if (cached == mmCopyRecords.end()) {
        tCopyRecords made;
        for (std::int32_t r = std::max(lFirstRecord, 1); r <= lLastRecord; ++r) {
            const tLine& l = matLine[r];
            if (l.eType != ltScript || l.sNormal.empty() || isComment(l.sNormal) ||
                !MayBeWritten(l.sIfCondition) ||
                l.sLike.Text().find_first_not_of("* ") == vb::String::npos)
                continue;
            made.alRecords.push_back(r);
        }
        const auto always =
            std::find_if(made.alRecords.begin(), made.alRecords.end(),
                         [&](std::int32_t k) { return matLine[k].sIfCondition.empty(); });
        made.anchor = static_cast<std::size_t>(always - made.alRecords.begin());
        made.lLines = static_cast<std::int32_t>(
            std::count_if(always, made.alRecords.end(),
                          [&](std::int32_t k) { return matLine[k].sIfCondition.empty(); }));
        cached = mmCopyRecords.emplace(key, std::move(made)).first;
    }
    const std::vector<std::int32_t>& alRecords = cached->second.alRecords;
    const std::size_t anchor = cached->second.anchor;
    if (anchor == alRecords.size()) return 0;
    lTo = std::min(lTo, codetext::LastLine(asLines));
    // A copy's anchor has a line of its own below it for every other record
    // that is always written: where too few lines are left, none begins.
    const std::int32_t lLastAnchor = lTo - cached->second.lLines + 1;

    // A line is matched as a removal would keep it: without the number it
    // may carry. Only a line whose start agrees is normalised.
    auto matches = [&](std::int32_t r, std::int32_t i) {
        const vb::String& sLine = asLines[i];
        const std::size_t first = sLine.size() - vb::TrimBlanksLeft(sLine).size();
        if (first == sLine.size() || sLine[first] < '0' || sLine[first] > '9')
            return MayMatch(matLine[r].sLike, sLine) && MatchesRecord(r, asNormal[i]);
        // A line number: digits, then a blank or the line's end.
        std::size_t end = first;
        while (end < sLine.size() && sLine[end] >= '0' && sLine[end] <= '9')
            ++end;
        const std::string_view sCode = std::string_view(sLine).substr(
            end == sLine.size() || vb::IsBlank(sLine[end]) ? end : 0);
        return codetext::NormalStartsWith(sCode, matLine[r].sLike.oLike.LiteralPrefix()) &&
               MatchesRecord(r, codetext::NormalLine(vb::String(sCode)));
    };
    for (std::int32_t i = std::max(lFrom, 1); i <= lLastAnchor; ++i) {
        if (!matches(alRecords[anchor], i)) continue;
        std::int32_t j = i + 1;
        bool bWhole = true;
        for (std::size_t k = anchor + 1; k < alRecords.size() && bWhole; ++k) {
            while (j <= lTo && (asNormal[j].empty() || isComment(asNormal[j])))
                ++j;
            if (j <= lTo && matches(alRecords[k], j)) {
                ++j;
            } else {
                bWhole = !matLine[alRecords[k]].sIfCondition.empty(); // may be left out
            }
        }
        if (!bWhole) continue;
        // It begins with the lines above that the records before it wrote.
        std::int32_t lFirst = i;
        for (std::size_t k = anchor; k-- > 0;) {
            std::int32_t j = lFirst - 1;
            while (j >= lFrom && (asNormal[j].empty() || isComment(asNormal[j])))
                --j;
            if (j >= lFrom && matches(alRecords[k], j)) lFirst = j;
        }
        return lFirst;
    }
    return 0;
}

bool CTemplate::ReportWholeCopy(const char* sWhat, const MXString::TokenList& asLines,
                                const codetext::NormalForms& asNormal, std::int32_t lFrom,
                                std::int32_t lTo, std::int32_t lFirstRecord,
                                std::int32_t lLastRecord) {
    const std::int32_t lAt = WholeCopyAt(asLines, asNormal, lFrom, lTo, lFirstRecord, lLastRecord);
    if (lAt == 0) return false;
    ReportError("    Code holds a copy of the Template's " + vb::String(sWhat) +
                ", which a removal would leave behind; Line=" + std::to_string(lAt) + " [" +
                asLines[lAt] + "]");
    return true;
}
