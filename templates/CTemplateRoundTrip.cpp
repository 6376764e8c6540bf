// The load's last check: every template is written into a small procedure
// of each type it applies to, read back and removed again, through the
// members an apply uses. A template that does not give the procedure back
// byte for byte could never be taken out of real code either.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CapturedReports.h"
#include "templates/CodeText.h"
#include "templates/InWords.h"
#include "templates/ValueTables.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using codetext::kCrLf;
using corvane::Procedure;

namespace {

const char msModule[] = "CTemplate";

// The settings a template is tried with: a constant number for each value
// (0: empty, as when the procedure inherits its module's value), trace and
// lock.
struct ProbeValues {
    std::int32_t eBoundary, eSeverity, eRetry;
    bool bTrace, bLocked;
    vb::String Boundary() const { return MRizovar::BoundaryName(eBoundary); }
    vb::String Severity() const { return MRizovar::SeverityName(eSeverity); }
    vb::String Retry() const { return MRizovar::RetryName(eRetry); }
};

// The code a template is tried on, as the environment hands it over.
struct Probe {
    const char* isProcType; // empty for a declarations section
    const char* sWhere;     // what the messages call the code
    ProbeValues values;
    bool bBlankEdges;            // empty lines beside the block
    vb::String sCode;            // a procedure up to its body's end, or a declarations section
    codetext::ProcShape shape{}; // a procedure's type and kind
};

Probe ProcedureProbe(const char* isProcType, const char* sDeclaration, const ProbeValues& values,
                     bool bBlankEdges) {
    Probe probe{isProcType, isProcType, values, bBlankEdges, {}, {}};
    const MXString::TokenList asLines = codetext::SplitCode(sDeclaration);
    probe.shape = codetext::ShapeOf(asLines, codetext::NormalForms(asLines), isProcType, 1);
    // Exits of the procedure's own, which a footer may begin with too, inside
    // a block and as the last line, and a line that only looks empty.
    const vb::String sBlank = bBlankEdges ? kCrLf : vb::String();
    const vb::String sExit = "Exit " + probe.shape.sProcType;
    probe.sCode = sDeclaration + kCrLf + sBlank + "    x = 1" + kCrLf + "    If x = 2 Then " +
                  sExit + kCrLf + "    If x = 3 Then" + kCrLf + "        " + sExit + kCrLf +
                  "    End If" + kCrLf + "\t" + kCrLf + "    " + sExit + kCrLf + sBlank;
    return probe;
}

// Every constant name of each value, each value empty on its own and all
// three at once, traced or not, locked or not, in a procedure of each type,
// with and without empty lines at the edges of its body.
const std::vector<Probe>& ProcedureProbes() {
    static const char *const kSub = "Public Sub Probe()",
                             *const kFunction = "Public Function Probe() As Long",
                             *const kGet = "Public Property Get Probe() As Long";
    static const std::vector<Probe> probes{
        ProcedureProbe("Sub", kSub, {2, 3, 2, true, true}, false),
        ProcedureProbe("Function", kFunction, {1, 1, 1, true, false}, false),
        ProcedureProbe("Property Get", kGet, {3, 2, 3, true, true}, false),
        ProcedureProbe("Sub", kSub, {4, 3, 1, false, false}, true),
        ProcedureProbe("Function", kFunction, {0, 2, 1, true, false}, true),
        ProcedureProbe("Sub", kSub, {1, 0, 2, true, false}, false),
        ProcedureProbe("Property Get", kGet, {2, 1, 0, false, true}, true),
        ProcedureProbe("Sub", kSub, {0, 0, 0, false, false}, false),
        ProcedureProbe("Sub", kSub, {0, 0, 0, true, true}, true),
    };
    return probes;
}

const std::vector<Probe>& DeclarationsProbes() {
    static const vb::String sPlain = "Option Explicit" + kCrLf + "Private mlCount As Long";
    static const vb::String sBlank = "Option Explicit" + kCrLf + kCrLf + "Private mlCount As Long";
    static const std::vector<Probe> probes{
        {"", "declarations section", {2, 3, 2, true, true}, false, sPlain, {}},
        {"", "declarations section", {0, 0, 0, false, false}, false, sPlain, {}},
        {"", "declarations section", {4, 1, 3, false, false}, true, sBlank, {}},
        {"", "declarations section", {0, 0, 0, true, true}, true, sBlank, {}},
        {"", "declarations section", {0, 2, 1, false, false}, true, sBlank, {}},
        {"", "declarations section", {3, 0, 0, false, false}, false, sPlain, {}},
    };
    return probes;
}

const vb::String kProbeModule = "Module1";
const vb::String kProbeProc = "Probe";

// The case a template was tried on, in words: "a traced Function with an
// empty boundary, cvnSeverityNormal and cvnRetryLine".
vb::String CaseOf(const Probe& probe) {
    const ProbeValues& v = probe.values;
    std::vector<vb::String> asTraits, asEmpty, asValues;
    if (v.bTrace) asTraits.emplace_back("traced");
    if (v.bLocked) asTraits.emplace_back("locked");
    const std::pair<const char*, vb::String> values[] = {
        {"boundary", v.Boundary()}, {"severity", v.Severity()}, {"retry", v.Retry()}};
    for (const auto& [sWhat, sName] : values)
        (sName.empty() ? asEmpty : asValues).push_back(sName.empty() ? sWhat : sName);
    if (!asEmpty.empty()) asValues.insert(asValues.begin(), "an empty " + inwords::Listed(asEmpty));

    vb::String s = "a ";
    for (std::size_t i = 0; i < asTraits.size(); ++i)
        s += asTraits[i] + (i + 1 < asTraits.size() ? ", " : " ");
    s += vb::String(probe.sWhere) + " with " + inwords::Listed(asValues);
    if (probe.bBlankEdges) {
        s += *probe.isProcType ? " whose body begins and ends with an empty line"
                               : " and an empty line after its Option line";
    }
    return s;
}

// Whether a removal lost or left lines, all of them empty.
bool OnlyEmptyLinesDiffer(const vb::String& sBefore, const vb::String& sAfter) {
    const auto [asLost, asLeft] = inwords::Differing(sBefore, sAfter);
    auto empty = [](const vb::String& s) { return vb::TrimBlanks(s).empty(); };
    return !(asLost.empty() && asLeft.empty()) &&
           std::all_of(asLost.begin(), asLost.end(), empty) &&
           std::all_of(asLeft.begin(), asLeft.end(), empty);
}

} // namespace

