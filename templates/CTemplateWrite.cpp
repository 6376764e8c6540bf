// Writing a template's error-handling block into a procedure or a
// declarations section, and the signature line alone.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CapturedReports.h"
#include "templates/CodeText.h"
#include "templates/InWords.h"
#include "templates/MRules.h"
#include "templates/Placeholders.h"
#include "templates/ValueTables.h"
#include "util/MXStringVB.h"
#include "util/VBLike.h"

#include <algorithm>

using codetext::kCrLf;
using codetext::kDeclarations;
using corvane::Procedure;
using MXString::StringReplace;

namespace {

const char msModule[] = "CTemplate";
const vb::String kFireMarker = "'fireexit:";
// Why lines written into a declarations section would not stay there.
const vb::String kNoCodeAfter =
    "the declarations section holds no code after it, so once the module is read again ";

// A trace exit the writer put into a line of the body: the line, how far
// from the line's end it stands (numbering changes only a line's start),
// and the text put there.
struct TraceExitPut {
    std::int32_t lLine;
    std::size_t fromEnd;
    vb::String sText;
};

// Where each "Exit <type>" statement of a line begins: the words at word
// boundaries, outside literals and the comment, whatever separates it from
// the statement before (a blank, a colon with or without a blank after it,
// Then or Else). An Exit that ends the line may name its type at the start
// of the next one, `sNext`.
std::vector<std::size_t> ExitsOf(const vb::String& sLine, std::string_view sNext,
                                 const vb::String& sProcType) {
    std::vector<std::size_t> at;
    // Masking keeps every character where it stands.
    const vb::String sWork =
        vb::LCase(MXStringVB::TrimVBComments(MXStringVB::MaskVBLiterals(sLine, "x")));
    const vb::String sType = vb::LCase(sProcType);
    for (std::size_t pos = sWork.find("exit"); pos != vb::String::npos;
         pos = sWork.find("exit", pos + 4)) {
        if (pos > 0 && (vb::IsNameChar(sWork[pos - 1]) || sWork[pos - 1] == '.')) continue;
        std::size_t k = pos + 4;
        while (k < sWork.size() && vb::IsBlank(sWork[k]))
            ++k;
        if (k == pos + 4 ||
            !codetext::ExitNamesType(std::string_view(sWork).substr(k), sNext, sType))
            continue;
        at.push_back(pos);
    }
    return at;
}

// Puts the trace-exit statement before every "Exit <type>" of the lines of
// the range, and says where.
std::vector<TraceExitPut> PutTraceExits(MXString::TokenList& asLine, std::int32_t lStartLine,
                                        std::int32_t lEndLine, const vb::String& sProcType,
                                        const vb::String& sTraceExit) {
    std::vector<TraceExitPut> put;
    const std::string_view sStatement = vb::TrimBlanks(sTraceExit);
    if (sStatement.empty()) return put;
    const vb::String sText = vb::String(sStatement) + ": ";
    const std::int32_t lLast = std::min(lEndLine, codetext::LastLine(asLine));
    for (std::int32_t i = std::max(lStartLine, 1); i <= lLast; ++i) {
        vb::String& sLine = asLine[i];
        if (!codetext::ContainsNoCase(sLine, "exit")) continue;
        const std::vector<std::size_t> exits = ExitsOf(
            sLine, i < lLast ? std::string_view(asLine[i + 1]) : std::string_view(), sProcType);
        // From the last one back, so that each goes where its Exit stood.
        for (auto it = exits.rbegin(); it != exits.rend(); ++it)
            sLine.insert(*it, sText);
        // The k-th from the left now stands k texts further on.
        for (std::size_t k = 0; k < exits.size(); ++k)
            put.push_back({i, sLine.size() - (exits[k] + k * sText.size()), sText});
    }
    return put;
}

// Takes the trace exits out of lines that were numbered after they were
// put there: each stands as far from its line's end as it was put, once
// those to its left are out. False when one is not there.
bool TakeTraceExitsOut(MXString::TokenList& asLine, const std::vector<TraceExitPut>& put) {
    for (const TraceExitPut& p : put) {
        vb::String& sLine = asLine[p.lLine];
        if (sLine.size() < p.fromEnd) return false;
        const std::size_t at = sLine.size() - p.fromEnd;
        if (sLine.compare(at, p.sText.size(), p.sText) != 0) return false;
        sLine.erase(at, p.sText.size());
    }
    return true;
}

// Takes the empty lines off the end of lines that each end in a line break.
void DropEmptyLastLines(vb::String& sLines) {
    MXString::TokenList asLines = codetext::SplitCode(sLines);
    while (codetext::LastLine(asLines) > 0 && codetext::NormalLine(asLines.back()).empty())
        asLines.pop_back();
    sLines.clear();
    codetext::AppendLines(sLines, asLines, 1, codetext::LastLine(asLines));
}

} // namespace

