#pragma once
// What MRizovar shares with the template engine, kept below it: the names
// of the procedure-settings values (the constant names written into code
// for boundary, severity and retry, and the way back), the value tables of
// the open template file and the list of recently opened template files.
// The rest of MRizovar (engine/MRizovar.h) builds on this.

#include "platform/vb/Error.h"
#include "util/CXLookup.h"
#include "util/CXRecentFiles.h"

#include <cstdint>
#include <memory>

namespace MRizovar {

// The value tables of the open template file, created anew by the main
// window whenever it opens one; empty until then.
extern std::shared_ptr<CXLookup> goLookupTrace;
extern std::shared_ptr<CXLookup> goLookupBoundary;
extern std::shared_ptr<CXLookup> goLookupSeverity;
extern std::shared_ptr<CXLookup> goLookupRetry;
extern std::shared_ptr<CXLookup> goLookupModTemplates;
extern std::shared_ptr<CXLookup> goLookupProcTemplates;
extern std::shared_ptr<CXLookup> goLookupLocked;

// The most recently opened template files with their per-file properties;
// created on first use, bound to the main window's menu when it loads.
CXRecentFiles& goRecentFiles();

// The constant names written into code for the settings values; the empty
// text for a value without one.
vb::String BoundaryName(std::int32_t lValue);
vb::String SeverityName(std::int32_t lValue);
vb::String RetryName(std::int32_t lValue);

// The way back from a constant name, which the caller passes lower-cased;
// 0 for any other text.
std::int32_t BoundaryId(const vb::String& sText);
std::int32_t SeverityId(const vb::String& sText);
std::int32_t RetryId(const vb::String& sText);

} // namespace MRizovar
