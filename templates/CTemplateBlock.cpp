// Finding the block a template wrote, where the writer writes it, and
// reading a procedure's settings from that block alone: the remover takes
// out what is found here and nothing around it, and a comment of the
// developer's that merely looks like a template line is never read.

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CProcSettings.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "util/MXStringVB.h"

#include <algorithm>
#include <bit>
#include <map>
#include <string>

using codetext::kDeclarations;
using corvane::Procedure;
using valueline::Choices;
using valueline::ChoicesWhere;
using valueline::kValueCount;
using valueline::Value;

namespace {

const char msModule[] = "CTemplate";

using TokenValues = std::map<vb::String, vb::String>;

// Where a piece of a template line's literal text stands in a code line,
// and how long it is there: a blank beside an empty placeholder may have
// collapsed with its neighbour, so the piece is also looked for without
// its leading blank, then without its trailing one, then without both.
std::pair<std::size_t, std::size_t> FindPiece(const vb::String& sCode, const vb::String& sPiece) {
    const bool bLead = sPiece.starts_with(' ');
    const bool bTrail = sPiece.ends_with(' ') && sPiece.size() > (bLead ? 1u : 0u);
    const std::size_t cut[][2] = {
        {0, 0}, {bLead ? 1u : 0u, 0}, {0, bTrail ? 1u : 0u}, {bLead ? 1u : 0u, bTrail ? 1u : 0u}};
    for (const auto& c : cut) {
        const vb::String sTry = sPiece.substr(c[0], sPiece.size() - c[0] - c[1]);
        const std::size_t at = sCode.find(sTry);
        if (at != vb::String::npos) return {at, sTry.size()};
    }
    return {vb::String::npos, 0};
}

// Pairs each placeholder of a template line with the text that stands in
// its place in a code line; both lines are given normalised.
TokenValues ExtractTokenValues(const vb::String& sTemplateLine, const vb::String& sCodeLine) {
    TokenValues values;
    Procedure proc(msModule, "ExtractTokenValues");
    proc.Run([&] {
        MXString::TokenList asPieces;
        MXString::StringTokenize2(sTemplateLine + "|", asPieces, "<>");
        vb::String sCode = sCodeLine + "|";
        const auto lPieces = static_cast<std::int32_t>(asPieces.size()) - 1;
        for (std::int32_t i = 1; i <= lPieces; ++i) {
            const vb::String& sPiece = asPieces[i];
            if (MXString::StringStarts(sPiece, "%")) {
                const vb::String sNext = i < lPieces ? asPieces[i + 1] : vb::String();
                const std::size_t at = FindPiece(sCode, sNext).first;
                if (at == vb::String::npos) continue;
                values.emplace(vb::LCase(sPiece), sCode.substr(0, at));
                sCode.erase(0, at);
            } else if (!sPiece.empty()) {
                const auto [at, len] = FindPiece(sCode, sPiece);
                sCode = at == vb::String::npos ? vb::String() : sCode.substr(at + len);
            }
        }
    });
    return values;
}

// The texts a condition's bit stands for when the writer decides.
const vb::String kGiven = "x";

} // namespace

std::uint8_t CTemplate::ConditionBit(const vb::String& sCondition) {
    static const char* const kConditions[] = {"boundary", "severity", "retry", "trace"};
    for (std::uint8_t b = 0; b < 4; ++b) {
        if (sCondition == kConditions[b]) return static_cast<std::uint8_t>(1u << b);
    }
    return 0;
}

std::int32_t CTemplate::SignatureRecord() const {
    if (mlTemplates < 1) return 0;
    const tTemplate& t = matTemplate[1];
    const std::int32_t lLast = t.lStart[End] > 0 ? t.lStart[End] : mlLines;
    for (std::int32_t i = t.lStart[Start] + 1; t.lStart[Start] > 0 && i <= lLast; ++i) {
        if (matLine[i].eType == ltScript) return i;
    }
    return 0;
}