void CTemplate::CheckRoundTrips() {
    Procedure proc(msModule, "CheckRoundTrips");
    proc.Run([&] {
        // Every block carries the first template's line: unless that template
        // is sound, nothing can be tried.
        if (mlTemplates < 1 || !matTemplate[1].bClean) return;
        std::vector<std::pair<std::int32_t, vb::String>> aFailed; // file line, message
        {
            CapturedReports reports(ReportError);
            auto tried = [&](std::int32_t lTemplate, const vb::String& sFailure) {
                if (!sFailure.empty())
                    aFailed.emplace_back(matTemplate[lTemplate].lFileLine,
                                         "Template \"" + matTemplate[lTemplate].sName + "\" " +
                                             sFailure);
                reports.TakeFirst();
            };
            if (matTemplate[1].eType == ttSignature) tried(1, RoundTripSignature());
            for (std::int32_t i = 1; i <= mlTemplates; ++i) {
                const tTemplate& t = matTemplate[i];
                if (!t.bClean || (t.eType != ttModule && t.eType != ttProcedure)) continue;
                tried(i, RoundTripTemplate(i, [&] { return reports.TakeFirst(); }));
            }
        }
        for (auto& [lFileLine, sMessage] : aFailed)
            ReportLoadError(lFileLine, sMessage);
    });
}

