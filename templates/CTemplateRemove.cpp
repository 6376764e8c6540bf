// Removing a template's block from code again, and reading a procedure's
// settings back from its code.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CProcSettings.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "templates/MRules.h"
#include "util/MXStringVB.h"

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using codetext::kCrLf;
using codetext::kDeclarations;
using codetext::NormalLine;
using corvane::Procedure;

namespace {

const char msModule[] = "CTemplate";
// The helpers run for every code line of a procedure report no entry to
// the trace: it follows the remover procedure by procedure, as it follows
// the writer, not line by line.
constexpr bool kPerLine = false;

// A line's leading blanks, or its line number with the blanks after it:
// the part that stays when the line's first statement is dropped.
std::size_t IndentLength(const vb::String& sLine) {
    std::size_t n = 0;
    while (n < sLine.size() && sLine[n] >= '0' && sLine[n] <= '9')
        ++n;
    if (n > 0 && n < sLine.size() && !vb::IsBlank(sLine[n])) n = 0; // a word, not a line number
    while (n < sLine.size() && vb::IsBlank(sLine[n]))
        ++n;
    return n;
}

// Where the last Then or Else before `before` stands in a statement masked
// and lower-cased, a blank on either side of it: the blank before it; npos
// when there is none.
std::size_t LastThenOrElse(std::string_view sMasked, std::size_t before) {
    for (std::size_t at = std::min(before, sMasked.size()); at-- > 0;) {
        if (!vb::IsBlank(sMasked[at]) || at + 5 >= sMasked.size() || !vb::IsBlank(sMasked[at + 5]))
            continue;
        const std::string_view sWord = sMasked.substr(at + 1, 4);
        if (sWord == "then" || sWord == "else") return at;
    }
    return std::string_view::npos;
}

// Whether a statement ends with a part that the pattern matches, begun
// where a word may begin: at its start or after a character that no name
// goes on with.
bool EndsWithMatch(const text::LikePattern& oLike, const vb::String& sStatement) {
    for (std::size_t at = 0; at < sStatement.size(); ++at) {
        const bool bNameGoesOn = at > 0 && vb::IsNameChar(sStatement[at - 1]);
        if (!bNameGoesOn && oLike.Matches(NormalLine(sStatement.substr(at)))) return true;
    }
    return false;
}

// A line's statements, each with what separates it from the next (a colon
// and the blanks after it, outside literals; ":=" names an argument), and
// the line's comment: joined again in order they give the line back.
struct LineStatements {
    std::vector<vb::String> asPiece, asSeparator;
    vb::String sComment;
};

LineStatements SplitKeepingSeparators(const vb::String& sLine) {
    LineStatements result;
    const vb::String sCode = MXStringVB::TrimVBComments(sLine);
    result.sComment = sLine.substr(sCode.size());
    // Masking keeps every character where it stands.
    const vb::String sMasked = MXStringVB::MaskVBLiterals(sCode, "x");
    std::size_t start = 0;
    for (std::size_t i = 0; i < sMasked.size(); ++i) {
        if (sMasked[i] != ':' || (i + 1 < sMasked.size() && sMasked[i + 1] == '=')) continue;
        std::size_t end = i + 1;
        while (end < sMasked.size() && vb::IsBlank(sMasked[end]))
            ++end;
        result.asPiece.push_back(sCode.substr(start, i - start));
        result.asSeparator.push_back(sCode.substr(i, end - i));
        start = end;
        i = end - 1;
    }
    result.asPiece.push_back(sCode.substr(start));
    result.asSeparator.emplace_back();
    return result;
}

} // namespace

bool CTemplate::MayMatch(const tPattern& sLike, std::string_view sLine) {
    return codetext::NormalStartsWith(sLine, sLike.oLike.LiteralPrefix());
}

