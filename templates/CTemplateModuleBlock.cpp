// Finding a module's block in a declarations section: at its signature
// line, wherever the developer's own lines have put it since it was
// written, the template's lines following it as the writer writes them;
// and which of a section's signature lines its settings are read from.

#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"

#include <algorithm>
#include <string>

using corvane::Procedure;
using valueline::Choices;
using valueline::ChoicesWhere;
using valueline::kValueCount;
using valueline::Value;

namespace {

const char msModule[] = "CTemplate";

// The texts a condition's bit stands for when the writer decides.
const vb::String kGiven = "x";

} // namespace

std::vector<CTemplate::tSignatureRead>
CTemplate::SectionSignatures(const MXString::TokenList& asLines,
                             const codetext::NormalForms& asNormal) const {
    std::vector<tSignatureRead> signatures;
    for (std::int32_t i = 1; i <= codetext::LastLine(asLines); ++i) {
        if (!MaybeSignature(asLines[i])) continue;
        if (auto read = SignatureAt(asLines, asNormal, i)) signatures.push_back(*read);
    }
    return signatures;
}

std::int32_t CTemplate::OwnSignatureLine(const std::vector<tSignatureRead>& signatures) const {
    for (const tSignatureRead& read : signatures) {
        if (read.sName.empty() ||
            (read.lTemplate != 0 && matTemplate[read.lTemplate].eType == ttModule))
            return read.lLine;
    }
    return 0;
}

CTemplate::tSectionRead CTemplate::ReadSection(const MXString::TokenList& asLines,
                                               const codetext::NormalForms& asNormal) const {
    tSectionRead result;
    const std::vector<tSignatureRead> signatures = SectionSignatures(asLines, asNormal);
    if (signatures.empty()) return result;
    auto at = [&](std::int32_t lLine) {
        return std::find_if(signatures.begin(), signatures.end(),
                            [&](const tSignatureRead& read) { return read.lLine == lLine; });
    };
    std::vector<std::int32_t> alTried;
    for (const tSignatureRead& read : signatures) {
        if (read.lTemplate == 0 || matTemplate[read.lTemplate].eType != ttModule ||
            std::find(alTried.begin(), alTried.end(), read.lTemplate) != alTried.end())
            continue;
        alTried.push_back(read.lTemplate);
        result.block = FindModuleBlock(read.lTemplate, asLines, asNormal, &signatures);
        if (result.block.lFirst == 0) continue;
        result.signature = *at(result.block.lFirst);
        return result;
    }
    result.block = tModuleBlock();
    // Written after the section's leading lines; when it is a comment, those
    // leading lines now run on through it, so it ends one of them.
    const std::vector<std::int32_t> ends = codetext::PreambleEnds(asLines);
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        const auto read = at(*end + 1);
        if (read == signatures.end()) continue;
        result.signature = *read;
        return result;
    }
    if (const std::int32_t lOwn = OwnSignatureLine(signatures)) result.signature = *at(lOwn);
    return result;
}