std::optional<CTemplate::tSignatureRead>
CTemplate::SignatureAt(const MXString::TokenList& asLines, const codetext::NormalForms& asNormal,
                       std::int32_t i) const {
    std::optional<tSignatureRead> result;
    Procedure proc(msModule, "SignatureAt");
    proc.Run([&] {
        if (mlTemplates < 1 || i < 1 || i > codetext::LastLine(asLines)) return;
        const tTemplate& sig = matTemplate[1];
        vb::String sSignature;
        for (std::int32_t r = std::max(sig.lStart[Start], 1); r <= sig.lStart[End]; ++r) {
            if (matLine[r].eType != ltScript || !MayMatch(matLine[r].sLike, asLines[i]) ||
                !MatchesRecord(r, asNormal[i]))
                continue;
            const TokenValues values = ExtractTokenValues(matLine[r].sNormal, asNormal[i]);
            const auto it = values.find("%signature");
            if (it != values.end()) sSignature = it->second;
            break;
        }
        if (sSignature.empty()) return;

        tSignatureRead read;
        read.lLine = i;
        MXString::TokenList asParts;
        MXString::StringTokenize(sSignature, asParts, "&", true);
        for (std::size_t k = 1; k < asParts.size(); ++k) {
            if (vb::LCase(asParts[k]) == "locked") {
                read.bLocked = true;
            } else if (k == 1) {
                read.sName = asParts[k];
            }
        }
        if (!read.sName.empty()) read.lTemplate = LookupTemplate(read.sName);
        result = read;
    });
    return result;
}

std::optional<CTemplate::tSignatureRead>
CTemplate::SignatureOf(const MXString::TokenList& asLines, const codetext::NormalForms& asNormal,
                       const vb::String& sProcName, std::int32_t lFirstBody) const {
    if (sProcName == kDeclarations) return ReadSection(asLines, asNormal).signature;
    for (std::int32_t i = std::max(lFirstBody, 1); i <= codetext::LastLine(asLines); ++i) {
        if (!asNormal[i].empty()) return SignatureAt(asLines, asNormal, i);
    }
    return std::nullopt;
}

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
    Procedure proc(msModule, "ReadSection");
    proc.Run([&] {
        const std::vector<tSignatureRead> signatures = SectionSignatures(asLines, asNormal);
        if (signatures.empty()) return;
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
            return;
        }
        result.block = tModuleBlock();
        // Written after the section's leading lines; when it is a comment,
        // those leading lines now run on through it, so it ends one of them.
        const std::vector<std::int32_t> ends = codetext::PreambleEnds(asLines);
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            const auto read = at(*end + 1);
            if (read == signatures.end()) continue;
            result.signature = *read;
            return;
        }
        if (const std::int32_t lOwn = OwnSignatureLine(signatures)) result.signature = *at(lOwn);
    });
    return result;
}

bool CTemplate::HasOwnErrorHandling(const MXString::TokenList& asLines,
                                    const codetext::NormalForms& asNormal) {
    bool bOpen = false, bBespoke = false;
    for (std::int32_t i = 1; i <= codetext::LastLine(asLines) && !bBespoke; ++i) {
        // A line without comment or literal is all code, and speaks of
        // error handling only with the word Error.
        const bool bPlain =
            asLines[i].find('\'') == vb::String::npos && asLines[i].find('"') == vb::String::npos;
        if (bPlain && !codetext::ContainsNoCase(asLines[i], "error")) continue;
        const vb::String& sLine = asNormal[i];
        vb::String sStripped;
        const vb::String& sCode =
            bPlain ? sLine
                   : (sStripped = MXStringVB::TrimVBLiterals(MXStringVB::TrimVBComments(sLine)));
        // "On Local Error" is the same statement as "On Error".
        auto has = [&](std::string_view sPart) {
            if (sCode.find(sPart) != vb::String::npos) return true;
            if (sCode.find("on local error") == vb::String::npos) return false;
            return sCode.find("on local" + vb::String(sPart.substr(2))) != vb::String::npos;
        };
        if (has("on error goto ") && !has("on error goto 0")) {
            bBespoke = true;
        } else if (has("on error resume next")) {
            bBespoke = bOpen;
            bOpen = true;
        } else if (has("on error goto 0")) {
            bBespoke = !bOpen;
            bOpen = false;
        }
    }
    return bBespoke || bOpen;
}

