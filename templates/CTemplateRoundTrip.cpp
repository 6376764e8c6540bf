// The load's last check: every template is written into a small procedure
// of each type it applies to, read back and removed again, through the
// members an apply uses. A template that does not give the procedure back
// byte for byte could never be taken out of real code either.

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "templates/ValueTables.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using codetext::kCrLf;
using corvane::Procedure;

namespace {

const char msModule[] = "CTemplate";

// While it lives, what the engine reports is kept here instead of reaching
// its handlers: the writer's and the remover's messages are not for the
// Results pane while a template is tried.
class CapturedReports {
public:
    explicit CapturedReports(Event<const vb::String&>& event)
        : mEvent(event), mSaved(std::move(event)) {
        mEvent = Event<const vb::String&>();
        mEvent.Connect([this](const vb::String& s) {
            if (mFirst.empty()) mFirst = s;
        });
    }
    ~CapturedReports() { mEvent = std::move(mSaved); }
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    // The first line reported since the last call, without its indentation.
    vb::String TakeFirst() {
        const std::size_t from = mFirst.find_first_not_of(' ');
        const vb::String sFirst = from == vb::String::npos ? vb::String() : mFirst.substr(from);
        mFirst.clear();
        return sFirst;
    }

private:
    Event<const vb::String&>& mEvent;
    Event<const vb::String&> mSaved;
    vb::String mFirst;
};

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

// "a", "a and b", "a, b and c"; or with "or".
vb::String Listed(const std::vector<vb::String>& asItems, const char* sLast = " and ") {
    vb::String s;
    for (std::size_t i = 0; i < asItems.size(); ++i) {
        if (i > 0) s += i + 1 == asItems.size() ? sLast : ", ";
        s += asItems[i];
    }
    return s;
}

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
    if (!asEmpty.empty()) asValues.insert(asValues.begin(), "an empty " + Listed(asEmpty));

    vb::String s = "a ";
    for (std::size_t i = 0; i < asTraits.size(); ++i)
        s += asTraits[i] + (i + 1 < asTraits.size() ? ", " : " ");
    s += vb::String(probe.sWhere) + " with " + Listed(asValues);
    if (probe.bBlankEdges) {
        s += *probe.isProcType ? " whose body begins and ends with an empty line"
                               : " and an empty line after its Option line";
    }
    return s;
}

// Some lines in words: "[x]", "[x] and an empty line", "[x], [y] and [z]",
// "[x] and 3 more lines", or, when all are empty, "an empty line" or
// "3 empty lines".
vb::String LinesInWords(const std::vector<vb::String>& asLines) {
    auto empty = [](const vb::String& s) { return vb::Trim(s).empty(); };
    const std::size_t n = asLines.size();
    if (std::all_of(asLines.begin(), asLines.end(), empty))
        return n == 1 ? "an empty line" : std::to_string(n) + " empty lines";
    auto words = [&](const vb::String& s) { return empty(s) ? "an empty line" : "[" + s + "]"; };
    if (n > 3) return words(asLines[0]) + " and " + std::to_string(n - 1) + " more lines";
    std::vector<vb::String> asWords;
    for (const vb::String& s : asLines)
        asWords.push_back(words(s));
    return Listed(asWords);
}

// The lines of two code texts that differ: those between the lines both
// begin and end with, lost from the first and left in the second.
std::pair<std::vector<vb::String>, std::vector<vb::String>>
LinesThatDiffer(const vb::String& sBefore, const vb::String& sAfter) {
    const MXString::TokenList asBefore = codetext::SplitCode(sBefore);
    const MXString::TokenList asAfter = codetext::SplitCode(sAfter);
    std::size_t lHead = 1, lTailBefore = asBefore.size(), lTailAfter = asAfter.size();
    while (lHead < lTailBefore && lHead < lTailAfter && asBefore[lHead] == asAfter[lHead])
        ++lHead;
    while (lTailBefore > lHead && lTailAfter > lHead &&
           asBefore[lTailBefore - 1] == asAfter[lTailAfter - 1]) {
        --lTailBefore;
        --lTailAfter;
    }
    return {std::vector<vb::String>(asBefore.begin() + lHead, asBefore.begin() + lTailBefore),
            std::vector<vb::String>(asAfter.begin() + lHead, asAfter.begin() + lTailAfter)};
}

// What a removal did to the code it should have given back unchanged, in
// words. Lines are named by their text: the user never sees the code the
// template was tried on.
vb::String DifferenceOf(const vb::String& sBefore, const vb::String& sAfter) {
    const auto [asLost, asLeft] = LinesThatDiffer(sBefore, sAfter);
    if (asLost.empty() && asLeft.empty()) return "changes its line breaks";
    if (asLost.empty()) return "leaves " + LinesInWords(asLeft) + " behind";
    if (asLeft.empty()) return "loses " + LinesInWords(asLost);
    if (asLost.size() == 1 && asLeft.size() == 1)
        return "changes " + LinesInWords(asLost) + " to " + LinesInWords(asLeft);
    return "loses " + LinesInWords(asLost) + " and leaves " + LinesInWords(asLeft) + " behind";
}