std::vector<vb::String> CTemplate::RepeatedByBlock(std::int32_t lTemplate, const vb::String& sCode,
                                                   const vb::String& sBlock, bool bSection) const {
    std::vector<vb::String> asRepeated;
    if (mavDeclared.size() <= static_cast<std::size_t>(lTemplate))
        mavDeclared.resize(static_cast<std::size_t>(lTemplate) + 1);
    auto& declared = mavDeclared[static_cast<std::size_t>(lTemplate)];
    if (!declared) {
        const tTemplate& t = matTemplate[lTemplate];
        MXString::TokenList asLines(1);
        for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r)
            if (matLine[r].eType == ltScript) asLines.push_back(matLine[r].sLine);
        declared = tDeclared{codetext::DeclarationsOf(asLines), {}};
        for (const vb::String& sName : declared->declared.asNames)
            declared->asLowerNames.push_back(vb::LCase(sName));
    }
    // Most code holds none of the names a template may declare: it is read
    // only where it may.
    const bool bMayDeclare = std::any_of(
        declared->asLowerNames.begin(), declared->asLowerNames.end(),
        [&](const vb::String& sName) { return codetext::ContainsNoCase(sCode, sName); });
    if (!bMayDeclare && (!bSection || declared->declared.aOptions.empty())) return asRepeated;

    const codetext::Declarations block = codetext::DeclarationsOf(codetext::SplitCode(sBlock));
    const codetext::Declarations code = codetext::DeclarationsOf(codetext::SplitCode(sCode));
    const vb::String sNotChanged = bSection ? "; section not changed" : "; procedure not changed";
    for (const codetext::OptionStatement& written : block.aOptions) {
        const auto held = std::find_if(code.aOptions.begin(), code.aOptions.end(),
                                       [&](const auto& o) { return written.Repeats(o); });
        if (held == code.aOptions.end()) continue;
        asRepeated.push_back("    Code already has " + held->sText + ", which the Template" +
                             (vb::EqualsNoCase(held->sText, written.sText)
                                  ? vb::String(" writes")
                                  : "'s " + written.sText + " would repeat") +
                             sNotChanged);
    }
    for (const vb::String& sName : block.asNames) {
        if (code.Declares(sName))
            asRepeated.push_back("    Code already declares " + sName +
                                 ", which the Template declares" + sNotChanged);
    }
    return asRepeated;
}

vb::String CTemplate::GetSignature(const vb::String& sTemplate, bool bLocked) const {
    vb::String result;
    Procedure proc(msModule, "GetSignature");
    proc.Run([&] {
        vb::String sValue;
        if (!sTemplate.empty()) sValue += sTemplate + "&";
        if (bLocked) sValue += "Locked&";
        if (sValue.empty() || mlTemplates < 1) return;
        sValue.pop_back();
        const std::int32_t lRecord = SignatureRecord();
        if (lRecord != 0)
            result =
                StringReplace(matLine[lRecord].sLine, vb::String(placeholder::kSignature), sValue) +
                kCrLf;
    });
    return result;
}