vb::String CTemplate::ReadBackOf(const vb::String& sCode, const vb::String& sProcName,
                                 const vb::String& isProcType, std::int32_t lBodyLine,
                                 std::int32_t lTemplate, const tWritten& written) {
    const MXString::TokenList asLines = codetext::SplitCode(sCode);
    const codetext::NormalForms asNormal(asLines);
    const codetext::ProcShape shape =
        codetext::ShapeOf(sProcName, asLines, asNormal, isProcType, lBodyLine);
    return ReadBackOf(ReadSettings(asLines, asNormal, sProcName, shape), lTemplate, written);
}

vb::String CTemplate::ReadBackOf(const tSettingsRead& settings, std::int32_t lTemplate,
                                 const tWritten& written) {
    const tSignatureRead& read = settings.signature;
    const bool bNameRead =
        lTemplate == 0 ? read.sName.empty() && !read.bBespoke : read.lTemplate == lTemplate;
    if (!bNameRead) {
        const vb::String sName = ReadBackName(read);
        return sName.empty() ? "as no template" : "as \"" + sName + "\"";
    }
    if (read.bLocked != written.bLocked) return read.bLocked ? "as locked" : "as not locked";
    // Without its block the remover has more to say.
    if (lTemplate == 0 || !settings.bBlock) return vb::String();

    std::vector<vb::String> asWrong, asAdvice;
    if (TraceHeld(lTemplate) && settings.bTrace != written.bTrace) {
        asWrong.emplace_back(settings.bTrace ? "as traced" : "as not traced");
        asAdvice.push_back(TraceAdvice(lTemplate));
    }
    const tValuesRead& values = settings.values;
    vb::String (*const names[])(std::int32_t) = {MRizovar::BoundaryName, MRizovar::SeverityName,
                                                 MRizovar::RetryName};
    const std::vector<tValueRecord>& records = ValueRecords(lTemplate);
    for (std::int32_t v = 0; v < valueline::kValueCount; ++v) {
        const auto value = static_cast<valueline::Value>(v);
        const bool bHeld =
            std::any_of(records.begin(), records.end(),
                        [&](const tValueRecord& rec) { return rec.oLine.Holds(value); });
        if (!bHeld) continue; // never written, so nothing to read
        const vb::String sPlaceholder(valueline::PlaceholderOf(value));
        auto named = [&](std::int32_t id) { return id == 0 ? vb::String("empty") : names[v](id); };
        std::vector<vb::String> asPossible;
        for (std::int32_t id = 0; id <= valueline::kLastOf[v]; ++id) {
            if (values.alPossible[v] & (1u << id)) asPossible.push_back(named(id));
        }
        if (asPossible.size() > 1) {
            asWrong.push_back(sPlaceholder + " as either " + inwords::Listed(asPossible, " or "));
        } else if (values.aeValue[v] != written.aeValue[v]) {
            asWrong.push_back(sPlaceholder + " as " + named(values.aeValue[v]));
        } else {
            continue;
        }
        asAdvice.push_back(ValueLineAdvice(lTemplate, value));
    }
    vb::String sResult = inwords::Listed(asWrong);
    // What the template's author can do about it, where the file says.
    std::erase_if(asAdvice, [](const vb::String& s) { return s.empty(); });
    if (!asAdvice.empty()) sResult += ": " + inwords::Listed(asAdvice, "; ");
    return sResult;
}

vb::String CTemplate::ValueLineAdvice(std::int32_t lTemplate, valueline::Value value) const {
    const vb::String sPlaceholder(valueline::PlaceholderOf(value));
    const vb::String sOwn = vb::LCase(sPlaceholder.substr(2, sPlaceholder.size() - 3));
    const tValueRecord* first = nullptr;
    for (const tValueRecord& rec : ValueRecords(lTemplate)) {
        if (!rec.oLine.Holds(value)) continue;
        const vb::String& sCondition = matLine[rec.lRecord].sIfCondition;
        // Written whenever the value is given: nothing to advise.
        if (!rec.bFireSection && (sCondition.empty() || sCondition == sOwn)) return vb::String();
        if (!first) first = &rec;
    }
    if (!first) return vb::String();
    const tLine& l = matLine[first->lRecord];
    const vb::String sLine = "Line " + std::to_string(l.lFileLine);
    if (first->bFireSection)
        return sLine + " holds " + sPlaceholder +
               " only in the fire-exit section, which is the developer's code once written; "
               "write " +
               sPlaceholder + " on a line outside it";
    return sLine + " holds " + sPlaceholder + " only under <#if " + l.sIfCondition + ">; write " +
           sPlaceholder + " on a line that is always written";
}

