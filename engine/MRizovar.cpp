/*
 * Holds the add-in's folder tables and turns environment type codes into captions. Initialize
 * fills the folder captions from the string table and sets the 16-entry type-to-folder map, so it
 * must run before any of these arrays is read. Each name function scans a small code-to-text list
 * inside its own error block and returns the empty text when no code matches.
 */
#include "engine/MRizovar.h"

#include "engine/Resources.h"
#include "runtime/client/ErrorBlock.h"

#include <initializer_list>
#include <utility>

namespace MRizovar {

std::array<vb::String, 9> gasFolderNames;
std::array<vb::String, 9> gasFolderItemNames;
// Value-initialized to zeros, so until Initialize runs every type code maps to ftAllFolders.
std::array<std::int16_t, 16> gaiFolderOfType{};

namespace {

const char* const msModule = "MRizovar";

using Names = std::initializer_list<std::pair<std::int32_t, const char*>>;

// Runs one name function under its error block.
vb::String NameOf(const char* procedure, Names names, std::int32_t value) {
    // Starts empty, so a code that is absent from the list gives the empty text.
    vb::String result;
    corvane::Procedure proc(msModule, procedure);
    proc.Run([&] {
        for (const auto& [code, text] : names) {
            // The scan does not stop at a hit; each list's codes are distinct, so at most one pair
            // matches.
            if (code == value) result = text;
        }
    });
    return result;
}

} // namespace

// Codes 0 and 12 to 14 have no pair in this list, so they give the empty text.
vb::String VBComponentTypeName(std::int32_t lType) {
    return NameOf("VBComponentTypeName",
                  {{1, "Standard Module"},
                   {2, "Class Module"},
                   {3, "Microsoft Form"},
                   {4, "Resource File"},
                   {5, "Form Module"},
                   {6, "MDIForm"},
                   {7, "Property Page"},
                   {8, "User Control"},
                   {9, "User Document"},
                   {10, "Related Document"},
                   {11, "Active Designer"},
                   {15, "MDIChild"}},
                  lType);
}

vb::String VBProjectTypeName(std::int32_t lType) {
    return NameOf(
        "VBProjectTypeName",
        {{0, "Standard EXE"}, {1, "ActiveX EXE"}, {2, "ActiveX DLL"}, {3, "ActiveX Control"}},
        lType);
}

vb::String InstancingTypeName(std::int32_t lInstancing) {
    return NameOf("InstancingTypeName",
                  {{1, "Private"},
                   {2, "PublicNotCreatable"},
                   {3, "SingleUse"},
                   {4, "GlobalSingleUse"},
                   {5, "MultiUse"},
                   {6, "GlobalMultiUse"}},
                  lInstancing);
}

vb::String ScopeTypeName(std::int32_t lScope) {
    return NameOf("ScopeTypeName", {{1, "Private"}, {2, "Public"}, {3, "Friend"}}, lScope);
}

vb::String ProcTypeName(const vb::String& sLine) {
    vb::String result;
    corvane::Procedure proc(msModule, "ProcTypeName");
    proc.Run([&] {
        // The added space lets a keyword at the very start of the line match the space-bounded
        // search. For example, "Sub Main()" becomes " Sub Main()", which holds " Sub ". The
        // keyword still needs a space after it.
        const vb::String line = " " + sLine;
        // The keywords are tried in this order and the first hit returns, so a line holding two of
        // them reports the one that comes earlier in this list.
        for (const char* kind :
             {"Function", "Sub", "Property Get", "Property Set", "Property Let"}) {
            if (line.find(" " + vb::String(kind) + " ") != vb::String::npos) {
                result = kind;
                return;
            }
        }
    });
    return result;
}

void Initialize() {
    corvane::Procedure proc(msModule, "Initialize");
    proc.Run([&] {
        // Singular names in folder order 1 to 8.
        static const char* const itemNames[] = {
            "Form",          "Module",        "Class",           "User Control",
            "Property Page", "User Document", "Active Designer", "Related Document"};
        // Caption number is 99 plus the folder, so ftForms (1) reads text 100 and
        // ftRelatedDocuments (8) reads 107. itemNames is 0-based, hence folder - 1.
        for (std::int16_t folder = ftForms; folder <= ftRelatedDocuments; ++folder) {
            gasFolderNames[folder] = LoadResString(99 + folder);
            gasFolderItemNames[folder] = itemNames[folder - 1];
        }
        // The folder of each component type code; 12 to 14 have none.
        // clang-format off
        gaiFolderOfType = {
            ftAllFolders,       ftModules,       ftClassModules,     ftForms,         // 0-3
            ftRelatedDocuments, ftForms,         ftForms,            ftPropertyPages, // 4-7
            ftUserControls,     ftUserDocuments, ftRelatedDocuments, ftDesigners,     // 8-11
            ftAllFolders,       ftAllFolders,    ftAllFolders,       ftForms,         // 12-15
        };
        // clang-format on
    });
}

} // namespace MRizovar
