// Walking the records and reporting them to the subscribers one event at a
// time: projects with their components, the module list of a project, and
// the procedure list of a component.

#include "engine/CIDEHandler.h"
#include "engine/EnvironmentCalls.h"
#include "platform/vb/FileDateTime.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBProject.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CodeText.h"

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

} // namespace

void CIDEHandler::EnumProjects() {
    Procedure proc(msModule, "EnumProjects");
    proc.Run([&] {
        for (std::int32_t h = 1; h < static_cast<std::int32_t>(matProjects.size()); ++h) {
            vbide::VBProject& project = *Project(h).project;
            const vb::String sTitle = project.Name();
            const std::int32_t nType = project.Type();
            RaiseEvent([&](CIDEHandlerEvents& e) { e.EnumProjectsProc(h, sTitle, nType); });
            const ProjectEntry& p = Project(h);
            if (p.firstComponent > 0) {
                for (std::int32_t c = p.firstComponent; c <= p.lastComponent; ++c) {
                    const ComponentEntry& component = Component(c);
                    const std::int32_t nComponentType = component.component->Type();
                    RaiseEvent([&](CIDEHandlerEvents& e) {
                        e.EnumComponentsProc(h, c, component.name, nComponentType);
                    });
                }
            }
            RaiseEvent([&](CIDEHandlerEvents& e) { e.EnumComponentsEOF(h); });
        }
    });
}

void CIDEHandler::EnumComponentsEx(std::int32_t hProject, std::int32_t lFolderType) {
    Procedure proc(msModule, "EnumComponentsEx");
    proc.Run([&] {
        RaiseEvent([](CIDEHandlerEvents& e) { e.EnumComponentsExBOF(); });
        const ProjectEntry& p = Project(hProject);
        if (p.firstComponent >= 1) {
            for (std::int32_t h = p.firstComponent; h <= p.lastComponent; ++h) {
                const ComponentEntry& c = Component(h);
                if (lFolderType != 0 && c.folder != lFolderType) continue;
                vb::String sFileName;
                vb::Date dModified;
                if (c.component->FileCount() >= 1) {
                    sFileName = c.component->FileNames(1);
                    // A file gone from the disk is listed without a date; its
                    // failure is reported when its procedures are listed.
                    if (!sFileName.empty())
                        Suppressed([&] { dModified = vb::FileDateTime(sFileName); });
                }
                const std::int32_t nType = c.component->Type();
                RaiseEvent([&](CIDEHandlerEvents& e) {
                    e.EnumComponentsExProc(h, nType, c.name, c.instancing, c.readOnly, dModified,
                                           sFileName);
                });
            }
        }
        RaiseEvent([](CIDEHandlerEvents& e) { e.EnumComponentsExEOF(); });
    });
}

void CIDEHandler::EnumProcedures(std::int32_t hComponent) {
    Procedure proc(msModule, "EnumProcedures");
    proc.Run([&] {
        RaiseEvent([](CIDEHandlerEvents& e) { e.EnumProceduresBOF(); });
        const ComponentEntry& c = Component(hComponent);
        if (c.loadFailed) {
            RaiseEvent([&](CIDEHandlerEvents& e) {
                e.EnumProceduresError(hComponent, c.failingCall, c.errorNumber, c.errorDescription,
                                      c.errorSource);
            });
            return;
        }
        if (c.firstProcedure > 0) {
            for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
                const ProcedureEntry& p = Proc(h);
                const bool bDirty = !p.pending.Equals(p.current);
                vb::String sName = codetext::kDeclarations;
                std::int32_t nScope = 0;
                if (p.kind != pkDeclarations) {
                    sName = p.member->Name();
                    nScope = p.member->Scope();
                }
                RaiseEvent([&](CIDEHandlerEvents& e) {
                    e.EnumProceduresProc(h, bDirty, sName, p.typeText, nScope, p.pending);
                });
            }
        }
        RaiseEvent([](CIDEHandlerEvents& e) { e.EnumProceduresEOF(); });
    });
}