bool CTemplate::MaybeSignature(std::string_view sLine) const {
    if (mlTemplates < 1) return false;
    const tTemplate& t = matTemplate[1];
    for (std::int32_t i = std::max(t.lStart[Start], 1); i <= t.lStart[End]; ++i) {
        if (matLine[i].eType == ltScript && MayMatch(matLine[i].sLike, sLine)) return true;
    }
    return false;
}

bool CTemplate::SlotMatches(const tTemplate& t, Slot slot, const MXString::TokenList& asLines,
                            const codetext::NormalForms& asNormal, std::int32_t i) {
    return MayMatch(t.sLike[slot], asLines[i]) && t.sLike[slot].oLike.Matches(asNormal[i]);
}

bool CTemplate::MatchesRecord(std::int32_t lRecord, const vb::String& sNormalLine) const {
    return matLine[lRecord].sLike.oLike.Matches(sNormalLine);
}

bool CTemplate::WrittenAs(std::int32_t lRecord, const MXString::TokenList& asLines,
                          const codetext::NormalForms& asNormal, std::int32_t i) const {
    const std::optional<text::LikePattern>& oComment = matLine[lRecord].oCommentLike;
    return MatchesRecord(lRecord, asNormal[i]) &&
           (!oComment || oComment->Matches(codetext::NormalLineCased(asLines[i])));
}

