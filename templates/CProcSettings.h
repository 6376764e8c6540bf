#pragma once
// The error-handling settings of one procedure (template, locked, boundary,
// severity, retry, trace) with notes on where the values came from; or, once
// Aggregate has been called on it, the summary of a multi-selection.
//
// Values: boundary 1 None, 2 VB, 3 Firewall, 4 ActiveX; severity 1 Cosmetic,
// 2 Normal, 3 Fatal; retry 1 Line, 2 Procedure, 3 None; trace and locked
// 1 False, 2 True; 0 unset, or differing in a summary.
//
// Template names: empty for none, a template of the open file, "(bespoke)"
// for error handling no template wrote, "[name]" for a template the file
// lacks. A name starting with "(" or "[" makes the settings foreign: from
// then on the template and the four values keep what they hold.
//
// Each property reads as `x()` and is written as `x(value)`.

#include "platform/vb/Error.h"

#include <cstdint>

class CProcSettings {
public:
    // Set by the project model on current settings: the value was taken
    // from the module's declarations section.
    bool BoundaryInherited = false;
    bool SeverityInherited = false;
    bool RetryInherited = false;
    // Set by the suggestion engine: the current value was kept.
    bool bTemplateLeave = false;
    bool bSeverityLeave = false;
    bool bRetryLeave = false;
    bool bTraceLeave = false;
    bool bBoundaryExpert = false; // the boundary came from the procedure's role
    bool bFirewallLeave = false;
    bool bBoundaryLeave = false;

    // Makes this object equal to the other one; a foreign source makes a
    // fresh target foreign before the values are copied.
    void CopyFrom(const CProcSettings& oProcSettings);
    // Same template (ignoring case, "(none)" as empty), locked and values.
    bool Equals(const CProcSettings& oProcSettings) const;
    // Merges one selected procedure into this summary.
    void Aggregate(const CProcSettings& oProcSettings);

    vb::String sTemplate() const;
    void sTemplate(const vb::String& sName);
    // As sTemplate, with "(none)" for no template except in a summary.
    vb::String sTemplateSelectionName() const;

    std::int32_t eBoundary() const { return Value(boundary_); }
    void eBoundary(std::int32_t eValue) { SetValue(boundary_, eValue); }
    std::int32_t eSeverity() const { return Value(severity_); }
    void eSeverity(std::int32_t eValue) { SetValue(severity_, eValue); }
    std::int32_t eRetry() const { return Value(retry_); }
    void eRetry(std::int32_t eValue) { SetValue(retry_, eValue); }
    std::int32_t eTrace() const { return Value(trace_); }
    void eTrace(std::int32_t eValue) { SetValue(trace_, eValue); }
    std::int32_t eLocked() const { return locked_; }
    void eLocked(std::int32_t eValue) { locked_ = eValue; }

    bool bForeign() const { return mbAggregate ? mbAllForeign : foreign_; }
    // The item number of the template in the module-template table, else
    // in the procedure-template table; 0 when neither holds it.
    std::int32_t hTemplate() const { return hTemplate_; }

private:
    std::int32_t Value(std::int32_t stored) const { return mbAllForeign ? 0 : stored; }
    void SetValue(std::int32_t& stored, std::int32_t eValue) {
        if (!foreign_) stored = eValue;
    }
    // The ten public flags, which copying and merging treat alike.
    static constexpr bool CProcSettings::*kFlags[] = {
        &CProcSettings::BoundaryInherited, &CProcSettings::SeverityInherited,
        &CProcSettings::RetryInherited,    &CProcSettings::bTemplateLeave,
        &CProcSettings::bSeverityLeave,    &CProcSettings::bRetryLeave,
        &CProcSettings::bTraceLeave,       &CProcSettings::bBoundaryExpert,
        &CProcSettings::bFirewallLeave,    &CProcSettings::bBoundaryLeave,
    };

    void TakeAll(const CProcSettings& other);
    void CopyFlags(const CProcSettings& other);

    vb::String template_;
    std::int32_t locked_ = 0;
    std::int32_t boundary_ = 0;
    std::int32_t severity_ = 0;
    std::int32_t retry_ = 0;
    std::int32_t trace_ = 0;
    std::int32_t hTemplate_ = 0;
    bool foreign_ = false;

    bool mbAggregate = false;
    bool mbAllForeign = false;
    vb::String msForeignTemplate;
    std::int32_t lAggregateCount = 0;
};
