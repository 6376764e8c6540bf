#pragma once
// The records of the project model. Each lives in a 1-based array whose
// element 0 is a blank record that is never handed out; records are only
// ever appended, so a handle stays valid for the life of the model. -1 in a
// handle field means that there is no such record.

#include "platform/vb/Error.h"
#include "templates/CProcSettings.h"
#include "templates/CodeText.h"

#include <cstdint>
#include <utility>

namespace vbide {
class Member;
class VBComponent;
class VBProject;
} // namespace vbide

namespace model {

// The procedure kinds of a record: the environment's own for procedures,
// and one for a module's declarations section.
enum ProcKind : std::int32_t {
    pkProc = 0, // Sub or Function
    pkLet = 1,
    pkSet = 2,
    pkGet = 3,
    pkDeclarations = 9,
};

struct ProjectEntry {
    vbide::VBProject* project = nullptr;
    std::int32_t firstComponent = -1;
    std::int32_t lastComponent = -1;
};

struct ComponentEntry {
    std::int32_t project = 0;
    vbide::VBComponent* component = nullptr;
    std::int32_t folder = 0; // FolderType
    vb::String name;         // display name, taken when the record was made
    std::int32_t instancing = 0;
    vb::String eventObjectName; // "Form" of Form_Load; empty for modules and classes
    bool bPublic = false;
    bool readOnly = false; // the first file was read-only when the record was made
    bool loaded = false;
    bool loadFailed = false;
    // When load failed: the call that failed and its error.
    vb::String failingCall;
    std::int32_t errorNumber = 0; // low 16 bits
    vb::String errorDescription;
    vb::String errorSource;
    std::int32_t firstEventSource = -1;
    std::int32_t lastEventSource = -1;
    std::int32_t declarations = 0; // the declarations record; 0 until loaded
    std::int32_t firstProcedure = -1;
    std::int32_t lastProcedure = -1;
    std::int32_t firstForeignInterface = -1;
    std::int32_t lastForeignInterface = -1;

    // Loaded, and its failure (if any) not reported instead of its
    // procedures: the user sees and works on its procedure records.
    bool Usable() const { return loaded && !loadFailed; }
};

// A name whose events the component may handle.
struct EventSourceEntry {
    std::int32_t component = 0;
    vb::String name;
};

struct ProcedureEntry {
    std::int32_t component = 0;
    vbide::Member* member = nullptr; // none for the declarations record
    std::int32_t kind = pkProc;
    vb::String typeText; // what the lists show: the kind word, or the handled event's name
    vb::String procType; // the kind word alone: "Sub", "Function", "Property Get", ...
    bool eventHandler = false;
    CProcSettings pending;
    CProcSettings current;
    CProcSettings suggested;
};

// The name by which the template engine tells a declarations section from
// a procedure when it reads or removes a block: reading needs no more.
inline vb::String EngineProcName(const ProcedureEntry& p) {
    return p.kind == pkDeclarations ? codetext::kDeclarations : vb::String("Procedure");
}

// Whether the code these current settings were read from holds a block a
// template wrote.
inline bool HoldsBlock(const CProcSettings& current) {
    const vb::String sTemplate = current.sTemplate();
    return !sTemplate.empty() && sTemplate != "(none)";
}

// Appends a record and makes it the last of its owner's range, and the
// first too when the range was empty; returns the new record's handle.
template <class Array, class Entry>
std::int32_t AppendToRange(Array& array, Entry&& entry, std::int32_t& first, std::int32_t& last) {
    const auto h = static_cast<std::int32_t>(array.size());
    array.push_back(std::forward<Entry>(entry));
    if (first == -1) first = h;
    last = h;
    return h;
}

} // namespace model