bool CTemplate::ConditionHolds(const vb::String& c, const vb::String& sBoundary,
                               const vb::String& sSeverity, const vb::String& sRetry, bool bTrace) {
    return c.empty() || (c == "boundary" && !sBoundary.empty()) ||
           (c == "severity" && !sSeverity.empty()) || (c == "retry" && !sRetry.empty()) ||
           (c == "trace" && bTrace);
}

vb::String CTemplate::GetLines(std::int32_t lFirst, std::int32_t lLast,
                               const vb::String& sSignature, const vb::String& sModuleName,
                               const vb::String& sProcName, const vb::String& sProcType,
                               const vb::String& sKind, const vb::String& sBoundary,
                               const vb::String& sSeverity, const vb::String& sRetry,
                               bool bTrace) const {
    vb::String result;
    Procedure proc(msModule, "GetLines");
    proc.Run([&] {
        // A slot without a directive (-1) gives no range at all.
        if (lFirst < 1 || lLast < 1) return;
        for (std::int32_t i = lFirst; i <= lLast && i <= mlLines; ++i) {
            const tLine& l = matLine[i];
            if (l.eType != ltScript) continue;
            if (ConditionHolds(l.sIfCondition, sBoundary, sSeverity, sRetry, bTrace))
                result.append(l.sLine).append(kCrLf);
        }
        // One placeholder after the other, each only when it is there.
        auto replace = [&](std::string_view sPlaceholder, const vb::String& sValue) {
            if (result.find(sPlaceholder) != vb::String::npos)
                result = StringReplace(result, vb::String(sPlaceholder), sValue);
        };
        replace(placeholder::kSignature, sSignature);
        replace(placeholder::kModuleName, sModuleName);
        replace(placeholder::kProcName, sProcName + sKind);
        replace(placeholder::kProcType, sProcType);
        replace(placeholder::kBoundary, sBoundary);
        replace(placeholder::kSeverity, sSeverity);
        replace(placeholder::kRetry, sRetry);
    });
    return result;
}

vb::String CTemplate::GetTraceExit(std::int32_t lTemplate, const vb::String& sModuleName,
                                   const vb::String& sProcName, const vb::String& sProcType,
                                   const vb::String& sKind) const {
    vb::String result;
    Procedure proc(msModule, "GetTraceExit");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        if (t.lTraceExitLine == 0) return;
        result = StringReplace(t.sTraceExit, vb::String(placeholder::kModuleName), sModuleName);
        result = StringReplace(result, vb::String(placeholder::kProcName), sProcName + sKind);
        result = StringReplace(result, vb::String(placeholder::kProcType), sProcType);
    });
    return result;
}

void CTemplate::DoTraceExits(MXString::TokenList& asLine, std::int32_t lStartLine,
                             std::int32_t lEndLine, const vb::String& sProcType,
                             const vb::String& sTraceExit) {
    Procedure proc(msModule, "DoTraceExits");
    proc.Run([&] { PutTraceExits(asLine, lStartLine, lEndLine, sProcType, sTraceExit); });
}

