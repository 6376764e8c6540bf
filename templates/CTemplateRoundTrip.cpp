// The load's last check: every template is written into a small procedure
// of each type it applies to, read back and removed again, through the
// members an apply uses. A template that does not give the procedure back
// byte for byte could never be taken out of real code either.

#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"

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

// The settings a template is tried with: every conditional line written
// (locked and traced), or none.
struct ProbeValues {
    const char *sBoundary, *sSeverity, *sRetry;
    bool bTrace, bLocked;
};
constexpr ProbeValues kFull{"cvnBoundaryVB", "cvnSeverityFatal", "cvnRetryProcedure", true, true};
constexpr ProbeValues kBare{"", "", "", false, false};

// The code a template is tried on, as the environment hands it over: a
// procedure of each type with every line written, one with none, and a
// declarations section with both.
struct Probe {
    const char* isProcType; // empty for a declarations section
    const char* sWhere;     // what the messages call the code
    const ProbeValues& values;
    vb::String sCode;            // a procedure up to its body's end, or a declarations section
    codetext::ProcShape shape{}; // a procedure's type and kind
};

Probe ProcedureProbe(const char* isProcType, const char* sDeclaration, const char* sWhere,
                     const ProbeValues& values) {
    Probe probe{isProcType, sWhere, values, {}, {}};
    const MXString::TokenList asLines = codetext::SplitCode(sDeclaration);
    probe.shape = codetext::ShapeOf(asLines, codetext::NormalForms(asLines), isProcType, 1);
    probe.sCode = sDeclaration + kCrLf + "    x = 1" + kCrLf + "    If x = 2 Then Exit " +
                  probe.shape.sProcType + kCrLf;
    return probe;
}

const std::vector<Probe>& ProcedureProbes() {
    static const std::vector<Probe> probes{
        ProcedureProbe("Sub", "Public Sub Probe()", "a Sub", kFull),
        ProcedureProbe("Function", "Public Function Probe() As Long", "a Function", kFull),
        ProcedureProbe("Property Get", "Public Property Get Probe() As Long", "a Property Get",
                       kFull),
        ProcedureProbe("Sub", "Public Sub Probe()", "a Sub", kBare),
    };
    return probes;
}

const std::vector<Probe>& DeclarationsProbes() {
    static const vb::String sCode = "Option Explicit" + kCrLf + "Private mlCount As Long";
    static const std::vector<Probe> probes{
        {"", "a declarations section", kFull, sCode, {}},
        {"", "a declarations section", kBare, sCode, {}},
    };
    return probes;
}

const vb::String kProbeModule = "Module1";
const vb::String kProbeProc = "Probe";

// Where the code after a removal first differs from the code before the
// write. The messages name lines by their text: the user never sees the
// code the template was tried on.
vb::String FirstDifference(const vb::String& sBefore, const vb::String& sAfter) {
    const MXString::TokenList asBefore = codetext::SplitCode(sBefore);
    const MXString::TokenList asAfter = codetext::SplitCode(sAfter);
    std::size_t i = 1;
    while (i < asBefore.size() && i < asAfter.size() && asBefore[i] == asAfter[i])
        ++i;
    if (i < asBefore.size() && i < asAfter.size()) {
        return "changes [" + asBefore[i] + "] to [" + asAfter[i] + "]";
    }
    if (i < asAfter.size()) return "leaves [" + asAfter[i] + "] behind";
    if (i < asBefore.size()) return "loses [" + asBefore[i] + "]";
    return "changes its line breaks";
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

vb::String CTemplate::ReadBackOf(const vb::String& sCode, std::int32_t lTemplate,
                                 bool bLocked) const {
    const MXString::TokenList asLines = codetext::SplitCode(sCode);
    const tSignatureRead read = ReadSignature(asLines, codetext::NormalForms(asLines));
    const bool bNameRead =
        lTemplate == 0 ? read.sName.empty() && !read.bBespoke : read.lTemplate == lTemplate;
    if (!bNameRead) {
        const vb::String sName = ReadBackName(read);
        return sName.empty() ? "no template" : "\"" + sName + "\"";
    }
    if (read.bLocked != bLocked) return read.bLocked ? "locked" : "not locked";
    return vb::String();
}

vb::String CTemplate::RoundTripSignature() {
    vb::String result;
    Procedure proc(msModule, "RoundTripSignature");
    proc.Run([&] {
        const Probe& probe = ProcedureProbes().front();
        const vb::String sWhere = "a Sub locked without a template";
        const vb::String sBefore = probe.sCode + "End " + probe.shape.sProcType;
        vb::String sCode = sBefore;
        bool bErrors = false;
        InsertSignatureOnly(kProbeProc, probe.isProcType, sCode, 1, true, bErrors);
        const vb::String sReadBack = ReadBackOf(sCode, 0, true);
        if (!sReadBack.empty()) {
            result = "written into " + sWhere + " reads back as " + sReadBack;
            return;
        }
        RemoveSignatureOnly(sCode, bErrors);
        if (sCode != sBefore)
            result = "removed from " + sWhere + " " + FirstDifference(sBefore, sCode);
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
                                 kProbeProc, probe.shape.sProcType, probe.shape.sKind, v.sBoundary,
                                 v.sSeverity, v.sRetry, v.bTrace));
                    for (std::size_t i = 1; i < asFire.size(); ++i)
                        sBefore += codetext::FireExitKept(asFire[i]);
                }
                sBefore += "End " + probe.shape.sProcType;
            }

            vb::String sCode = sBefore;
            bool bErrors = false;
            InsertTemplate(kProbeModule, sProcName, probe.isProcType, sCode, 1, t.sName, v.bLocked,
                           v.sBoundary, v.sSeverity, v.sRetry, v.bTrace, lnaLeave, bErrors);
            if (bErrors) {
                result =
                    "cannot be written into " + vb::String(probe.sWhere) + ": " + firstReport();
                return;
            }
            // An apply removes the template that the code names.
            const vb::String sReadBack = ReadBackOf(sCode, lTemplate, v.bLocked);
            if (!sReadBack.empty()) {
                result = "written into " + vb::String(probe.sWhere) + " reads back as " + sReadBack;
                return;
            }
            RemoveTemplate(kProbeModule, sProcName, probe.isProcType, sCode, 1, t.sName, bErrors);
            if (bErrors) {
                result =
                    "cannot be removed from " + vb::String(probe.sWhere) + ": " + firstReport();
                return;
            }
            if (sCode != sBefore) {
                result = "removed from " + vb::String(probe.sWhere) + " " +
                         FirstDifference(sBefore, sCode);
                return;
            }
        }
    });
    return result;
}