bool CTemplate::IsSignature(const vb::String& sNormalLine) const {
    bool result = false;
    Procedure proc(msModule, "IsSignature", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine, "",
                   kPerLine);
    proc.Run([&] {
        if (mlTemplates < 1) return;
        const tTemplate& t = matTemplate[1];
        for (std::int32_t i = std::max(t.lStart[Start], 1); i <= t.lStart[End]; ++i) {
            if (matLine[i].eType == ltScript && MatchesRecord(i, sNormalLine)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

void CTemplate::CheckLines(const MXString::TokenList& asCode, const codetext::NormalForms& asNormal,
                           std::int32_t lFirstCode, std::int32_t lLastCode,
                           std::int32_t lFirstRecord, std::int32_t lLastRecord, bool& bErrors) {
    if (Unaccounted(asCode, asNormal, lFirstCode, lLastCode, lFirstRecord, lLastRecord, INT32_MAX,
                    true) > 0)
        bErrors = true;
}

std::int32_t CTemplate::Unaccounted(const MXString::TokenList& asCode,
                                    const codetext::NormalForms& asNormal, std::int32_t lFirstCode,
                                    std::int32_t lLastCode, std::int32_t lFirstRecord,
                                    std::int32_t lLastRecord, std::int32_t lLimit, bool bReport) {
    std::int32_t result = 0;
    Procedure proc(msModule, "Unaccounted");
    proc.Run([&] {
        lFirstRecord = std::max(lFirstRecord, 1);
        for (std::int32_t r = lFirstRecord; r <= lLastRecord; ++r)
            matLine[r].bMatched = false;

        bool bSignatureSeen = false;
        // Records before this one are all matched (or directives): code written
        // by the template meets its records in order, so the search for a
        // line's record starts here rather than at the first record.
        std::int32_t lOpen = lFirstRecord;
        const std::int32_t lLast = std::min(lLastCode, codetext::LastLine(asCode));
        for (std::int32_t i = std::max(lFirstCode, 1); i <= lLast && result < lLimit; ++i) {
            const vb::String& sNormal = asNormal[i];
            if (sNormal.empty()) continue;
            if (!bSignatureSeen && MaybeSignature(asCode[i]) && IsSignature(sNormal)) {
                bSignatureSeen = true;
                continue;
            }
            bool bFound = false;
            for (std::int32_t r = lOpen; r <= lLastRecord && !bFound; ++r) {
                tLine& l = matLine[r];
                if (l.eType == ltScript && !l.bMatched && MatchesRecord(r, sNormal)) {
                    l.bMatched = true;
                    bFound = true;
                }
            }
            while (lOpen <= lLastRecord &&
                   (matLine[lOpen].eType != ltScript || matLine[lOpen].bMatched))
                ++lOpen;
            if (bFound) continue;
            ++result;
            if (bReport) {
                ReportError("    Code does not match Template; Line=" + std::to_string(i) + " [" +
                            asCode[i] + "]");
            }
        }
    });
    return result;
}

CTemplate::tFooter CTemplate::BestFooter(std::int32_t lTemplate, const MXString::TokenList& asCode,
                                         const codetext::NormalForms& asNormal,
                                         std::int32_t lBodyStart, std::int32_t lEndLine) {
    tFooter best;
    Procedure proc(msModule, "BestFooter");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        auto finds = [&](Slot slot, std::int32_t i) {
            return SlotMatches(t, slot, asCode, asNormal, i);
        };
        // Counted only as far as they could still beat the best so far.
        auto unaccounted = [&](std::int32_t lFirst, std::int32_t lLast, Slot from, Slot to,
                               std::int32_t lBefore) {
            const std::int32_t lLimit =
                best.lBodyEnd == 0 ? INT32_MAX : best.lUnaccounted - lBefore;
            return lLimit <= 0 ? 1 // cannot beat it
                               : Unaccounted(asCode, asNormal, lFirst, lLast, t.lStart[from],
                                             t.lStart[to], lLimit, false);
        };
        auto consider = [&](const tFooter& footer) {
            if (best.lBodyEnd == 0 || footer.lUnaccounted < best.lUnaccounted) best = footer;
            return best.lUnaccounted == 0;
        };
        // The procedure's own lines may hold what the footer begins with (an
        // Exit of its own): the footer begins at the first such line from
        // which every line up to the end line is the template's.
        for (std::int32_t lBodyEnd = lBodyStart + 1; lBodyEnd < lEndLine; ++lBodyEnd) {
            if (!finds(BodyEnd, lBodyEnd)) continue;
            if (!t.bFire) {
                if (consider(
                        {lBodyEnd, 0, 0, unaccounted(lBodyEnd, lEndLine - 1, BodyEnd, End, 0)}))
                    return;
                continue;
            }
            std::int32_t lFireStart = lBodyEnd + 1;
            while (lFireStart < lEndLine && !finds(FireStart, lFireStart))
                ++lFireStart;
            if (lFireStart == lEndLine) continue;
            const std::int32_t lBefore = unaccounted(lBodyEnd, lFireStart, BodyEnd, FireStart, 0);
            // The developer's fire-exit code, too, may hold what the rest begins with.
            for (std::int32_t lFireEnd = lFireStart + 1; lFireEnd < lEndLine; ++lFireEnd) {
                if (!finds(FireEnd, lFireEnd)) continue;
                const std::int32_t lAfter =
                    unaccounted(lFireEnd, lEndLine - 1, FireEnd, End, lBefore);
                if (consider({lBodyEnd, lFireStart, lFireEnd, lBefore + lAfter})) return;
            }
        }
    });
    return best;
}

std::optional<vb::String> CTemplate::RemoveTraceExits(std::int32_t lTemplate,
                                                      const vb::String& sLine,
                                                      const vb::String& sProcType,
                                                      std::string_view sNextLine) const {
    std::optional<vb::String> result;
    Procedure proc(msModule, "RemoveTraceExits", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                   "", kPerLine);
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        if (t.lTraceExitLine == 0 || !codetext::ContainsNoCase(sLine, t.sTraceExitWord)) {
            result = sLine;
            return;
        }
        // The writer put "<trace exit>: " right before an Exit: the statement
        // goes with the separator after it, and every other character of the
        // line stays as it was.
        const LineStatements statements = SplitKeepingSeparators(sLine);
        const std::vector<vb::String>& asPieces = statements.asPiece;
        const auto lPieces = static_cast<std::int32_t>(asPieces.size());
        const vb::String sType = vb::LCase(sProcType);
        const text::LikePattern& oTraceExit = t.oTraceExitLike.oLike;
        const bool bLeadingPlaceholder = MXString::StringStarts(oTraceExit.Text(), "*");
        auto isExit = [&](std::int32_t i) {
            if (i >= lPieces) return false;
            const std::string_view sPiece = vb::TrimBlanksLeft(asPieces[i]);
            return vb::StartsWithNoCase(sPiece, "exit") && sPiece.size() > 4 &&
                   vb::IsBlank(sPiece[4]) &&
                   codetext::ExitNamesType(vb::TrimBlanksLeft(sPiece.substr(4)), sNextLine, sType);
        };

        vb::String sRebuilt;
        std::size_t lastSeparator = 0; // the length of the separator sRebuilt ends with
        for (std::int32_t i = 0; i < lPieces; ++i) {
            const vb::String& sPiece = asPieces[i];
            const vb::String& sSeparator = statements.asSeparator[i];
            // Written after Then or Else of a single-line If, directly before
            // the Exit: that statement ends with it. Looked for from the last
            // keyword back and before the piece as a whole, since a pattern
            // that begins with a placeholder would take the If in too.
            if (isExit(i + 1)) {
                const vb::String sMasked = vb::LCase(MXStringVB::MaskVBLiterals(sPiece, "x"));
                bool bCut = false;
                for (std::size_t at = LastThenOrElse(sMasked, sMasked.size());
                     at != vb::String::npos && !bCut; at = LastThenOrElse(sMasked, at)) {
                    std::size_t from = at + 5;
                    while (from < sPiece.size() && vb::IsBlank(sPiece[from]))
                        ++from;
                    if (from == sPiece.size()) continue;
                    if (oTraceExit.Matches(NormalLine(sPiece.substr(from)))) {
                        sRebuilt += sPiece.substr(0, from);
                        lastSeparator = 0;
                        bCut = true;
                    }
                }
                if (bCut) continue; // joined to the Exit without its separator
            }
            // A statement of its own; the first one keeps its indentation
            // (blanks, or a line number and blanks). A single-line If is not
            // one, though a pattern that begins with a placeholder matches it.
            const std::size_t indent = i == 0 ? IndentLength(sPiece) : 0;
            const vb::String sStatement = NormalLine(sPiece.substr(indent));
            const bool bIf = bLeadingPlaceholder && MXString::StringStarts(sStatement, "if ");
            if (!bIf && oTraceExit.Matches(sStatement)) {
                // The last statement of the line goes with the separator before it.
                if (i + 1 == lPieces) sRebuilt.resize(sRebuilt.size() - lastSeparator);
                if (i == 0) sRebuilt += sPiece.substr(0, indent);
                lastSeparator = 0;
                continue;
            }
            // Joined to the Exit where neither rule above finds it ("100!Then"):
            // kept, the line would keep a trace exit the writer put there.
            if (isExit(i + 1) && EndsWithMatch(oTraceExit, sPiece)) return;
            sRebuilt += sPiece + sSeparator;
            lastSeparator = sSeparator.size();
        }
        result = sRebuilt + statements.sComment;
    });
    return result;
}

bool CTemplate::LineWritten(std::int32_t lTemplate, std::int32_t lRecord) const {
    const vb::String& sCondition = matLine[lRecord].sIfCondition;
    if (sCondition.empty()) return true;
    if (!MayBeWritten(sCondition)) return false; // never written
    // Told by the template's lines of that condition that are not empty: the
    // code holds one of them, or none when the condition did not hold.
    const tConditionTold told = ConditionTold(lTemplate, sCondition);
    return told.bMatched || !told.bAny;
}

CTemplate::tConditionTold CTemplate::ConditionTold(std::int32_t lTemplate,
                                                   const vb::String& sCondition) const {
    tConditionTold told;
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End] && !told.bMatched; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || l.sIfCondition != sCondition || l.sNormal.empty()) continue;
        told.bAny = true;
        told.bMatched = l.bMatched;
    }
    return told;
}

