#pragma once
// What the whole add-in shares: the project tree's folders and the map from
// component type to folder, the value tables of the open template file, and
// the names the lists, reports and generated code use for type codes and
// settings values.

#include "platform/vb/Error.h"
#include "util/CXLookup.h"
#include "util/CXRecentFiles.h"

#include <array>
#include <cstdint>
#include <memory>

// Folders of the project tree; 0 stands for every folder where a filter is
// taken.
enum FolderType : std::int16_t {
    ftAllFolders = 0,
    ftForms = 1,
    ftModules = 2,
    ftClassModules = 3,
    ftUserControls = 4,
    ftPropertyPages = 5,
    ftUserDocuments = 6,
    ftDesigners = 7,
    ftRelatedDocuments = 8,
};

namespace MRizovar {

// Filled by Initialize; index 0 unused.
extern std::array<vb::String, 9> gasFolderNames;     // plural captions
extern std::array<vb::String, 9> gasFolderItemNames; // singular names
// The folder of each component type code; 0 for a code without one.
extern std::array<std::int16_t, 16> gaiFolderOfType;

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

// Captions of the development environment's codes; the empty text for a
// code without one.
vb::String VBComponentTypeName(std::int32_t lType);
vb::String VBProjectTypeName(std::int32_t lType);
vb::String InstancingTypeName(std::int32_t lInstancing);
vb::String ScopeTypeName(std::int32_t lScope);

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

// "Function", "Sub", "Property Get", "Property Set" or "Property Let": the
// first of these keywords that stands as a whole word in a declaration
// line (exact case); the empty text when none does.
vb::String ProcTypeName(const vb::String& sLine);

// Fills the folder captions, names and the type-to-folder map.
void Initialize();

} // namespace MRizovar