void CTemplate::InsertTemplate(const vb::String& sModuleName, const vb::String& sProcName,
                               const vb::String& isProcType, vb::String& sProcCode,
                               std::int32_t lBodyLine, const vb::String& sTemplate, bool bLocked,
                               const vb::String& sBoundary, const vb::String& sSeverity,
                               const vb::String& sRetry, bool bTrace, std::int32_t eLineNumAction,
                               bool& bErrors) {
    Procedure proc(msModule, "InsertTemplate");
    proc.Run([&] {
        const std::int32_t lTemplate = TemplateNamed(sTemplate, sProcName, bErrors);
        if (bErrors) return;
        tWrite w;
        WriteTemplate(lTemplate, sTemplate, sModuleName, sProcName, isProcType, sProcCode,
                      lBodyLine, bLocked, sBoundary, sSeverity, sRetry, bTrace, eLineNumAction, w,
                      bErrors);
        if (bErrors) return;
        // Code the language would refuse is never written.
        for (const vb::String& sRepeated :
             RepeatedByBlock(lTemplate, sProcCode, w.sBlock, sProcName == kDeclarations)) {
            ReportError(sRepeated);
            bErrors = true;
        }
        if (bErrors) return;
        // Kept only when it can be undone: whatever the code held that no
        // check foresaw, a block that cannot be taken out again, or that
        // reads back other settings, never reaches the module.
        const tWritten written{bLocked,
                               {MRizovar::BoundaryId(vb::LCase(sBoundary)),
                                MRizovar::SeverityId(vb::LCase(sSeverity)),
                                MRizovar::RetryId(vb::LCase(sRetry))},
                               bTrace};
        const vb::String sProblem = UndoProblem(lTemplate, sProcName, w, written);
        if (!sProblem.empty()) {
            ReportError("    Template not written: " + sProblem);
            bErrors = true;
            return;
        }
        sProcCode = std::move(w.sCode);
    });
}