std::int32_t CTemplate::BlankLinesWritten(std::int32_t lTemplate, std::int32_t lFrom,
                                          std::int32_t lStep) const {
    std::int32_t n = 0;
    for (std::int32_t r = lFrom; r >= 1 && r <= mlLines && matLine[r].eType == ltScript;
         r += lStep) {
        const bool bWritten = LineWritten(lTemplate, r);
        if (!matLine[r].sNormal.empty()) {
            if (bWritten) break;
        } else if (bWritten) {
            ++n;
        }
    }
    return n;
}

void CTemplate::RemoveTemplate(const vb::String& /*sModuleName: not needed to remove*/,
                               const vb::String& sProcName, const vb::String& isProcType,
                               vb::String& sProcCode, std::int32_t lBodyLine,
                               const vb::String& sTemplate, bool& bErrors) {
    Procedure proc(msModule, "RemoveTemplate");
    proc.Run([&] {
        const std::int32_t lTemplate = TemplateNamed(sTemplate, sProcName, bErrors);
        if (bErrors) return;
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const codetext::NormalForms asNormal(asLines);
        const codetext::ProcShape shape =
            codetext::ShapeOf(sProcName, asLines, asNormal, isProcType, lBodyLine);
        tProcBlock block;
        RemoveFrom(lTemplate, sProcName, asLines, asNormal, shape, sProcCode, block, bErrors);
    });
}

