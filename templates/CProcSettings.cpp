/*
 * Holds one procedure's template settings or, in aggregate mode, a summary of several procedures.
 * Each public operation runs inside a corvane::Procedure named for this module. Aggregate folds
 * procedures in one at a time: values that differ become 0 or empty and flags are ANDed. Foreign
 * procedures contribute only a common template name, as long as every one seen so far is foreign.
 * The sTemplate setter resolves the name to a handle through the open template tables.
 */
#include "templates/CProcSettings.h"

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/ValueTables.h"

namespace {

const char* const msModule = "CProcSettings";

// A name counts as foreign when it begins with ( or [.
bool IsForeignName(const vb::String& sName) {
    return !sName.empty() && (sName[0] == '(' || sName[0] == '[');
}

const CXLookup& Table(const std::shared_ptr<CXLookup>& table) {
    if (!table) vb::Raise(91); // no template file is open
    return *table;
}

} // namespace

void CProcSettings::CopyFrom(const CProcSettings& oProcSettings) {
    corvane::Procedure proc(msModule, "CopyFrom");
    proc.Run([&] {
        sTemplate(oProcSettings.sTemplate());
        eLocked(oProcSettings.eLocked());
        eBoundary(oProcSettings.eBoundary());
        eSeverity(oProcSettings.eSeverity());
        eRetry(oProcSettings.eRetry());
        eTrace(oProcSettings.eTrace());
        CopyFlags(oProcSettings);
    });
}

// Template names compare case-insensitively, with "(none)" equal to empty; the flags are not
// compared.
bool CProcSettings::Equals(const CProcSettings& oProcSettings) const {
    bool result = false;
    corvane::Procedure proc(msModule, "Equals");
    proc.Run([&] {
        auto name = [](const CProcSettings& settings) {
            vb::String sName = vb::LCase(settings.sTemplate());
            return sName == "(none)" ? vb::String() : sName;
        };
        result = name(*this) == name(oProcSettings) && eLocked() == oProcSettings.eLocked() &&
                 eBoundary() == oProcSettings.eBoundary() &&
                 eSeverity() == oProcSettings.eSeverity() && eRetry() == oProcSettings.eRetry() &&
                 eTrace() == oProcSettings.eTrace();
    });
    return result;
}

void CProcSettings::Aggregate(const CProcSettings& oProcSettings) {
    corvane::Procedure proc(msModule, "Aggregate");
    proc.Run([&] {
        ++lAggregateCount;
        const bool otherForeign = oProcSettings.bForeign();
        // The first procedure switches the summary into aggregate mode.
        if (lAggregateCount == 1) {
            mbAggregate = true;
            mbAllForeign = otherForeign;
            if (otherForeign) {
                msForeignTemplate = oProcSettings.sTemplate();
            } else {
                TakeAll(oProcSettings);
            }
        } else if (otherForeign) {
            // Foreign procedures with differing templates clear the common foreign name.
            if (oProcSettings.sTemplate() != msForeignTemplate) msForeignTemplate.clear();
        } else if (mbAllForeign) {
            mbAllForeign = false;
            TakeAll(oProcSettings);
        } else {
            if (template_ != oProcSettings.sTemplate()) {
                template_.clear();
                hTemplate_ = 0;
            }
            // 0 marks a value that differs. Example: locked 2 and 2 stays 2; 2 then 1 becomes 0
            // and stays 0 afterwards.
            auto merge = [](std::int32_t& mine, std::int32_t theirs) {
                if (mine != theirs) mine = 0;
            };
            merge(locked_, oProcSettings.eLocked());
            merge(boundary_, oProcSettings.eBoundary());
            merge(severity_, oProcSettings.eSeverity());
            merge(retry_, oProcSettings.eRetry());
            merge(trace_, oProcSettings.eTrace());
            // A flag stays set only if every non-foreign procedure folded in has it set.
            for (auto flag : kFlags)
                this->*flag = this->*flag && oProcSettings.*flag;
        }
    });
}

vb::String CProcSettings::sTemplate() const {
    // A summary of only foreign procedures shows their common name, or empty if their names
    // differ.
    return mbAggregate && mbAllForeign ? msForeignTemplate : template_;
}

void CProcSettings::sTemplate(const vb::String& sName) {
    corvane::Procedure proc(msModule, "sTemplate [Let]");
    proc.Run([&] {
        // Once foreign, the stored name no longer changes, but its handle is still looked up
        // again.
        if (!foreign_) {
            template_ = sName;
            if (IsForeignName(sName)) foreign_ = true;
        }
        // The module templates are searched first; a 0 result falls back to the procedure
        // templates.
        hTemplate_ = Table(MRizovar::goLookupModTemplates).LookupItemData(template_);
        if (hTemplate_ == 0) {
            hTemplate_ = Table(MRizovar::goLookupProcTemplates).LookupItemData(template_);
        }
    });
}

vb::String CProcSettings::sTemplateSelectionName() const {
    vb::String sName = sTemplate();
    // An empty name shows as "(none)" for a single procedure; an aggregate keeps it empty.
    if (sName.empty() && !mbAggregate) sName = "(none)";
    return sName;
}

// The first non-foreign procedure of a summary gives it everything.
void CProcSettings::TakeAll(const CProcSettings& other) {
    template_ = other.sTemplate();
    hTemplate_ = other.hTemplate();
    locked_ = other.eLocked();
    boundary_ = other.eBoundary();
    severity_ = other.eSeverity();
    retry_ = other.eRetry();
    trace_ = other.eTrace();
    CopyFlags(other);
}

void CProcSettings::CopyFlags(const CProcSettings& other) {
    for (auto flag : kFlags)
        this->*flag = other.*flag;
}