void CTemplate::WriteTemplate(std::int32_t lTemplate, const vb::String& sTemplate,
                              const vb::String& sModuleName, const vb::String& sProcName,
                              const vb::String& isProcType, const vb::String& sProcCode,
                              std::int32_t lBodyLine, bool bLocked, const vb::String& sBoundary,
                              const vb::String& sSeverity, const vb::String& sRetry, bool bTrace,
                              std::int32_t eLineNumAction, tWrite& w, bool& bErrors) {
    Procedure proc(msModule, "WriteTemplate");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        // A section that a removal left ending in an empty line ends in a
        // line break: the environment takes that for an empty last line, and
        // a block that stood below it goes below it again.
        if (sProcName == kDeclarations && MXString::StringEnds(sProcCode, kCrLf))
            asLines.emplace_back();
        const std::int32_t lCount = codetext::LastLine(asLines);
        const vb::String sSignature = GetSignature(sTemplate, bLocked);
        vb::String sResult;

        if (sProcName == kDeclarations) {
            // After whole statements only: a comment or Option line that goes
            // on in the next line keeps its continuation. A refresh writes the
            // block where the one taken out stood, below the developer's lines.
            const std::int32_t lAfter = codetext::DeclarationsBlockAfter(asLines, lBodyLine);
            codetext::AppendLines(sResult, asLines, 1, lAfter);
            vb::String sBlock =
                sSignature + GetLines(t.lStart[Start], t.lStart[End], sTemplate, sModuleName,
                                      sProcName, "", "", sBoundary, sSeverity, sRetry, bTrace);
            // Nothing follows the block in the section: its empty last lines
            // would lead into the next procedure once the module is read
            // again, and there is nothing for them to set it apart from.
            if (lAfter >= lCount) DropEmptyLastLines(sBlock);
            w.lBlockLast =
                lAfter + static_cast<std::int32_t>(std::count(sBlock.begin(), sBlock.end(), '\n'));
            sResult += sBlock;
            w.sBlock = std::move(sBlock);
            codetext::AppendLines(sResult, asLines, lAfter + 1, lCount);
            // Nothing followed the block: no line break after its last line.
            if (sResult.size() > 2 && MXString::StringEnds(sResult, kCrLf)) {
                sResult.resize(sResult.size() - 2);
            }
            w.sCode = std::move(sResult);
            codetext::AppendLines(w.sUndone, asLines, 1, lCount, false);
            return;
        }

        const codetext::NormalForms asNormal(asLines);
        const codetext::ProcShape shape =
            codetext::ShapeOf(asLines, asNormal, isProcType, lBodyLine);
        if (shape.lEndLine == 0) {
            ReportError("    Procedure End Not Found");
            bErrors = true;
            return;
        }

        // The developer's fire-exit code that a removal kept as marked
        // comment lines: the first such block before the end line. A marked
        // line that goes on from the line before is part of that line.
        std::int32_t lBlockStart = 0, lBlockEnd = 0;
        std::vector<vb::String> asCarried;
        for (std::int32_t i = shape.lFirstBody; i < shape.lEndLine && lBlockStart == 0; ++i) {
            if (!codetext::NormalStartsWith(asLines[i], kFireMarker) ||
                codetext::Continued(asLines, i - 1))
                continue;
            lBlockStart = i;
            for (lBlockEnd = i; lBlockEnd < shape.lEndLine; ++lBlockEnd) {
                const vb::String& sLine = asLines[lBlockEnd];
                if (!codetext::NormalStartsWith(sLine, kFireMarker)) break;
                const vb::String sLower = vb::LCase(sLine);
                // Drop the marker and the one blank the remover put after it.
                const std::size_t from = sLower.find(kFireMarker) + kFireMarker.size() + 1;
                asCarried.push_back(from < sLine.size() ? sLine.substr(from) : vb::String());
            }
        }
        const bool bCarry = t.bFire && lBlockStart > 0;
        const std::int32_t lBodyLast = (bCarry ? lBlockStart : shape.lEndLine) - 1;

        // The block goes after the declaration and after the body's last
        // line, and carried lines leave their place: never between a line
        // and the line that goes on from it.
        for (const std::int32_t lBefore : {lBodyLast, bCarry ? lBlockEnd - 1 : 0}) {
            if (!codetext::Continued(asLines, lBefore)) continue;
            ReportError("    Line " + std::to_string(lBefore) + " [" + asLines[lBefore] +
                        "] goes on in the next line, where the Template's block would come "
                        "between them; procedure not changed");
            bErrors = true;
            return;
        }

        auto lines = [&](Slot from, Slot to) {
            return GetLines(t.lStart[from], t.lStart[to], sTemplate, sModuleName, sProcName,
                            shape.sProcType, shape.sKind, sBoundary, sSeverity, sRetry, bTrace);
        };
        vb::String sCarried;
        for (const vb::String& sLine : asCarried)
            sCarried += sLine + kCrLf;
        // Also a fire-exit template over code without carried-over lines: the
        // template's own fire-exit lines are written.
        const vb::String sHeader = lines(Start, BodyStart);
        const vb::String sFire = bCarry ? sCarried : lines(FireStart, FireEnd);
        const vb::String sFooter =
            t.bFire ? lines(BodyEnd, FireStart) + sFire + lines(FireEnd, End) : lines(BodyEnd, End);
        w.sBlock = sHeader + (bCarry ? lines(BodyEnd, FireStart) + lines(FireEnd, End) : sFooter);

        // A label written twice would make the module fail to compile. The
        // template's are read only when the body has any.
        const auto present = codetext::LabelsOf(asLines, shape.lFirstBody, shape.lEndLine - 1);
        const vb::String sWritten = present.empty() ? vb::String() : sHeader + sFooter;
        const auto written = codetext::LabelsOf(codetext::LineViews(sWritten));
        for (const vb::String& sLabel : written) {
            const auto has = std::find_if(present.begin(), present.end(), [&](const auto& s) {
                return vb::EqualsNoCase(s, sLabel);
            });
            if (has == present.end()) continue;
            const bool bNumber = MXString::IsDigits(*has, "");
            ReportError("    Code already has " +
                        (bNumber ? "line number " + *has : "label " + *has + ":") +
                        ", which the Template writes; procedure not changed");
            bErrors = true;
        }
        if (bErrors) return;

        codetext::AppendLines(sResult, asLines, 1, shape.lFirstBody - 1);
        sResult += sSignature + sHeader;
        const vb::String sTraceExit =
            GetTraceExit(lTemplate, sModuleName, sProcName, shape.sProcType, shape.sKind);

        const std::vector<TraceExitPut> put =
            bTrace
                ? PutTraceExits(asLines, shape.lFirstBody, lBodyLast, shape.sProcType, sTraceExit)
                : std::vector<TraceExitPut>();
        bool bNumberErrors = false;
        sResult +=
            DoLineNumbers(asLines, shape.lFirstBody, lBodyLast, eLineNumAction, bNumberErrors);
        if (bNumberErrors) {
            bErrors = true;
            return;
        }
        if (bCarry) codetext::AppendLines(sResult, asLines, lBlockEnd, shape.lEndLine - 1);
        sResult += sFooter;
        // Every line written so far ends in a line break; the block's own
        // lines are counted in the pieces that hold them.
        auto breaks = [](const vb::String& s) {
            return static_cast<std::int32_t>(std::count(s.begin(), s.end(), '\n'));
        };
        w.shape = shape;
        w.shape.lEndLine = lBodyLast + breaks(sSignature + sHeader) + breaks(sFooter) + 1 +
                           (bCarry ? shape.lEndLine - lBlockEnd : 0);
        codetext::AppendLines(sResult, asLines, shape.lEndLine, lCount, false);
        w.sCode = std::move(sResult);

        // What a removal gives back: the body as numbered, without its trace
        // exits, its numbers blanked out unless the rule says Leave; then the
        // fire-exit section's lines, marked.
        MXString::TokenList asBody(1);
        asBody.insert(asBody.end(), asLines.begin() + shape.lFirstBody,
                      asLines.begin() + lBodyLast + 1);
        if (bCarry)
            asBody.insert(asBody.end(), asLines.begin() + lBlockEnd,
                          asLines.begin() + shape.lEndLine);
        std::vector<TraceExitPut> putInBody = put;
        for (TraceExitPut& p : putInBody)
            p.lLine -= shape.lFirstBody - 1;
        if (!TakeTraceExitsOut(asBody, putInBody)) {
            w.sUndone.clear();
            w.bUndoneKnown = false;
            return;
        }
        if (MRules::glLineNumberAction != lnaLeave &&
            codetext::MayHoldLineNumbers(asBody, 1, codetext::LastLine(asBody)))
            codetext::RemoveLineNumbers(asBody, 1, codetext::LastLine(asBody));
        codetext::AppendLines(w.sUndone, asLines, 1, shape.lFirstBody - 1);
        codetext::AppendLines(w.sUndone, asBody, 1, codetext::LastLine(asBody));
        if (t.bFire) {
            const MXString::TokenList asFire = codetext::SplitCode(sFire);
            for (std::size_t i = 1; i < asFire.size(); ++i)
                w.sUndone += codetext::FireExitKept(asFire[i]);
        }
        codetext::AppendLines(w.sUndone, asLines, shape.lEndLine, lCount, false);
    });
}

