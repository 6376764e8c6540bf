// The suggestion engine: the settings the add-in proposes for a procedure
// or a declarations section, from what its code holds, the user's rules and
// the procedure's role in its project (event handler, public member of a
// public class, implementation of an interface from outside the projects).

#include "engine/CIDEHandler.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/MRules.h"

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

// What differs between procedures and declarations sections in the
// template, severity, retry and trace steps.
struct Defaults {
    const vb::String& sTemplate;
    std::int32_t eSeverity;
    std::int32_t eRetry;
};

// Steps 1 to 6, the same for every kind of record: the template and the
// values the rules and the current settings give. False when there is no
// template to suggest (nothing else is then suggested).
bool SuggestValues(const CProcSettings& current, CProcSettings& suggested,
                   const Defaults& defaults) {
    for (bool CProcSettings::*flag :
         {&CProcSettings::bTemplateLeave, &CProcSettings::bSeverityLeave,
          &CProcSettings::bRetryLeave, &CProcSettings::bTraceLeave, &CProcSettings::bBoundaryExpert,
          &CProcSettings::bFirewallLeave, &CProcSettings::bBoundaryLeave})
        suggested.*flag = false;

    if (current.sTemplate().empty() || MRules::gbTemplatePrecedence) {
        suggested.sTemplate(defaults.sTemplate);
    } else {
        suggested.sTemplate(current.sTemplate());
        suggested.bTemplateLeave = true;
    }
    if (suggested.sTemplate().empty()) {
        suggested.eSeverity(0);
        suggested.eRetry(0);
        suggested.eTrace(0);
        suggested.eBoundary(0);
        return false;
    }
    // Each value: the rule's default, unless the code holds one and the
    // rule gives the code precedence.
    auto suggest = [&](std::int32_t eCurrent, bool bPrecedence, std::int32_t eDefault,
                       void (CProcSettings::*set)(std::int32_t), bool CProcSettings::*leave) {
        if (eCurrent == 0 || bPrecedence) {
            (suggested.*set)(eDefault);
        } else {
            (suggested.*set)(eCurrent);
            suggested.*leave = true;
        }
    };
    suggest(current.eSeverity(), MRules::gbSeverityPrecedence, defaults.eSeverity,
            &CProcSettings::eSeverity, &CProcSettings::bSeverityLeave);
    suggest(current.eRetry(), MRules::gbRetryPrecedence, defaults.eRetry, &CProcSettings::eRetry,
            &CProcSettings::bRetryLeave);
    suggest(current.eTrace(), MRules::gbTracePrecedence, MRules::geTraceDefault,
            &CProcSettings::eTrace, &CProcSettings::bTraceLeave);
    return true;
}

// Steps 8 and 9: the boundary from the role analysis, or from the rules,
// against the boundary in the code.
void SuggestBoundary(const CProcSettings& current, CProcSettings& suggested, std::int32_t eB) {
    if (MRules::gbBoundaryExpert) {
        suggested.bBoundaryExpert = true;
    } else {
        eB = MRules::geBoundaryDefault;
    }
    const std::int32_t eCurrent = current.eBoundary();
    if (eCurrent == cvnBoundaryFirewall) {
        if (MRules::gbBoundaryFirewallPrecedence) {
            suggested.eBoundary(eB);
        } else {
            suggested.eBoundary(cvnBoundaryFirewall);
            suggested.bFirewallLeave = true;
        }
    } else if (eCurrent == 0 || MRules::gbBoundaryPrecedence) {
        suggested.eBoundary(eB);
    } else {
        suggested.eBoundary(eCurrent);
        suggested.bBoundaryLeave = true;
    }
}

} // namespace

void CIDEHandler::SuggestMethodSettings(std::int32_t hComponent, std::int32_t hProcedure) {
    Procedure proc(msModule, "SuggestMethodSettings");
    proc.Run([&] { Suggest(hComponent, hProcedure); });
}

void CIDEHandler::SuggestPropertySettings(std::int32_t hComponent, std::int32_t hProcedure) {
    Procedure proc(msModule, "SuggestPropertySettings");
    proc.Run([&] { Suggest(hComponent, hProcedure); });
}

void CIDEHandler::SuggestDeclarationsSettings(std::int32_t hComponent, std::int32_t hProcedure) {
    Procedure proc(msModule, "SuggestDeclarationsSettings");
    proc.Run([&] { Suggest(hComponent, hProcedure); });
}

// The suggestion for one record; the role analysis follows its kind.
void CIDEHandler::Suggest(std::int32_t hComponent, std::int32_t hProcedure) {
    ProcedureEntry& p = Proc(hProcedure);
    const ComponentEntry& c = Component(hComponent);
    const bool bDeclarations = p.kind == pkDeclarations;
    const Defaults defaults =
        bDeclarations ? Defaults{MRules::gsDefaultModTemplate, MRules::geModSeverityDefault,
                                 MRules::geModRetryDefault}
                      : Defaults{MRules::gsDefaultProcTemplate, MRules::geSeverityDefault,
                                 MRules::geRetryDefault};
    if (!SuggestValues(p.current, p.suggested, defaults)) return;

    std::int32_t eB = cvnBoundaryNone;
    if (bDeclarations) {
        if (!c.eventObjectName.empty() && c.firstEventSource > 0) {
            eB = cvnBoundaryVB;
        } else if (c.bPublic) {
            eB = cvnBoundaryActiveX;
        }
    } else {
        const vb::String sName = p.member->Name();
        const bool bPublicMember = p.member->Scope() == vbide::vbext_Public && c.bPublic;
        if (p.kind == pkProc && c.firstEventSource != -1) {
            eB = p.eventHandler ? cvnBoundaryVB : cvnBoundaryNone;
        } else {
            eB = bPublicMember ? cvnBoundaryActiveX : cvnBoundaryNone;
        }
        if (p.kind == pkProc && sName == "Class_Terminate") eB = cvnBoundaryVB;
        // An implementation of an interface from outside the projects is
        // called through COM.
        if (c.firstForeignInterface != -1) {
            const vb::String sLower = vb::LCase(sName);
            for (std::int32_t i = c.firstForeignInterface; i <= c.lastForeignInterface; ++i) {
                const vb::String& sInterface = masForeignInterfaces[i];
                if (sLower.substr(0, sInterface.size() + 1) == sInterface + "_")
                    eB = cvnBoundaryActiveX;
            }
        }
    }
    SuggestBoundary(p.current, p.suggested, eB);
}

void CIDEHandler::RefreshSuggestions() {
    Procedure proc(msModule, "RefreshSuggestions");
    proc.Run([&] {
        for (std::int32_t h = 1; h < static_cast<std::int32_t>(matProcedures.size()); ++h) {
            const ProcedureEntry& p = Proc(h);
            if (p.component == 0) continue; // left by an abandoned load
            switch (p.kind) {
            case pkProc:
                SuggestMethodSettings(p.component, h);
                break;
            case pkLet:
            case pkSet:
            case pkGet:
                SuggestPropertySettings(p.component, h);
                break;
            case pkDeclarations:
                SuggestDeclarationsSettings(p.component, h);
                break;
            default:
                break;
            }
        }
    });
}
