/*
 * Defines the value-table pointers and the recent-files list that the header declares, and turns
 * settings values into their constant names and back. Each of the six public functions hands its
 * own name and its value's constant table from corvane to one of two helpers. The helper runs the
 * lookup inside a corvane::Procedure named for this module and that function, so anything the
 * block reports names the public function rather than the helper.
 */
#include "templates/ValueTables.h"

#include "runtime/client/EnumNames.h"
#include "runtime/client/ErrorBlock.h"

namespace MRizovar {

std::shared_ptr<CXLookup> goLookupTrace;
std::shared_ptr<CXLookup> goLookupBoundary;
std::shared_ptr<CXLookup> goLookupSeverity;
std::shared_ptr<CXLookup> goLookupRetry;
std::shared_ptr<CXLookup> goLookupModTemplates;
std::shared_ptr<CXLookup> goLookupProcTemplates;
std::shared_ptr<CXLookup> goLookupLocked;

// A function-local static is built on the first call, so code in other files can use it during
// their own start-up without depending on the order in which statics are initialised.
CXRecentFiles& goRecentFiles() {
    static CXRecentFiles files;
    return files;
}

namespace {

const char* const msModule = "MRizovar";

using Constants = std::span<const corvane::EnumConstant>;

// result starts empty and is returned as the body left it; the procedure name given here is the
// one the Procedure block carries.
vb::String NameOf(const char* procedure, Constants constants, std::int32_t value) {
    vb::String result;
    corvane::Procedure proc(msModule, procedure);
    proc.Run([&] { result = corvane::ConstantName(constants, value); });
    return result;
}

// result starts at 0, so a body that does not assign it gives 0, the same as text that matches no
// constant.
std::int32_t IdOf(const char* procedure, Constants constants, const vb::String& text) {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, procedure);
    proc.Run([&] { result = corvane::ConstantValue(constants, text); });
    return result;
}

} // namespace

vb::String BoundaryName(std::int32_t lValue) {
    return NameOf("BoundaryName", corvane::BoundaryConstants(), lValue);
}
vb::String SeverityName(std::int32_t lValue) {
    return NameOf("SeverityName", corvane::SeverityConstants(), lValue);
}
vb::String RetryName(std::int32_t lValue) {
    return NameOf("RetryName", corvane::RetryConstants(), lValue);
}

std::int32_t BoundaryId(const vb::String& sText) {
    return IdOf("BoundaryId", corvane::BoundaryConstants(), sText);
}
std::int32_t SeverityId(const vb::String& sText) {
    return IdOf("SeverityId", corvane::SeverityConstants(), sText);
}
std::int32_t RetryId(const vb::String& sText) {
    return IdOf("RetryId", corvane::RetryConstants(), sText);
}

} // namespace MRizovar