// Whether a removal lost or left lines, all of them empty.
bool OnlyEmptyLinesDiffer(const vb::String& sBefore, const vb::String& sAfter) {
    const auto [asLost, asLeft] = LinesThatDiffer(sBefore, sAfter);
    auto empty = [](const vb::String& s) { return vb::Trim(s).empty(); };
    return !(asLost.empty() && asLeft.empty()) &&
           std::all_of(asLost.begin(), asLost.end(), empty) &&
           std::all_of(asLeft.begin(), asLeft.end(), empty);
}

// A message of the writer or remover without the number of the probe's
// line that it names.
vb::String WithoutProbeLine(const vb::String& sReport) {
    const std::size_t at = sReport.find("; Line=");
    if (at == vb::String::npos) return sReport;
    const std::size_t open = sReport.find(" [", at);
    return sReport.substr(0, at) + (open == vb::String::npos ? "" : sReport.substr(open));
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

vb::String
CTemplate::ReadBackOf(const vb::String& sCode, std::int32_t lTemplate, bool bLocked,
                      const std::array<std::int32_t, valueline::kValueCount>& aeWritten) const {
    const MXString::TokenList asLines = codetext::SplitCode(sCode);
    const codetext::NormalForms asNormal(asLines);
    const tSignatureRead read = ReadSignature(asLines, asNormal);
    const bool bNameRead =
        lTemplate == 0 ? read.sName.empty() && !read.bBespoke : read.lTemplate == lTemplate;
    if (!bNameRead) {
        const vb::String sName = ReadBackName(read);
        return sName.empty() ? "as no template" : "as \"" + sName + "\"";
    }
    if (read.bLocked != bLocked) return read.bLocked ? "as locked" : "as not locked";
    if (lTemplate == 0) return vb::String();

    const tValuesRead values = ReadValues(lTemplate, asLines, asNormal, read.lLine);
    vb::String (*const names[])(std::int32_t) = {MRizovar::BoundaryName, MRizovar::SeverityName,
                                                 MRizovar::RetryName};
    std::vector<vb::String> asWrong;
    for (std::int32_t v = 0; v < valueline::kValueCount; ++v) {
        if (!values.abHeld[v]) continue; // never written, so nothing to read
        const vb::String sPlaceholder(valueline::PlaceholderOf(static_cast<valueline::Value>(v)));
        auto named = [&](std::int32_t id) { return id == 0 ? vb::String("empty") : names[v](id); };
        std::vector<vb::String> asPossible;
        for (std::int32_t id = 0; id <= valueline::kLastOf[v]; ++id) {
            if (values.alPossible[v] & (1u << id)) asPossible.push_back(named(id));
        }
        if (asPossible.size() > 1) {
            asWrong.push_back(sPlaceholder + " as either " + Listed(asPossible, " or "));
        } else if (values.aeValue[v] != aeWritten[v]) {
            asWrong.push_back(sPlaceholder + " as " + named(values.aeValue[v]));
        }
    }
    return Listed(asWrong);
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
        InsertSignatureOnly(kProbeProc, probe.isProcType, sCode, 1, true, bErrors);
        const vb::String sReadBack = ReadBackOf(sCode, 0, true, {});
        if (!sReadBack.empty()) {
            result = sWhere + ", reads back " + sReadBack;
            return;
        }
        RemoveSignatureOnly(sCode, bErrors);
        if (sCode != sBefore) result = sWhere + ", its removal " + DifferenceOf(sBefore, sCode);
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

            vb::String sCode = sBefore;
            bool bErrors = false;
            InsertTemplate(kProbeModule, sProcName, probe.isProcType, sCode, 1, t.sName, v.bLocked,
                           v.Boundary(), v.Severity(), v.Retry(), v.bTrace, lnaLeave, bErrors);
            if (bErrors) {
                result = "cannot be written into " + CaseOf(probe) + ": " +
                         WithoutProbeLine(firstReport());
                return;
            }
            // An apply removes the template that the code names.
            const vb::String sReadBack =
                ReadBackOf(sCode, lTemplate, v.bLocked, {v.eBoundary, v.eSeverity, v.eRetry});
            if (!sReadBack.empty()) {
                result = "written into " + CaseOf(probe) + ", reads back " + sReadBack;
                return;
            }
            RemoveTemplate(kProbeModule, sProcName, probe.isProcType, sCode, 1, t.sName, bErrors);
            if (bErrors) {
                result = "written into " + CaseOf(probe) +
                         ", cannot be removed: " + WithoutProbeLine(firstReport());
                return;
            }
            if (sCode != sBefore) {
                result = "written into " + CaseOf(probe) + ", its removal " +
                         DifferenceOf(sBefore, sCode);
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
        }
    });
    return result;
}

std::int32_t CTemplate::UntoldEmptyLine(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || l.sIfCondition.empty() || !l.sNormal.empty()) continue;
        if (ConditionHolds(l.sIfCondition, "x", "x", "x", true) &&
            !ConditionTold(lTemplate, l.sIfCondition).bAny)
            return r;
    }
    return 0;
}
