// Writing a template's error-handling block into a procedure or a
// declarations section, and the signature line alone.

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "templates/Placeholders.h"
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

// The number of leading lines of a declarations section that come before
// its signature line: blank and comment lines, then "Option" and "Def"
// statements.
std::int32_t DeclarationsPreamble(const MXString::TokenList& asLines) {
    static const text::LikePattern kOption("option *");
    static const text::LikePattern kDef("def*");
    const std::int32_t lCount = codetext::LastLine(asLines);
    auto code = [&](std::int32_t i) {
        return vb::LCase(vb::Trim(MXStringVB::TrimVBComments(asLines[i])));
    };
    std::int32_t i = 1;
    while (i <= lCount && code(i).empty())
        ++i;
    while (i <= lCount) {
        const vb::String sCode = code(i);
        if (!kOption.Matches(sCode) && !kDef.Matches(sCode)) break;
        ++i;
    }
    return i - 1;
}

} // namespace

vb::String CTemplate::GetSignature(const vb::String& sTemplate, bool bLocked) const {
    vb::String result;
    Procedure proc(msModule, "GetSignature");
    proc.Run([&] {
        vb::String sValue;
        if (!sTemplate.empty()) sValue += sTemplate + "&";
        if (bLocked) sValue += "Locked&";
        if (sValue.empty() || mlTemplates < 1) return;
        sValue.pop_back();

        const tTemplate& t = matTemplate[1];
        // The first script line after Start, within the template.
        const std::int32_t lLast = t.lStart[End] > 0 ? t.lStart[End] : mlLines;
        for (std::int32_t i = t.lStart[Start] + 1; t.lStart[Start] > 0 && i <= lLast; ++i) {
            if (matLine[i].eType != ltScript) continue;
            result = StringReplace(matLine[i].sLine, vb::String(placeholder::kSignature), sValue) +
                     kCrLf;
            return;
        }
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
        const std::int32_t lLine = matTemplate[lTemplate].lTraceExitLine;
        if (lLine == 0) return;
        result =
            StringReplace(matLine[lLine].sLine, vb::String(placeholder::kModuleName), sModuleName);
        result = StringReplace(result, vb::String(placeholder::kProcName), sProcName + sKind);
        result = StringReplace(result, vb::String(placeholder::kProcType), sProcType);
    });
    return result;
}