CTemplate::tProcBlock CTemplate::FindProcBlock(std::int32_t lTemplate,
                                               const MXString::TokenList& asLines,
                                               const codetext::NormalForms& asNormal,
                                               const codetext::ProcShape& shape) {
    tProcBlock block;
    Procedure proc(msModule, "FindProcBlock");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        block.shape = shape;
        // Boundaries are looked for inside the procedure only: between its
        // first body line and its end line.
        const std::int32_t lSearchEnd =
            shape.lEndLine > 0 ? shape.lEndLine - 1 : codetext::LastLine(asLines);
        auto find = [&](Slot slot) {
            for (std::int32_t i = shape.lFirstBody; i <= lSearchEnd; ++i) {
                if (SlotMatches(t, slot, asLines, asNormal, i)) return i;
            }
            return 0;
        };
        block.lBodyStart = find(BodyStart);
        tFooter& footer = block.footer;
        if (block.lBodyStart > 0 && shape.lEndLine > 0)
            footer = BestFooter(lTemplate, asLines, asNormal, block.lBodyStart, shape.lEndLine);
        // Without a footer after the body's start, each of its lines is looked
        // for on its own, to tell which is missing or out of place.
        if (footer.lBodyEnd == 0)
            footer = {find(BodyEnd), t.bFire ? find(FireStart) : 0, t.bFire ? find(FireEnd) : 0, 1};
        const bool bBody = block.lBodyStart > 0 && footer.lBodyEnd > block.lBodyStart;
        const bool bFire = !t.bFire || (footer.lFireStart > footer.lBodyEnd &&
                                        footer.lFireEnd > footer.lFireStart);
        block.bFound = bBody && bFire && shape.lEndLine > 0;
    });
    return block;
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

        // A shorter block fits as far as it goes wherever a longer one was
        // edited by hand: the conditions that held are those the block's own
        // lines call for. A line that these conditions leave out, of the
        // template's lines after their last one, found as written where the
        // longest block would still stand, says that they are not the
        // block's. As written: a line without placeholders, or a value line
        // whose values are values; a pattern alone takes the developer's
        // comments too.
        auto disagrees = [&](std::size_t kAfter, std::int32_t lFrom, std::int32_t lFirstLine,
                             std::uint8_t m) {
            const std::int32_t lSpan = std::min<std::int32_t>(
                lCount, lFirstLine + static_cast<std::int32_t>(aRecords.size()) - 1);
            for (std::int32_t i = lFrom; i <= lSpan; ++i) {
                if (asNormal[i].empty()) continue;
                for (std::size_t k = kAfter; k < aRecords.size(); ++k) {
                    const Record& rec = aRecords[k];
                    const tLine& l = matLine[rec.r];
                    if (written(rec.r, m) || l.sNormal.empty() || !MayMatch(l.sLike, asLines[i]) ||
                        !WrittenAs(rec.r, asLines, asNormal, i))
                        continue;
                    if (rec.value ? rec.value->oLine.Fits(asNormal[i]).any()
                                  : l.sNormal.find("<%") == vb::String::npos)
                        return true;
                }
            }
            return false;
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

bool CTemplate::TraceRead(std::int32_t lTemplate, const MXString::TokenList& asLines,
                          const codetext::NormalForms& asNormal,
                          const std::vector<std::int32_t>& alBlock) const {
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        const bool bFire = t.bFire && r > t.lStart[FireStart] && r < t.lStart[FireEnd];
        if (l.eType != ltScript || l.sIfCondition != "trace" || l.sNormal.empty() || bFire)
            continue;
        for (const std::int32_t i : alBlock) {
            if (MayMatch(l.sLike, asLines[i]) && !asNormal[i].empty() &&
                MatchesRecord(r, asNormal[i]))
                return true;
        }
    }
    return false;
}

bool CTemplate::TraceHeld(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    if (t.lTraceExitLine != 0) return true;
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        if (matLine[r].eType == ltScript && matLine[r].sIfCondition == "trace") return true;
    }
    return false;
}

