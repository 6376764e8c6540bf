// The project model's records: creating the model, recording the projects
// and components of the environment, and reaching a record by its handle.

#include "engine/CIDEHandler.h"

#include "engine/EnvironmentCalls.h"
#include "engine/MRizovar.h"
#include "platform/vbide/VBE.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXFile.h"
#include "util/MXString.h"

#include <algorithm>

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

// A record of a 1-based array; error 9 outside it. The blank element 0
// stands for no record and is never handed out.
template <class Entry> Entry& Element(std::deque<Entry>& array, std::int32_t index) {
    if (index < 1 || index >= static_cast<std::int32_t>(array.size())) vb::Raise(9);
    return array[index];
}

} // namespace

CIDEHandler::CIDEHandler()
    : matProjects(1), matComponents(1), matEventSources(1), matProcedures(1),
      masForeignInterfaces(1) {}

CIDEHandler::~CIDEHandler() = default;

void CIDEHandler::Subscribe(CIDEHandlerEvents& events) {
    mSubscribers.push_back(&events);
}

void CIDEHandler::Unsubscribe(CIDEHandlerEvents& events) {
    std::erase(mSubscribers, &events);
}

ProjectEntry& CIDEHandler::Project(std::int32_t hProject) {
    return Element(matProjects, hProject);
}

ComponentEntry& CIDEHandler::Component(std::int32_t hComponent) {
    return Element(matComponents, hComponent);
}

ProcedureEntry& CIDEHandler::Proc(std::int32_t hProcedure) {
    return Element(matProcedures, hProcedure);
}

vbide::VBE& CIDEHandler::Environment() {
    if (!mVBInst) vb::Raise(91); // LoadProjects comes first
    return *mVBInst;
}

CTemplate& CIDEHandler::Template() {
    if (!oTemplate) vb::Raise(91); // the main window sets it first
    return *oTemplate;
}

// A new procedure record at the end of the component's range.
std::int32_t CIDEHandler::AddProcedure(std::int32_t hComponent) {
    ProcedureEntry entry;
    entry.component = hComponent;
    ComponentEntry& c = Component(hComponent);
    return AppendToRange(matProcedures, std::move(entry), c.firstProcedure, c.lastProcedure);
}

void CIDEHandler::LoadProjects(vbide::VBE& VBInst) {
    Procedure proc(msModule, "LoadProjects");
    proc.Run([&] {
        mVBInst = &VBInst;
        vbide::VBProjects& projects = VBInst.VBProjects();
        const std::int32_t lProjects = projects.Count();
        for (std::int32_t i = 1; i <= lProjects; ++i) {
            vbide::VBProject& project = projects.Item(i);
            ProjectAdd(project);
            vbide::VBComponents& components = project.VBComponents();
            const std::int32_t lComponents = components.Count();
            for (std::int32_t j = 1; j <= lComponents; ++j) {
                vbide::VBComponent& component = components.Item(j);
                const auto type = component.Type();
                if (type == vbide::vbext_ct_ResFile || type == vbide::vbext_ct_RelatedDocument)
                    continue;
                ComponentAdd(component);
            }
        }
    });
}

void CIDEHandler::ProjectAdd(vbide::VBProject& project) {
    Procedure proc(msModule, "ProjectAdd");
    proc.Run([&] { matProjects.emplace_back().project = &project; });
}

void CIDEHandler::ComponentAdd(vbide::VBComponent& component) {
    Procedure proc(msModule, "ComponentAdd");
    proc.Run([&] {
        const auto hProject = static_cast<std::int32_t>(matProjects.size()) - 1;
        ComponentEntry entry;
        entry.project = hProject;
        entry.component = &component;
        ProjectEntry& p = Project(hProject);
        const std::int32_t h =
            AppendToRange(matComponents, std::move(entry), p.firstComponent, p.lastComponent);
        ComponentEntry& c = Component(h);
        c.name = component.Name();
        const std::int32_t lType = component.Type();
        c.folder = lType >= 0 && lType < static_cast<std::int32_t>(MRizovar::gaiFolderOfType.size())
                       ? MRizovar::gaiFolderOfType[lType]
                       : 0;

        if (auto err = Suppressed([&] { component.CodeModule(); })) {
            RecordLoadFailure(h, "CodeModule Property of VBComponent Object", *err);
        } else if (Project(hProject).project->Type() != vbide::vbext_pt_StandardExe &&
                   lType == vbide::vbext_ct_ClassModule) {
            c.instancing = LongValue(component.Properties().Item("Instancing").Value());
            c.bPublic = c.instancing > 1;
        }

        if (component.FileCount() >= 1) {
            const vb::String sFile = component.FileNames(1);
            if (!sFile.empty()) c.readOnly = MXFile::FileReadOnly(sFile);
        }

        const vb::String sDesigner = component.DesignerID();
        if (!sDesigner.empty()) {
            c.eventObjectName = MXString::StringContains(sDesigner, ".")
                                    ? MXString::StringAfterLast(sDesigner, ".")
                                    : sDesigner;
        } else if (lType == vbide::vbext_ct_PropPage) {
            c.eventObjectName = "PropertyPage";
        } else if (lType == vbide::vbext_ct_UserControl) {
            c.eventObjectName = "UserControl";
        } else if (lType == vbide::vbext_ct_DocObject) {
            c.eventObjectName = "UserDocument";
        }
    });
}

void CIDEHandler::RecordLoadFailure(std::int32_t hComponent, const vb::String& sFailingCall,
                                    const vb::ErrObject& err) {
    ComponentEntry& c = Component(hComponent);
    c.loadFailed = true;
    c.failingCall = sFailingCall;
    c.errorNumber = err.Number & 0xFFFF;
    c.errorDescription = err.Description;
    c.errorSource = err.Source;
}

void CIDEHandler::AbandonLoad(std::int32_t hComponent, const vb::ErrObject& err) {
    RecordLoadFailure(hComponent, "LoadComponent Method of CIDEHandler Object", err);
    ComponentEntry& c = Component(hComponent);
    if (c.firstProcedure != -1) {
        for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h)
            Proc(h).component = 0;
    }
    c.firstEventSource = c.lastEventSource = -1;
    c.firstProcedure = c.lastProcedure = -1;
    c.firstForeignInterface = c.lastForeignInterface = -1;
    c.declarations = 0;
}

bool CIDEHandler::ComponentReadOnly(std::int32_t hComponent) {
    bool result = false;
    Procedure proc(msModule, "ComponentReadOnly");
    proc.Run([&] { result = hComponent != 0 && Component(hComponent).readOnly; });
    return result;
}