vb::String CTemplate::TraceAdvice(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    std::int32_t lEmpty = 0, lFire = 0;
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || l.sIfCondition != "trace") continue;
        const bool bFire = t.bFire && r > t.lStart[FireStart] && r < t.lStart[FireEnd];
        if (bFire) {
            if (lFire == 0) lFire = l.lFileLine;
        } else if (!l.sNormal.empty()) {
            return vb::String(); // a line that tells: the probe says the rest
        } else if (lEmpty == 0) {
            lEmpty = l.lFileLine;
        }
    }
    const vb::String sRemedy = "give <#if trace> a line that is not empty, outside the fire-exit "
                               "section, to mark a traced procedure";
    if (lEmpty != 0)
        return "Line " + std::to_string(lEmpty) +
               " is an empty line of condition trace, which cannot tell whether a procedure is "
               "traced; " +
               sRemedy;
    if (lFire != 0)
        return "Line " + std::to_string(lFire) +
               " is a line of condition trace in the fire-exit section, which is the "
               "developer's code once written; " +
               sRemedy;
    if (t.lTraceExitLine != 0)
        return "Line " + std::to_string(matLine[t.lTraceExitLine].lFileLine) +
               " writes trace exits, but no line tells whether a procedure is traced; " + sRemedy;
    return vb::String();
}

vb::String CTemplate::RoundTripSignature() {
    vb::String result;
    Procedure proc(msModule, "RoundTripSignature");
    proc.Run([&] {
        const Probe& probe = ProcedureProbes().front();
        const vb::String sWhere = "written into a Sub locked without a template";
        const vb::String sBefore = probe.sCode + "End " + probe.shape.sProcType;
        vb::String sCode = sBefore;
        bool bErrors = false;
        sCode = SignatureOnlyWritten(kProbeProc, probe.isProcType, sCode, 1, true);
        const vb::String sReadBack =
            ReadBackOf(sCode, kProbeProc, probe.isProcType, 1, 0, tWritten{true, {}, false});
        if (!sReadBack.empty()) {
            result = sWhere + ", reads back " + sReadBack;
            return;
        }
        RemoveSignatureOnly(kProbeProc, probe.isProcType, sCode, 1, bErrors);
        if (sCode != sBefore)
            result = sWhere + ", its removal " + inwords::Difference(sBefore, sCode);
    });
    return result;
}