CTemplate::tSettingsRead CTemplate::ReadSettings(const MXString::TokenList& asLines,
                                                 const codetext::NormalForms& asNormal,
                                                 const vb::String& sProcName,
                                                 const codetext::ProcShape& shape,
                                                 const tProcBlock* known) {
    tSettingsRead result;
    Procedure proc(msModule, "ReadSettings");
    proc.Run([&] {
        if (sProcName == kDeclarations) {
            const tSectionRead section = ReadSection(asLines, asNormal);
            if (section.signature) result.signature = *section.signature;
            const tModuleBlock& block = section.block;
            if (block.lFirst != 0) {
                result.bBlock = true;
                result.values = ValuesOf(block.oChoices, block.abFound);
                result.bTrace = (block.mConditions & ConditionBit("trace")) != 0;
            } else if (result.signature.sName.empty()) {
                result.signature.bBespoke = HasOwnErrorHandling(asLines, asNormal);
            }
            return;
        }

        const auto signature = SignatureOf(asLines, asNormal, sProcName, shape.lFirstBody);
        if (signature) result.signature = *signature;
        tSignatureRead& read = result.signature;
        if (read.sName.empty()) {
            read.bBespoke = HasOwnErrorHandling(asLines, asNormal);
            return;
        }
        const std::int32_t lTemplate = read.lTemplate;
        if (lTemplate == 0 || matTemplate[lTemplate].eType != ttProcedure) return;
        const tProcBlock block =
            known ? *known : FindProcBlock(lTemplate, asLines, asNormal, shape);
        if (!block.bFound || block.lBodyStart < read.lLine) return;
        // The header from the declaration to the body's start, and the
        // footer without the fire-exit section, which is the developer's.
        const tTemplate& t = matTemplate[lTemplate];
        const tFooter& f = block.footer;
        std::vector<std::int32_t> alBlock;
        auto add = [&](std::int32_t lFirst, std::int32_t lLast) {
            for (std::int32_t i = lFirst; i <= lLast; ++i) {
                if (i != read.lLine) alBlock.push_back(i);
            }
        };
        add(shape.lFirstBody, block.lBodyStart);
        if (t.bFire) {
            add(f.lBodyEnd, f.lFireStart);
            add(f.lFireEnd, shape.lEndLine - 1);
        } else {
            add(f.lBodyEnd, shape.lEndLine - 1);
        }
        result.bBlock = true;
        result.values = ReadValues(lTemplate, asLines, asNormal, alBlock);
        result.bTrace = TraceRead(lTemplate, asLines, asNormal, alBlock);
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

vb::String CTemplate::ReadBackName(const tSignatureRead& read) const {
    if (read.sName.empty()) return read.bBespoke ? "(bespoke)" : "";
    return read.lTemplate == 0 ? "[" + read.sName + "]" : matTemplate[read.lTemplate].sName;
}

void CTemplate::ExtractProcSettings(const vb::String& sProcName, const vb::String& isProcType,
                                    const vb::String& sProcCode, std::int32_t lBodyLine,
                                    CProcSettings& oProcSettings) {
    Procedure proc(msModule, "ExtractProcSettings");
    proc.Run([&] {
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const codetext::NormalForms asNormal(asLines);
        const codetext::ProcShape shape =
            codetext::ShapeOf(sProcName, asLines, asNormal, isProcType, lBodyLine);
        const tSettingsRead read = ReadSettings(asLines, asNormal, sProcName, shape);
        const tSignatureRead& signature = read.signature;
        oProcSettings.sTemplate(ReadBackName(signature));
        oProcSettings.eLocked(signature.bLocked ? 2 : 1);
        // Without a template of the file nothing else is read: a bespoke or
        // foreign procedure keeps the values the object held.
        if (signature.sName.empty() || signature.lTemplate == 0) return;
        oProcSettings.eBoundary(read.values.aeValue[valueline::vBoundary]);
        oProcSettings.eSeverity(read.values.aeValue[valueline::vSeverity]);
        oProcSettings.eRetry(read.values.aeValue[valueline::vRetry]);
        oProcSettings.eTrace(read.bTrace ? 2 : 1);
    });
}