CTemplate::tModuleBlock
CTemplate::FindModuleBlock(std::int32_t lTemplate, const MXString::TokenList& asLines,
                           const codetext::NormalForms& asNormal,
                           const std::vector<tSignatureRead>* signatures) const {
    tModuleBlock result;
    Procedure proc(msModule, "FindModuleBlock");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        const std::int32_t lCount = codetext::LastLine(asLines);

        // The template's lines that may be written, each with its value
        // line if it holds a value, and the conditions that decide them.
        struct Record {
            std::int32_t r;
            const tValueRecord* value;
        };
        std::vector<Record> aRecords;
        std::uint8_t mUsed = 0;
        bool bWritesEmpty = false;
        const std::vector<tValueRecord>& aValues = ValueRecords(lTemplate);
        for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
            const tLine& l = matLine[r];
            if (l.eType != ltScript || !MayBeWritten(l.sIfCondition)) continue;
            const auto value = std::find_if(aValues.begin(), aValues.end(),
                                            [&](const tValueRecord& v) { return v.lRecord == r; });
            aRecords.push_back({r, value == aValues.end() ? nullptr : &*value});
            mUsed |= ConditionBit(l.sIfCondition);
            bWritesEmpty = bWritesEmpty || l.sNormal.empty();
        }
        auto written = [&](std::int32_t r, std::uint8_t m) {
            auto given = [&](std::uint8_t bit) { return (m & bit) ? kGiven : vb::String(); };
            return ConditionHolds(matLine[r].sIfCondition, given(1), given(2), given(4), m & 8);
        };
        // Every choice of the conditions the template uses; those that write
        // the most lines first, so a block is never cut short.
        std::vector<std::uint8_t> aConditions;
        for (std::uint8_t m = 0; m < 16; ++m) {
            if ((m & ~mUsed) == 0) aConditions.push_back(m);
        }
        auto lines = [&](std::uint8_t m) {
            return std::count_if(aRecords.begin(), aRecords.end(),
                                 [&](const Record& rec) { return written(rec.r, m); });
        };
        std::stable_sort(aConditions.begin(), aConditions.end(),
                         [&](std::uint8_t a, std::uint8_t b) { return lines(a) > lines(b); });

        // The try that got furthest, for the message when none fits.
        std::int32_t lReach = -1, lMissLine = 0, lMissRecord = 0;
        auto missed = [&](std::int32_t lStart, std::int32_t i, std::int32_t r) {
            if (i - lStart <= lReach) return;
            lReach = i - lStart;
            lMissLine = i;
            lMissRecord = r;
        };

        // Whether line i can only be the developer's: no line of the
        // template could be it, nor a signature line.
        auto developers = [&](std::int32_t i) {
            if (asNormal[i].empty()) return !bWritesEmpty;
            if (MaybeSignature(asLines[i]) && IsSignature(asNormal[i])) return false;
            return std::none_of(aRecords.begin(), aRecords.end(), [&](const Record& rec) {
                return MayMatch(matLine[rec.r].sLike, asLines[i]) &&
                       MatchesRecord(rec.r, asNormal[i]);
            });
        };

        // A shorter block fits as far as it goes wherever a longer one was
        // edited by hand: the conditions that held are those the block's own
        // lines call for. A line that these conditions leave out, of the
        // template's lines after their last one, found where the longest
        // block would still stand, says that they are not the block's. Right
        // there a line of code that reads like it is that line, its values
        // edited or not; a comment line only as written (without
        // placeholders, or with values that are values), as a pattern alone
        // takes the developer's comments too. The developer's lines put in
        // among the block's push its last lines on by as many; past them,
        // only a line as written is the block's.
        auto disagrees = [&](std::size_t kAfter, std::int32_t lFrom, std::int32_t lFirstLine,
                             std::uint8_t m) {
            if (kAfter >= aRecords.size()) return false;
            // The longest block's lines that may still stand from lFrom on.
            std::int32_t lLeft = lFirstLine + static_cast<std::int32_t>(aRecords.size()) - lFrom;
            bool bPushed = false;
            for (std::int32_t i = lFrom; i <= lCount && lLeft > 0; ++i) {
                if (developers(i)) {
                    bPushed = true;
                    continue;
                }
                --lLeft;
                if (asNormal[i].empty()) continue;
                for (std::size_t k = kAfter; k < aRecords.size(); ++k) {
                    const Record& rec = aRecords[k];
                    const tLine& l = matLine[rec.r];
                    if (written(rec.r, m) || l.sNormal.empty() || !MayMatch(l.sLike, asLines[i]) ||
                        !WrittenAs(rec.r, asLines, asNormal, i))
                        continue;
                    const bool bAsWritten = rec.value ? rec.value->oLine.Fits(asNormal[i]).any()
                                                      : l.sNormal.find("<%") == vb::String::npos;
                    if (bAsWritten || (!l.oCommentLike && !bPushed)) return true;
                }
            }
            return false;
        };

        // The block of conditions m that begins at line lStart: its lines,
        // and with bSplit the developer's lines between them. These may stand
        // only where no line that the conditions leave out would: there,
        // they could as well be that line edited by hand.
        const std::int32_t lSignature = SignatureRecord();
        struct Try {
            bool bFits = false;
            std::int32_t lFirstLine = 0, lNext = 0; // the first line after the signature, and
                                                    // the line after the block
            std::int32_t lGaps = 0, lFirstGap = 0;  // the developer's lines inside
            std::size_t kAfter = 0;                 // the records after the last one written
            Choices oChoices;
            std::array<bool, kValueCount> abFound{};
        };
        auto attempt = [&](std::int32_t lStart, std::uint8_t m, bool bSplit) {
            Try tried;
            tried.oChoices = valueline::AllChoices();
            for (std::int32_t v = 0; v < kValueCount; ++v) {
                const auto bit = static_cast<std::uint8_t>(1u << v);
                if (!(mUsed & bit)) continue;
                const Choices oEmpty = ChoicesWhere(static_cast<Value>(v), 0);
                tried.oChoices &= (m & bit) ? ~oEmpty : oEmpty;
            }
            std::int32_t i = tried.lFirstLine = lStart + (lSignature != 0 ? 1 : 0);
            std::size_t kNext = 0; // the record after the last one matched
            for (std::size_t k = 0; k < aRecords.size(); ++k) {
                const Record& rec = aRecords[k];
                if (!written(rec.r, m)) continue;
                tried.kAfter = k + 1;
                // A block that ends the section with an empty line lost
                // it when the code was split into lines.
                if (i > lCount && matLine[rec.r].sNormal.empty()) continue;
                while (bSplit && k == kNext && i <= lCount &&
                       !WrittenAs(rec.r, asLines, asNormal, i) && developers(i)) {
                    if (tried.lGaps++ == 0) tried.lFirstGap = i;
                    ++i;
                }
                bool bFits = i <= lCount && WrittenAs(rec.r, asLines, asNormal, i);
                if (bFits && rec.value) {
                    tried.oChoices &= rec.value->oLine.Fits(asNormal[i]);
                    bFits = tried.oChoices.any();
                    for (std::int32_t v = 0; v < kValueCount; ++v)
                        tried.abFound[v] =
                            tried.abFound[v] || rec.value->oLine.Holds(static_cast<Value>(v));
                }
                if (!bFits) {
                    if (!bSplit) missed(lStart, i, rec.r);
                    return tried;
                }
                ++i;
                kNext = k + 1;
            }
            tried.bFits = true;
            tried.lNext = i;
            return tried;
        };
        auto take = [&](std::int32_t lStart, std::uint8_t m, const Try& tried) {
            result.lFirst = lStart;
            result.lLast = std::min(tried.lNext - 1, lCount);
            result.mConditions = m;
            result.oChoices = tried.oChoices;
            result.abFound = tried.abFound;
        };

        // Where a block may begin: at each signature line of the template,
        // wherever the developer's lines put it; without a signature line,
        // right after the leading lines.
        std::vector<std::int32_t> alStarts;
        if (lSignature != 0) {
            std::vector<tSignatureRead> read;
            if (!signatures) read = SectionSignatures(asLines, asNormal);
            for (const tSignatureRead& s : signatures ? *signatures : read) {
                if (s.lTemplate == lTemplate) alStarts.push_back(s.lLine);
            }
            // None: the line where the writer puts it is named.
            if (alStarts.empty()) {
                const std::int32_t lPlace = codetext::DeclarationsPreamble(asLines) + 1;
                missed(lPlace, lPlace, lSignature);
            }
        } else {
            const std::vector<std::int32_t> ends = codetext::PreambleEnds(asLines);
            for (auto end = ends.rbegin(); end != ends.rend(); ++end)
                alStarts.push_back(*end + 1);
        }
        for (const std::int32_t lStart : alStarts) {
            for (const std::uint8_t m : aConditions) {
                const Try tried = attempt(lStart, m, false);
                if (!tried.bFits || disagrees(tried.kAfter, tried.lNext, tried.lFirstLine, m))
                    continue;
                take(lStart, m, tried);
                return;
            }
        }

        // None whole: the block with the fewest of the developer's lines
        // inside is split, if one is.
        std::optional<Try> split;
        for (const std::int32_t lStart : alStarts) {
            for (const std::uint8_t m : aConditions) {
                const Try tried = attempt(lStart, m, true);
                if (!tried.bFits || tried.lGaps == 0 || (split && split->lGaps <= tried.lGaps) ||
                    disagrees(tried.kAfter, tried.lNext, tried.lFirstLine + tried.lGaps, m))
                    continue;
                split = tried;
                take(lStart, m, tried);
            }
        }
        if (split) {
            result.lSplit = split->lFirstGap;
            result.sMismatch = "Module block split; Line=" + std::to_string(result.lSplit) + " [" +
                               asLines[result.lSplit] +
                               "] stands between its lines: move it above or below the block";
            return;
        }
        const vb::String sWritten = " the Template writes [" + matLine[lMissRecord].sLine + "]";
        result.sMismatch = lMissLine <= lCount
                               ? "Code does not match Template; Line=" + std::to_string(lMissLine) +
                                     " [" + asLines[lMissLine] + "], where" + sWritten
                               : "Code does not match Template; the code ends where" + sWritten;
    });
    return result;
}

std::int32_t CTemplate::ModuleBlockLine(const vb::String& sProcCode, const vb::String& sTemplate) {
    std::int32_t result = 0;
    Procedure proc(msModule, "ModuleBlockLine");
    proc.Run([&] {
        const std::int32_t lTemplate = LookupTemplate(sTemplate);
        if (lTemplate == 0 || matTemplate[lTemplate].eType != ttModule) return;
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const codetext::NormalForms asNormal(asLines);
        result = FindModuleBlock(lTemplate, asLines, asNormal).lFirst;
    });
    return result;
}