vb::String CTemplate::RoundTripTemplate(std::int32_t lTemplate,
                                        const std::function<vb::String()>& firstReport) {
    vb::String result;
    Procedure proc(msModule, "RoundTripTemplate");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        const bool bModule = t.eType == ttModule;
        for (const Probe& probe : bModule ? DeclarationsProbes() : ProcedureProbes()) {
            const ProbeValues& v = probe.values;
            const vb::String& sProcName = bModule ? codetext::kDeclarations : kProbeProc;
            vb::String sBefore = probe.sCode;
            if (!bModule) {
                // As a removal leaves a procedure: the template's own
                // fire-exit lines kept as marked lines after the body.
                if (t.bFire) {
                    const MXString::TokenList asFire = codetext::SplitCode(
                        GetLines(t.lStart[FireStart], t.lStart[FireEnd], t.sName, kProbeModule,
                                 kProbeProc, probe.shape.sProcType, probe.shape.sKind, v.Boundary(),
                                 v.Severity(), v.Retry(), v.bTrace));
                    for (std::size_t i = 1; i < asFire.size(); ++i)
                        sBefore += codetext::FireExitKept(asFire[i]);
                }
                sBefore += "End " + probe.shape.sProcType;
            }

            tWrite w;
            bool bErrors = false;
            WriteTemplate(lTemplate, t.sName, kProbeModule, sProcName, probe.isProcType, sBefore, 1,
                          v.bLocked, v.Boundary(), v.Severity(), v.Retry(), v.bTrace, lnaLeave, w,
                          bErrors);
            vb::String sCode = w.sCode;
            if (bErrors) {
                result = "cannot be written into " + CaseOf(probe) + ": " +
                         inwords::WithoutLineNumber(firstReport());
                return;
            }
            // An apply removes the template that the code names: what it
            // would lose comes first, then what it would read back.
            RemoveTemplate(kProbeModule, sProcName, probe.isProcType, sCode, 1, t.sName, bErrors);
            if (bErrors) {
                result = "written into " + CaseOf(probe) +
                         ", cannot be removed: " + inwords::WithoutLineNumber(firstReport());
                return;
            }
            if (sCode != sBefore) {
                result = "written into " + CaseOf(probe) + ", its removal " +
                         inwords::Difference(sBefore, sCode);
                // The remover counts such a line as written: the code cannot
                // say otherwise.
                const std::int32_t lUntold = UntoldEmptyLine(lTemplate);
                if (lUntold != 0 && OnlyEmptyLinesDiffer(sBefore, sCode)) {
                    const tLine& l = matLine[lUntold];
                    result += ": Line " + std::to_string(l.lFileLine) +
                              " is an empty line of condition " + l.sIfCondition +
                              ", and no line of that condition tells whether it was written; "
                              "make it unconditional or give the condition a line that is not "
                              "empty";
                }
                return;
            }
            const vb::String sReadBack =
                ReadBackOf(w.sCode, sProcName, probe.isProcType, 1, lTemplate,
                           {v.bLocked, {v.eBoundary, v.eSeverity, v.eRetry}, v.bTrace});
            if (!sReadBack.empty()) {
                result = "written into " + CaseOf(probe) + ", reads back " + sReadBack;
                return;
            }
        }
    });
    // Whatever went wrong in the probe, such a line is what is wrong.
    const vb::String sAdvice = result.empty() ? vb::String() : BodyStartAdvice(lTemplate);
    if (!sAdvice.empty()) result = sAdvice;
    return result;
}

vb::String CTemplate::BodyStartAdvice(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    if (t.eType != ttProcedure || t.bLikeGiven[BodyStart] || t.lStart[BodyStart] < 1)
        return vb::String();
    // The line the start is found by: the nearest before the directive that
    // is always written and not empty.
    std::int32_t lFinder = 0;
    for (std::int32_t r = t.lStart[BodyStart] - 1; r > t.lStart[Start] && lFinder == 0; --r) {
        const tLine& l = matLine[r];
        if (l.eType == ltScript && l.sIfCondition.empty() && !l.sLike.Text().empty()) lFinder = r;
    }
    if (lFinder == 0 || !matLine[lFinder].sNormal.starts_with('\'')) return vb::String();
    // Once the comment stands above it, a line of code finds the start.
    for (std::int32_t r = lFinder - 1; r > t.lStart[Start]; --r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || !l.sIfCondition.empty() || l.sNormal.empty() ||
            l.sNormal.starts_with('\''))
            continue;
        return "ends its header with a comment, Line " +
               std::to_string(matLine[lFinder].lFileLine) +
               ", which finds the body's start at any comment line that looks like it, the "
               "signature line among them, so a block it writes is not taken out as written; "
               "write it before Line " +
               std::to_string(l.lFileLine) + " [" + vb::Trim(l.sLine) + "]";
    }
    return vb::String();
}

std::int32_t CTemplate::UntoldEmptyLine(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || l.sIfCondition.empty() || !l.sNormal.empty()) continue;
        if (MayBeWritten(l.sIfCondition) && !ConditionTold(lTemplate, l.sIfCondition).bAny)
            return r;
    }
    return 0;
}