void CTemplate::RemoveFrom(std::int32_t lTemplate, const vb::String& sProcName,
                           const MXString::TokenList& asLines,
                           const codetext::NormalForms& asNormal, const codetext::ProcShape& shape,
                           vb::String& sProcCode, tProcBlock& block, bool& bErrors) {
    Procedure proc(msModule, "RemoveFrom");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        const std::int32_t lCount = codetext::LastLine(asLines);
        vb::String sResult;

        if (sProcName == kDeclarations) {
            // The block as a whole, wherever the developer's lines put it, or
            // nothing.
            const tModuleBlock found = FindModuleBlock(lTemplate, asLines, asNormal);
            if (found.lFirst == 0 || found.lSplit != 0) {
                ReportError("    " + found.sMismatch);
                bErrors = true;
                return;
            }
            // Taken out of a line that goes on into it, the line would go on
            // into the line after the block.
            if (codetext::Continued(asLines, found.lFirst - 1)) {
                ReportError("    Code goes on into the module block's signature line, so a "
                            "removal would join it to the line after the block; Line=" +
                            std::to_string(found.lFirst - 1) + " [" + asLines[found.lFirst - 1] +
                            "]");
                bErrors = true;
                return;
            }
            // A second copy before or after it would stay, its signature line
            // or not.
            for (const auto& [lFrom, lTo] :
                 {std::pair{1, found.lFirst - 1}, std::pair{found.lLast + 1, lCount}}) {
                if (lFrom <= lTo && ReportWholeCopy("module block", asLines, asNormal, lFrom, lTo,
                                                    t.lStart[Start], t.lStart[End])) {
                    bErrors = true;
                    return;
                }
            }
            MXString::TokenList asKept(1);
            asKept.insert(asKept.end(), asLines.begin() + 1, asLines.begin() + found.lFirst);
            asKept.insert(asKept.end(), asLines.begin() + found.lLast + 1, asLines.end());
            // So would another signature line of the writer's, read next.
            const std::int32_t lLeft =
                OwnSignatureLine(SectionSignatures(asKept, codetext::NormalForms(asKept)));
            if (lLeft != 0) {
                ReportLeftSignature(
                    asLines, lLeft < found.lFirst ? lLeft : lLeft + found.lLast - found.lFirst + 1);
                bErrors = true;
                return;
            }
            // Joined as the writer found them: no line break after the last.
            codetext::AppendLines(sResult, asKept, 1, codetext::LastLine(asKept), false);
            sProcCode = sResult;
            return;
        }

        block = FindProcBlock(lTemplate, asLines, asNormal, shape);
        const std::int32_t lBodyStart = block.lBodyStart;
        const bool bFooterMatched = block.footer.lUnaccounted == 0;
        const std::int32_t lBodyEnd = block.footer.lBodyEnd, lFireStart = block.footer.lFireStart,
                           lFireEnd = block.footer.lFireEnd;

        auto fail = [&](bool bFails, const char* sMessage) {
            if (!bFails) return;
            ReportError(sMessage);
            bErrors = true;
        };
        fail(lBodyStart == 0, "    BodyStart Not Found");
        fail(lBodyEnd == 0, "    BodyEnd Not Found");
        fail(lBodyStart > 0 && lBodyEnd > 0 && lBodyStart >= lBodyEnd,
             "    BodyEnd Found before BodyStart");
        fail(shape.lEndLine == 0, "    Procedure End Not Found");
        if (t.bFire) {
            fail(lFireStart == 0, "    FireStart Not Found");
            fail(lFireEnd == 0, "    FireEnd Not Found");
            fail(lFireStart > 0 && lFireEnd > 0 && lFireStart >= lFireEnd,
                 "    FireEnd Found before FireStart");
            fail(lFireStart > 0 && lBodyEnd > 0 && lBodyEnd >= lFireStart,
                 "    FireStart Found before BodyEnd");
        }
        if (bErrors) return;

        // The body, or the fire-exit section that the next write carries
        // back, would keep a second header or footer.
        for (const auto& [lFrom, lTo] :
             {std::pair{lBodyStart + 1, lBodyEnd - 1}, std::pair{lFireStart + 1, lFireEnd - 1}}) {
            for (const auto& [sWhat, from, to] :
                 {std::tuple{"header", Start, BodyStart},
                  std::tuple{"footer", BodyEnd, t.bFire ? FireStart : End}}) {
                if (lFrom <= lTo && ReportWholeCopy(sWhat, asLines, asNormal, lFrom, lTo,
                                                    t.lStart[from], t.lStart[to])) {
                    bErrors = true;
                    return;
                }
            }
        }

        // Old line numbers go with the block unless the rule says Leave; they
        // must not go when the body jumps to them.
        MXString::TokenList asUnnumbered;
        if (MRules::glLineNumberAction != lnaLeave &&
            codetext::MayHoldLineNumbers(asLines, lBodyStart + 1, lBodyEnd - 1)) {
            asUnnumbered = asLines;
            if (codetext::RemoveLineNumbers(asUnnumbered, lBodyStart + 1, lBodyEnd - 1) &&
                !CheckLineNumberReferences(asLines, lBodyStart + 1, lBodyEnd - 1)) {
                bErrors = true;
                return;
            }
        }
        const MXString::TokenList& asBody = asUnnumbered.empty() ? asLines : asUnnumbered;

        // Failures above leave the code as it was; from here on the text is
        // built even when lines do not match, as the caller may want to see
        // it, unless a trace exit cannot be taken out.
        CheckLines(asLines, asNormal, shape.lFirstBody, lBodyStart, t.lStart[Start],
                   t.lStart[BodyStart], bErrors);
        // A matching footer was checked while it was looked for.
        if (!bFooterMatched && !t.bFire) {
            CheckLines(asLines, asNormal, lBodyEnd, shape.lEndLine - 1, t.lStart[BodyEnd],
                       t.lStart[End], bErrors);
        } else if (!bFooterMatched) {
            CheckLines(asLines, asNormal, lBodyEnd, lFireStart, t.lStart[BodyEnd],
                       t.lStart[FireStart], bErrors);
            CheckLines(asLines, asNormal, lFireEnd, shape.lEndLine - 1, t.lStart[FireEnd],
                       t.lStart[End], bErrors);
        }
        // The template's empty lines next to the body: those directly before
        // #BodyStart follow the line that finds the body's start, those
        // directly after #BodyEnd precede the line that finds its end.
        std::int32_t lFirst = lBodyStart + 1, lLast = lBodyEnd - 1;
        for (std::int32_t n = BlankLinesWritten(lTemplate, t.lStart[BodyStart] - 1, -1);
             n > 0 && lFirst <= lLast && asNormal[lFirst].empty(); --n)
            ++lFirst;
        for (std::int32_t n = BlankLinesWritten(lTemplate, t.lStart[BodyEnd] + 1, 1);
             n > 0 && lFirst <= lLast && asNormal[lLast].empty(); --n)
            --lLast;

        codetext::AppendLines(sResult, asLines, 1, shape.lFirstBody - 1);
        for (std::int32_t i = lFirst; i <= lLast; ++i) {
            const std::optional<vb::String> sLine =
                RemoveTraceExits(lTemplate, asBody[i], shape.sProcType,
                                 i < lCount ? std::string_view(asBody[i + 1]) : std::string_view());
            if (!sLine) {
                ReportError("    Trace Exit cannot be removed; Line=" + std::to_string(i) + " [" +
                            asLines[i] + "]");
                bErrors = true;
                return;
            }
            sResult += *sLine;
            sResult += kCrLf;
        }
        if (t.bFire) {
            for (std::int32_t i = lFireStart + 1; i < lFireEnd; ++i)
                sResult += codetext::FireExitKept(asLines[i]);
        }
        codetext::AppendLines(sResult, asLines, shape.lEndLine, lCount, false);
        sProcCode = sResult;
    });
}