vb::String CTemplate::UndoProblem(std::int32_t lTemplate, const vb::String& sProcName,
                                  const tWrite& w, const tWritten& written) {
    vb::String result;
    Procedure proc(msModule, "UndoProblem");
    proc.Run([&] {
        if (!w.bUndoneKnown) {
            result = "its trace exits cannot be told apart from the line numbers";
            return;
        }
        // Taken out and read as an apply would, from the lines written: the
        // shape of the written procedure is known, and the block the remover
        // finds is the one read.
        const MXString::TokenList asLines = codetext::SplitCode(w.sCode);
        // Read again, the module ends the section at its last line of code.
        if (const std::int32_t lOut =
                sProcName == kDeclarations ? FirstOutsideSection(asLines, w.lBlockLast) : 0) {
            result = kNoCodeAfter + "its lines from [" + asLines[lOut] +
                     "] on fall outside the section; end the module Template with a line of code";
            return;
        }
        const codetext::NormalForms asNormal(asLines);
        vb::String sBack;
        tProcBlock block;
        bool bErrors = false;
        vb::String sReport;
        {
            CapturedReports reports(ReportError);
            RemoveFrom(lTemplate, sProcName, asLines, asNormal, w.shape, sBack, block, bErrors);
            sReport = reports.TakeFirst();
        }
        if (bErrors) {
            result = "taking it out again fails: " + inwords::WithoutLineNumber(sReport);
            return;
        }
        if (sBack != w.sUndone) {
            result = "taking it out again " + inwords::Difference(w.sUndone, sBack);
            return;
        }
        const tSettingsRead settings = ReadSettings(asLines, asNormal, sProcName, w.shape,
                                                    sProcName == kDeclarations ? nullptr : &block);
        const vb::String sRead = ReadBackOf(settings, lTemplate, written);
        if (!sRead.empty()) result = "it reads back " + sRead;
    });
    return result;
}