void CTemplate::DoTraceExits(MXString::TokenList& asLine, std::int32_t lStartLine,
                             std::int32_t lEndLine, const vb::String& sProcType,
                             const vb::String& sTraceExit) {
    Procedure proc(msModule, "DoTraceExits");
    proc.Run([&] {
        const vb::String sStatement = vb::Trim(sTraceExit);
        if (sStatement.empty()) return;
        const vb::String sSearch = " Exit " + sProcType;
        const std::int32_t lLast = std::min(lEndLine, codetext::LastLine(asLine));
        for (std::int32_t i = std::max(lStartLine, 1); i <= lLast; ++i) {
            vb::String& sLine = asLine[i];
            // Masking keeps the word where it stands: a line without it has no Exit.
            if (sLine.find("Exit") == vb::String::npos) continue;
            const vb::String sWork =
                " " + MXStringVB::TrimVBComments(MXStringVB::MaskVBLiterals(sLine, "x"));
            const std::size_t pos = sWork.find(sSearch);
            // The working copy has one blank in front: its blank before "Exit"
            // is the line's character just before "Exit".
            if (pos != vb::String::npos) sLine.insert(pos, sStatement + ": ");
        }
    });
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
        const tTemplate& t = matTemplate[lTemplate];
        MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const std::int32_t lCount = codetext::LastLine(asLines);
        const vb::String sSignature = GetSignature(sTemplate, bLocked);
        vb::String sResult;

        if (sProcName == kDeclarations) {
            const std::int32_t lPreamble = DeclarationsPreamble(asLines);
            codetext::AppendLines(sResult, asLines, 1, lPreamble);
            sResult += sSignature;
            sResult += GetLines(t.lStart[Start], t.lStart[End], sTemplate, sModuleName, sProcName,
                                "", "", sBoundary, sSeverity, sRetry, bTrace);
            codetext::AppendLines(sResult, asLines, lPreamble + 1, lCount);
            // Nothing followed the block: no line break after its last line.
            if (sResult.size() > 2 && MXString::StringEnds(sResult, kCrLf)) {
                sResult.resize(sResult.size() - 2);
            }
            sProcCode = sResult;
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
        // comment lines: the first such block before the end line.
        std::int32_t lBlockStart = 0, lBlockEnd = 0;
        vb::String sCarried;
        for (std::int32_t i = shape.lFirstBody; i < shape.lEndLine && lBlockStart == 0; ++i) {
            if (!codetext::NormalStartsWith(asLines[i], kFireMarker)) continue;
            lBlockStart = i;
            for (lBlockEnd = i; lBlockEnd < shape.lEndLine; ++lBlockEnd) {
                const vb::String& sLine = asLines[lBlockEnd];
                const vb::String sLower = vb::LCase(sLine);
                if (!MXString::StringStarts(vb::Trim(sLower), kFireMarker)) break;
                // Drop the marker and the one blank the remover put after it.
                const std::size_t from = sLower.find(kFireMarker) + kFireMarker.size() + 1;
                sCarried += (from < sLine.size() ? sLine.substr(from) : vb::String()) + kCrLf;
            }
        }

        auto lines = [&](Slot from, Slot to) {
            return GetLines(t.lStart[from], t.lStart[to], sTemplate, sModuleName, sProcName,
                            shape.sProcType, shape.sKind, sBoundary, sSeverity, sRetry, bTrace);
        };
        const bool bCarry = t.bFire && lBlockStart > 0;
        // Also a fire-exit template over code without carried-over lines: the
        // template's own fire-exit lines are written.
        const vb::String sHeader = lines(Start, BodyStart);
        const vb::String sFooter = bCarry
                                       ? lines(BodyEnd, FireStart) + sCarried + lines(FireEnd, End)
                                       : lines(BodyEnd, End);

        // A label written twice would make the module fail to compile.
        const auto written = codetext::LabelsOf(codetext::SplitCode(sHeader + sFooter));
        const auto present = codetext::LabelsOf(asLines, shape.lFirstBody, shape.lEndLine - 1);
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

        const std::int32_t lBodyLast = (bCarry ? lBlockStart : shape.lEndLine) - 1;
        if (bTrace) DoTraceExits(asLines, shape.lFirstBody, lBodyLast, shape.sProcType, sTraceExit);
        bool bNumberErrors = false;
        sResult +=
            DoLineNumbers(asLines, shape.lFirstBody, lBodyLast, eLineNumAction, bNumberErrors);
        if (bNumberErrors) {
            bErrors = true;
            return;
        }
        if (bCarry) codetext::AppendLines(sResult, asLines, lBlockEnd, shape.lEndLine - 1);
        sResult += sFooter;
        codetext::AppendLines(sResult, asLines, shape.lEndLine, lCount, false);
        sProcCode = sResult;
    });
}

void CTemplate::InsertSignatureOnly(const vb::String& sProcName, const vb::String& isProcType,
                                    vb::String& sProcCode, std::int32_t lBodyLine, bool bLocked,
                                    bool& bErrors) {
    Procedure proc(msModule, "InsertSignatureOnly");
    proc.Run([&] {
        bErrors = false;
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const std::int32_t lCount = codetext::LastLine(asLines);
        const std::int32_t lBefore =
            sProcName == kDeclarations
                ? DeclarationsPreamble(asLines)
                : codetext::ShapeOf(asLines, codetext::NormalForms(asLines), isProcType, lBodyLine)
                          .lFirstBody -
                      1;
        vb::String sResult;
        codetext::AppendLines(sResult, asLines, 1, lBefore);
        sResult += GetSignature("", bLocked);
        codetext::AppendLines(sResult, asLines, lBefore + 1, lCount, false);
        sProcCode = sResult;
    });
}