void CTemplate::RemoveSignatureOnly(const vb::String& sProcName, const vb::String& isProcType,
                                    vb::String& sProcCode, std::int32_t lBodyLine, bool& bErrors) {
    Procedure proc(msModule, "RemoveSignatureOnly");
    proc.Run([&] {
        bErrors = false;
        // Most code has none: nothing to look for, nor to split into lines.
        const std::vector<std::string_view> views = codetext::LineViews(sProcCode);
        if (std::none_of(views.begin() + 1, views.end(),
                         [&](std::string_view s) { return MaybeSignature(s); }))
            return;
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const codetext::NormalForms asNormal(asLines);
        const std::int32_t lFirstBody =
            codetext::ShapeOf(sProcName, asLines, asNormal, isProcType, lBodyLine).lFirstBody;
        const auto signature = SignatureOf(asLines, asNormal, sProcName, lFirstBody);
        if (!signature) return;
        // The signature line and those that follow it directly (a block
        // written twice); the empty lines between them stay.
        std::vector<bool> abDropped(asLines.size(), false);
        for (std::int32_t i = signature->lLine; i <= codetext::LastLine(asLines); ++i) {
            if (asNormal[i].empty()) continue;
            if (!MaybeSignature(asLines[i]) || !IsSignature(asNormal[i])) break;
            abDropped[i] = true;
        }
        // In a declarations section another one of the writer's that stands
        // further off would be read next: the code stays.
        if (sProcName == kDeclarations) {
            std::vector<tSignatureRead> left = SectionSignatures(asLines, asNormal);
            std::erase_if(left, [&](const tSignatureRead& read) { return abDropped[read.lLine]; });
            if (const std::int32_t lLeft = OwnSignatureLine(left)) {
                ReportLeftSignature(asLines, lLeft);
                bErrors = true;
                return;
            }
        }
        MXString::TokenList asKept(1);
        for (std::int32_t i = 1; i <= codetext::LastLine(asLines); ++i) {
            if (!abDropped[i]) asKept.push_back(asLines[i]);
        }
        sProcCode.clear();
        codetext::AppendLines(sProcCode, asKept, 1, codetext::LastLine(asKept), false);
    });
}

void CTemplate::ReportLeftSignature(const MXString::TokenList& asLines, std::int32_t i) {
    ReportError("    Code holds a signature line that a removal would leave behind; Line=" +
                std::to_string(i) + " [" + asLines[i] + "]");
}
