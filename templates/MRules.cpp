#include "templates/MRules.h"

#include "runtime/client/ErrorBlock.h"
#include "templates/ValueTables.h"
#include "util/MXRegistry.h"

#include <variant>

namespace MRules {

std::int32_t geModSeverityDefault = 0;
std::int32_t geModRetryDefault = 0;
std::int32_t geSeverityDefault = 0;
std::int32_t geRetryDefault = 0;
std::int32_t geTraceDefault = 0;
bool gbTemplatePrecedence = false;
bool gbSeverityPrecedence = false;
bool gbRetryPrecedence = false;
bool gbTracePrecedence = false;
bool gbBoundaryExpert = false;
std::int32_t geBoundaryDefault = 0;
bool gbBoundaryFirewallPrecedence = false;
bool gbBoundaryPrecedence = false;
std::int32_t glLineNumberAction = 0;
std::int32_t glLineNumberWhat = 0;
std::int32_t glLineNumberInterval = 0;
bool gbLineNumberSkipData = false;
bool gbLineNumberSkipEnd = false;
bool gbLineNumberSkipShort = false;
std::int32_t glLineNumberSkipShortSize = 0;
bool gbSkipReadOnly = false;

vb::String gsDefaultModTemplate;
vb::String gsDefaultProcTemplate;

namespace {

const char* const msModule = "MRules";
const char* const msRulesKey = "Software\\Mirrowen\\Corvane\\Rizovar\\Rules";
constexpr std::int32_t kTrue = -1;
constexpr std::int32_t kFalse = 0;

win::HKEY mhRulesKey = 0;

struct Rule {
    const char* sValueName;
    std::variant<std::int32_t*, bool*> variable;
    std::int32_t lDefault;
};

// Every rule in the order in which it is read and written.
const Rule kRules[] = {
    {"Module Severity Default", &geModSeverityDefault, 2},
    {"Module Retry Default", &geModRetryDefault, 1},
    {"Severity Default", &geSeverityDefault, 2},
    {"Retry Default", &geRetryDefault, 1},
    {"Trace Default", &geTraceDefault, 2},
    {"Template Precedence", &gbTemplatePrecedence, kFalse},
    {"Severity Precedence", &gbSeverityPrecedence, kFalse},
    {"Retry Precedence", &gbRetryPrecedence, kFalse},
    {"Trace Precedence", &gbTracePrecedence, kFalse},
    {"Boundary Expert", &gbBoundaryExpert, kTrue},
    {"Boundary Default", &geBoundaryDefault, 1},
    {"Boundary Firewall Precedence", &gbBoundaryFirewallPrecedence, kFalse},
    {"Boundary Precedence", &gbBoundaryPrecedence, kTrue},
    {"Line Number Action", &glLineNumberAction, 1},
    {"Line Number What", &glLineNumberWhat, 0},
    {"Line Number Interval", &glLineNumberInterval, 2},
    {"Line Number Skip Data", &gbLineNumberSkipData, kTrue},
    {"Line Number Skip End", &gbLineNumberSkipEnd, kTrue},
    {"Line Number Skip Short", &gbLineNumberSkipShort, kTrue},
    {"Line Number Skip Short Size", &glLineNumberSkipShortSize, 2},
    {"Skip ReadOnly", &gbSkipReadOnly, kTrue},
};

// The stored name, or the table's first template when the table lacks it
// and holds one (its item 1 is "(none)").
vb::String DefaultTemplate(const char* sProperty, const std::shared_ptr<CXLookup>& oLookup) {
    vb::String sName = MRizovar::goRecentFiles().Property(1, sProperty);
    if (!oLookup) vb::Raise(91); // the value tables come first
    if (!oLookup->ItemExists(sName) && oLookup->Count() > 1) sName = oLookup->Item(2);
    return sName;
}

} // namespace

void Initialize() {
    corvane::Procedure proc(msModule, "Initialize");
    proc.Run([&] {
        mhRulesKey =
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, msRulesKey, win::KEY_ALL_ACCESS);
        GetRules();
    });
}

void GetRules() {
    corvane::Procedure proc(msModule, "GetRules");
    proc.Run([&] {
        for (const Rule& rule : kRules) {
            const std::int32_t lValue =
                MXRegistry::GetRegLong(mhRulesKey, rule.sValueName, rule.lDefault);
            if (auto* pLong = std::get_if<std::int32_t*>(&rule.variable)) {
                **pLong = lValue;
            } else {
                *std::get<bool*>(rule.variable) = lValue != 0;
            }
        }
    });
}

void SetRules() {
    corvane::Procedure proc(msModule, "SetRules");
    proc.Run([&] {
        SetDefaultTemplates();
        for (const Rule& rule : kRules) {
            const std::int32_t lValue = std::holds_alternative<std::int32_t*>(rule.variable)
                                            ? *std::get<std::int32_t*>(rule.variable)
                                            : (*std::get<bool*>(rule.variable) ? kTrue : kFalse);
            MXRegistry::SetRegLong(mhRulesKey, rule.sValueName, lValue);
        }
    });
}

void GetDefaultTemplates() {
    corvane::Procedure proc(msModule, "GetDefaultTemplates");
    proc.Run([&] {
        gsDefaultModTemplate =
            DefaultTemplate("DefaultModTemplate", MRizovar::goLookupModTemplates);
        gsDefaultProcTemplate =
            DefaultTemplate("DefaultProcTemplate", MRizovar::goLookupProcTemplates);
    });
}

void SetDefaultTemplates() {
    corvane::Procedure proc(msModule, "SetDefaultTemplates");
    proc.Run([&] {
        MRizovar::goRecentFiles().Property(1, "DefaultModTemplate", gsDefaultModTemplate);
        MRizovar::goRecentFiles().Property(1, "DefaultProcTemplate", gsDefaultProcTemplate);
    });
}

} // namespace MRules
