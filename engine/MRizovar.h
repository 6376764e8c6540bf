#pragma once
// What the whole add-in shares: the project tree's folders and the map from
// component type to folder, and the names the lists and reports use for
// the development environment's type codes. The names of the settings
// values and the value tables of the open template file, which the
// template engine needs as well, are MRizovar's too and come from
// templates/ValueTables.h, below the engine.

#include "platform/vb/Error.h"
#include "templates/ValueTables.h"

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

// Captions of the development environment's codes; the empty text for a
// code without one.
vb::String VBComponentTypeName(std::int32_t lType);
vb::String VBProjectTypeName(std::int32_t lType);
vb::String InstancingTypeName(std::int32_t lInstancing);
vb::String ScopeTypeName(std::int32_t lScope);

// "Function", "Sub", "Property Get", "Property Set" or "Property Let": the
// first of these keywords that stands as a whole word in a declaration
// line (exact case); the empty text when none does.
vb::String ProcTypeName(const vb::String& sLine);

// Fills the folder captions, names and the type-to-folder map.
void Initialize();

} // namespace MRizovar
