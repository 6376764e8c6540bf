// Single records for the main window: a procedure's pending settings, the
// dirty tests, and the names and files of components and projects as the
// environment gives them now.

#include "engine/CIDEHandler.h"
#include "engine/MRizovar.h"
#include "platform/vbide/VBE.h"
#include "runtime/client/ErrorBlock.h"

using corvane::Procedure;
using namespace model;

namespace {

// Every error block in this file reports under this module name, whatever the member.
const char msModule[] = "CIDEHandler";

// A member whose whole body is one expression, under its error block.
template <class T, class Body> T Get(const char* sProcName, Body&& body) {
    // The result is value-initialised, so it stays an empty string, 0 or false unless body returns
    // inside Run and its value is assigned.
    T result{};
    Procedure proc(msModule, sProcName);
    // Body runs inside the error block's Run, so its errors are handled there; the assignment
    // happens only once body has returned a value.
    proc.Run([&] { result = body(); });
    return result;
}

template <class Body> void Let(const char* sProcName, Body&& body) {
    Procedure proc(msModule, sProcName);
    proc.Run(std::forward<Body>(body));
}

// A record is dirty when its pending settings, the ones the window edits, differ from the current
// ones, the settings in force now.
bool IsDirty(const ProcedureEntry& p) {
    return !p.pending.Equals(p.current);
}

} // namespace

vb::String CIDEHandler::ProcTemplate(std::int32_t hProcedure) {
    // The getter reads the pending settings, so the window shows edits that are not yet in force.
    return Get<vb::String>("ProcTemplate [Get]",
                           [&] { return Proc(hProcedure).pending.sTemplate(); });
}

void CIDEHandler::ProcTemplate(std::int32_t hProcedure, const vb::String& sTemplate) {
    Let("ProcTemplate [Let]", [&] { Proc(hProcedure).pending.sTemplate(sTemplate); });
}

std::int32_t CIDEHandler::Locked(std::int32_t hProcedure) {
    return Get<std::int32_t>("Locked [Get]", [&] { return Proc(hProcedure).pending.eLocked(); });
}

void CIDEHandler::Locked(std::int32_t hProcedure, std::int32_t eLocked) {
    Let("Locked [Let]", [&] { Proc(hProcedure).pending.eLocked(eLocked); });
}

std::int32_t CIDEHandler::BoundaryId(std::int32_t hProcedure) {
    return Get<std::int32_t>("BoundaryId [Get]",
                             [&] { return Proc(hProcedure).pending.eBoundary(); });
}

void CIDEHandler::BoundaryId(std::int32_t hProcedure, std::int32_t eBoundary) {
    Let("BoundaryId [Let]", [&] { Proc(hProcedure).pending.eBoundary(eBoundary); });
}

std::int32_t CIDEHandler::SeverityId(std::int32_t hProcedure) {
    return Get<std::int32_t>("SeverityId [Get]",
                             [&] { return Proc(hProcedure).pending.eSeverity(); });
}

void CIDEHandler::SeverityId(std::int32_t hProcedure, std::int32_t eSeverity) {
    Let("SeverityId [Let]", [&] { Proc(hProcedure).pending.eSeverity(eSeverity); });
}

std::int32_t CIDEHandler::RetryId(std::int32_t hProcedure) {
    return Get<std::int32_t>("RetryId [Get]", [&] { return Proc(hProcedure).pending.eRetry(); });
}

// Sets the same pending retry value that RetryId reads.
void CIDEHandler::RetryType(std::int32_t hProcedure, std::int32_t eRetry) {
    Let("RetryType [Let]", [&] { Proc(hProcedure).pending.eRetry(eRetry); });
}

std::int32_t CIDEHandler::Trace(std::int32_t hProcedure) {
    return Get<std::int32_t>("Trace [Get]", [&] { return Proc(hProcedure).pending.eTrace(); });
}

void CIDEHandler::Trace(std::int32_t hProcedure, std::int32_t eTrace) {
    Let("Trace [Let]", [&] { Proc(hProcedure).pending.eTrace(eTrace); });
}

bool CIDEHandler::ProcedureIsDirty(std::int32_t hProcedure) {
    return Get<bool>("ProcedureIsDirty [Get]", [&] { return IsDirty(Proc(hProcedure)); });
}

bool CIDEHandler::ComponentIsDirty(std::int32_t hComponent) {
    // Only procedure records from firstProcedure to lastProcedure are checked; the first dirty one
    // ends the scan with true.
    return Get<bool>("ComponentIsDirty [Get]", [&] {
        const ComponentEntry& c = Component(hComponent);
        // A component without procedure records has firstProcedure -1 and is never dirty, so the
        // range is not walked.
        if (c.firstProcedure == -1) return false;
        for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
            if (IsDirty(Proc(h))) return true;
        }
        return false;
    });
}

bool CIDEHandler::GroupIsDirty() {
    // Every record in matProcedures counts, across all components and projects, not just one
    // component's range.
    return Get<bool>("GroupIsDirty [Get]", [&] {
        // Records of an abandoned load belong to no component and never count.
        return std::any_of(matProcedures.begin(), matProcedures.end(),
                           [](const ProcedureEntry& p) { return p.component != 0 && IsDirty(p); });
    });
}

vb::String CIDEHandler::ComponentType(std::int32_t hComponent) {
    return Get<vb::String>("ComponentType", [&] {
        // The component type goes back as its number in text: a type value of 5 gives "5".
        return std::to_string(static_cast<std::int32_t>(Component(hComponent).component->Type()));
    });
}

vb::String CIDEHandler::ComponentFileName(std::int32_t hComponent) {
    // FileNames is indexed from 1, so this is the component's first file name.
    return Get<vb::String>("ComponentFileName",
                           [&] { return Component(hComponent).component->FileNames(1); });
}

vb::String CIDEHandler::ComponentName(std::int32_t hComponent) {
    return Get<vb::String>("ComponentName",
                           [&] { return Component(hComponent).component->Name(); });
}

vb::String CIDEHandler::ComponentFolderName(std::int32_t hComponent) {
    return Get<vb::String>("ComponentFolderName", [&] {
        // The component's folder indexes the list of folder item names; at checks the index
        // against that list's size.
        return MRizovar::gasFolderItemNames.at(Component(hComponent).folder);
    });
}

vb::String CIDEHandler::ProjectFileName(std::int32_t hProject) {
    return Get<vb::String>("ProjectFileName",
                           [&] { return Project(hProject).project->FileName(); });
}

vb::String CIDEHandler::ProjectName(std::int32_t hProject) {
    return Get<vb::String>("ProjectName", [&] { return Project(hProject).project->Name(); });
}

std::int16_t CIDEHandler::ProjectCount() {
    return Get<std::int16_t>("ProjectCount [Get]", [&] {
        // The environment's count of projects is narrowed to 16 bits to fit the return type.
        return static_cast<std::int16_t>(Environment().VBProjects().Count());
    });
}