std::int32_t CTemplate::FirstOutsideSection(const MXString::TokenList& asWritten,
                                            std::int32_t lLast) {
    const std::int32_t lKept = codetext::DeclarationsKept(asWritten);
    return lLast <= lKept ? 0 : lKept + 1;
}

vb::String CTemplate::SignatureOnlyWritten(const vb::String& sProcName,
                                           const vb::String& isProcType,
                                           const vb::String& sProcCode, std::int32_t lBodyLine,
                                           bool bLocked) const {
    const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
    const std::int32_t lCount = codetext::LastLine(asLines);
    const std::int32_t lBefore =
        sProcName == kDeclarations
            ? codetext::DeclarationsBlockAfter(asLines, lBodyLine)
            : codetext::ShapeOf(asLines, codetext::NormalForms(asLines), isProcType, lBodyLine)
                      .lFirstBody -
                  1;
    vb::String sResult;
    codetext::AppendLines(sResult, asLines, 1, lBefore);
    sResult += GetSignature("", bLocked);
    codetext::AppendLines(sResult, asLines, lBefore + 1, lCount, false);
    return sResult;
}

void CTemplate::InsertSignatureOnly(const vb::String& sProcName, const vb::String& isProcType,
                                    vb::String& sProcCode, std::int32_t lBodyLine, bool bLocked,
                                    bool& bErrors) {
    Procedure proc(msModule, "InsertSignatureOnly");
    proc.Run([&] {
        bErrors = false;
        const vb::String sWritten =
            SignatureOnlyWritten(sProcName, isProcType, sProcCode, lBodyLine, bLocked);
        if (bLocked) {
            // As a template's block: kept only when taking it out again gives
            // the code back and it reads back locked.
            vb::String sBack = sWritten, sUndone;
            const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
            codetext::AppendLines(sUndone, asLines, 1, codetext::LastLine(asLines), false);
            vb::String sProblem, sReport;
            {
                CapturedReports reports(ReportError);
                RemoveSignatureOnly(sProcName, isProcType, sBack, lBodyLine, bErrors);
                sReport = reports.TakeFirst();
            }
            const MXString::TokenList asWritten = codetext::SplitCode(sWritten);
            // Read again, the module ends the section at its last line of code.
            const std::int32_t lSignature =
                sProcName == kDeclarations
                    ? codetext::DeclarationsBlockAfter(asLines, lBodyLine) + 1
                    : 0;
            if (lSignature != 0 && FirstOutsideSection(asWritten, lSignature) != 0) {
                sProblem = kNoCodeAfter + "it falls outside the section";
            } else if (bErrors) {
                sProblem = "taking it out again fails: " + inwords::WithoutLineNumber(sReport);
            } else if (sBack != sUndone) {
                sProblem = "taking it out again " + inwords::Difference(sUndone, sBack);
            } else {
                const codetext::NormalForms asNormal(asWritten);
                const codetext::ProcShape shape =
                    codetext::ShapeOf(sProcName, asWritten, asNormal, isProcType, lBodyLine);
                const tSignatureRead read =
                    ReadSettings(asWritten, asNormal, sProcName, shape).signature;
                if (!read.sName.empty() || !read.bLocked)
                    sProblem = "it reads back as " +
                               (read.bLocked ? "\"" + ReadBackName(read) + "\"" : "not locked");
            }
            if (!sProblem.empty()) {
                ReportError("    Signature not written: " + sProblem);
                bErrors = true;
                return;
            }
        }
        sProcCode = sWritten;
    });
}
