// Loading a component: its event sources, the interfaces it implements,
// its declarations record and one record per procedure, each with its
// current settings read back from the code.

#include "engine/CIDEHandler.h"
#include "engine/EnvironmentCalls.h"
#include "engine/InheritedValues.h"
#include "engine/MRizovar.h"
#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBProject.h"
#include "runtime/client/CaughtError.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXString.h"
#include "util/MXStringVB.h"

#include <unordered_set>

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

// A component of this many members or more gets a progress run of its own.
constexpr std::int32_t kProgressMembers = 30;

// The kind word of a declaration line, read without its comment and the
// text of its string literals, so that neither can pass for the keyword.
vb::String ProcTypeOfLine(const vb::String& sLine) {
    return MRizovar::ProcTypeName(vb::ReadSourceLine(sLine).code);
}

} // namespace

void CIDEHandler::LoadComponent(std::int32_t hComponent) {
    Procedure proc(msModule, "LoadComponent", cvnBoundaryFirewall);
    proc.Run([&] {
        {
            const ComponentEntry& c = Component(hComponent);
            if (c.loaded || c.loadFailed) return;
        }
        // Without a run in course this call owns one, for a big component.
        std::int32_t lTotal = 0;
        if (mlProgressTotal == 0) {
            Suppressed(
                [&] { lTotal = Component(hComponent).component->CodeModule().Members().Count(); });
        }
        bool bCompleted = false;
        auto load = [&] {
            proc.Unit([&] {
                try {
                    LoadRecords(hComponent);
                    bCompleted = true;
                } catch (...) {
                    AbandonLoad(hComponent, corvane::CaughtError());
                    throw;
                }
            });
        };
        if (lTotal >= kProgressMembers) {
            ProgressRun(lTotal, load);
        } else {
            load();
        }
        if (bCompleted) Component(hComponent).loaded = true;
    });
}

void CIDEHandler::LoadRecords(std::int32_t hComponent) {
    Procedure proc(msModule, "LoadRecords");
    proc.Run([&] {
        // A retried load starts over (its failed attempt was abandoned).
        {
            ComponentEntry& c = Component(hComponent);
            c.loadFailed = false;
            c.failingCall.clear();
            c.errorNumber = 0;
            c.errorDescription.clear();
            c.errorSource.clear();
        }
        LoadEventSources(hComponent);
        vbide::CodeModule* oModule = nullptr;
        vbide::VBComponent& component = *Component(hComponent).component;
        if (auto err = Suppressed([&] { oModule = &component.CodeModule(); })) {
            RecordLoadFailure(hComponent, "CodeModule Property of VBComponent Object", *err);
            return;
        }
        LoadForeignInterfaces(hComponent, *oModule);
        LoadMembers(hComponent, *oModule);
    });
}

// The component's own event object and the controls of its designer.
void CIDEHandler::LoadEventSources(std::int32_t hComponent) {
    Procedure proc(msModule, "LoadEventSources");
    proc.Run([&] {
        const ComponentEntry& c = Component(hComponent);
        if (!c.eventObjectName.empty()) AddEventSource(hComponent, c.eventObjectName);
        if (c.folder != ftForms && c.folder != ftUserControls && c.folder != ftPropertyPages)
            return;
        vbide::VBControls* controls = nullptr;
        if (auto err = Suppressed([&] { controls = &c.component->VBControls(); })) {
            RecordLoadFailure(hComponent, "VBControls Property of VBComponent Object", *err);
            return;
        }
        const std::int32_t lCount = controls->Count();
        for (std::int32_t i = 1; i <= lCount; ++i)
            AddEventSource(hComponent,
                           TextValue(controls->Item(i).Properties().Item("Name").Value()));
    });
}

void CIDEHandler::AddEventSource(std::int32_t hComponent, const vb::String& sName) {
    ComponentEntry& c = Component(hComponent);
    AppendToRange(matEventSources, EventSourceEntry{hComponent, sName}, c.firstEventSource,
                  c.lastEventSource);
}

// "Implements <name>" lines of the declarations naming no component of the
// model: interfaces of referenced libraries.
void CIDEHandler::LoadForeignInterfaces(std::int32_t hComponent, vbide::CodeModule& oModule) {
    Procedure proc(msModule, "LoadForeignInterfaces");
    proc.Run([&] {
        const std::int32_t lDeclarations = oModule.CountOfDeclarationLines();
        if (lDeclarations < 1) return;
        MXString::TokenList asLines;
        MXString::StringTokenize(oModule.Lines(1, lDeclarations), asLines, "\r\n", true);
        static const vb::String kImplements = "implements ";
        for (std::size_t i = 1; i < asLines.size(); ++i) {
            const vb::String sLine = vb::LCase(MXStringVB::TrimVBComments(asLines[i]));
            if (!MXString::StringStarts(sLine, kImplements)) continue;
            const vb::String sInterface = sLine.substr(kImplements.size());
            const bool bOwn = std::any_of(
                matComponents.begin() + 1, matComponents.end(),
                [&](const ComponentEntry& other) { return vb::LCase(other.name) == sInterface; });
            if (bOwn) continue;
            ComponentEntry& c = Component(hComponent);
            AppendToRange(masForeignInterfaces, sInterface, c.firstForeignInterface,
                          c.lastForeignInterface);
        }
    });
}

// The two passes over the members: variables (for WithEvents sources) and
// the progress of every member, then the declarations record and one
// record per procedure.
void CIDEHandler::LoadMembers(std::int32_t hComponent, vbide::CodeModule& oModule) {
    Procedure proc(msModule, "LoadMembers");
    proc.Run([&] {
        vbide::VBComponent& component = *Component(hComponent).component;
        auto step = [&](vbide::Member& member) {
            Progress(component.Name() + "." + member.Name());
        };

        vbide::Members& members = oModule.Members();
        std::int32_t lCount = members.Count();
        for (std::int32_t i = 1; i <= lCount; ++i) {
            vbide::Member& member = members.Item(i);
            const auto type = member.Type();
            if (type == vbide::vbext_mt_Event || type == vbide::vbext_mt_Const) {
                step(member);
            } else if (type == vbide::vbext_mt_Variable) {
                step(member);
                const std::int32_t lLine = member.CodeLocation();
                if (lLine > 0 && MXString::StringContains(oModule.Lines(lLine, 1), " WithEvents "))
                    AddEventSource(hComponent, member.Name());
            }
        }

        LoadDeclarations(hComponent);

        // A property the environment lists more than once is loaded once.
        std::unordered_set<std::int32_t> recordedLines;
        lCount = members.Count();
        for (std::int32_t i = 1; i <= lCount; ++i) {
            vbide::Member& member = members.Item(i);
            const std::int32_t lLine = member.CodeLocation();
            if (recordedLines.contains(lLine)) continue;
            const std::int32_t lLast = Component(hComponent).lastProcedure;
            const auto type = member.Type();
            if (type == vbide::vbext_mt_Method) {
                step(member);
                LoadMethod(hComponent, oModule, member);
            } else if (type == vbide::vbext_mt_Property) {
                step(member);
                for (std::int32_t lKind : {pkLet, pkSet, pkGet})
                    LoadProperty(hComponent, oModule, member, lKind);
            }
            if (Component(hComponent).lastProcedure != lLast) recordedLines.insert(lLine);
        }
    });
}

void CIDEHandler::LoadDeclarations(std::int32_t hComponent) {
    Procedure proc(msModule, "LoadDeclarations");
    proc.Run([&] {
        const std::int32_t h = AddProcedure(hComponent);
        Component(hComponent).declarations = h;
        Proc(h).kind = pkDeclarations;
        ReadCurrentSettings(h, Proc(h).current);
        ProcedureEntry& p = Proc(h);
        p.pending.CopyFrom(p.current);
        SuggestDeclarationsSettings(hComponent, h);
    });
}

void CIDEHandler::LoadMethod(std::int32_t hComponent, vbide::CodeModule& oModule,
                             vbide::Member& oMember) {
    Procedure proc(msModule, "LoadMethod");
    proc.Run([&] {
        const vb::String sName = oMember.Name();
        const vb::String sType =
            ProcTypeOfLine(oModule.Lines(oModule.ProcBodyLine(sName, vbide::vbext_pk_Proc), 1));
        if (sType.empty()) return;
        const std::int32_t h = AddProcedure(hComponent);
        {
            ProcedureEntry& p = Proc(h);
            p.member = &oMember;
            p.kind = pkProc;
            p.typeText = p.procType = sType;
        }
        ReadCurrentSettings(h, Proc(h).current);
        ProcedureEntry& p = Proc(h);
        p.pending.CopyFrom(p.current);
        if (Component(hComponent).firstEventSource != -1 && p.typeText == "Sub") {
            const vb::String sEvent = EventHandlerType(hComponent, sName);
            if (!sEvent.empty()) {
                p.typeText = sEvent;
                p.eventHandler = true;
            }
        }
        SuggestMethodSettings(hComponent, h);
    });
}

void CIDEHandler::LoadProperty(std::int32_t hComponent, vbide::CodeModule& oModule,
                               vbide::Member& oMember, std::int32_t lKind) {
    Procedure proc(msModule, "LoadProperty");
    proc.Run([&] {
        const vb::String sName = oMember.Name();
        const auto kind = static_cast<vbide::vbext_ProcKind>(lKind);
        std::int32_t lLine = 0;
        if (auto err = Suppressed([&] {
                if (oModule.HasProc(sName, kind)) lLine = oModule.ProcBodyLine(sName, kind);
            })) {
            if (err->Number != 35) vb::Raise(err->Number); // 35: no procedure of this kind
            return;
        }
        if (lLine < 1) return; // none of this kind
        const std::int32_t h = AddProcedure(hComponent);
        {
            ProcedureEntry& p = Proc(h);
            p.member = &oMember;
            p.kind = lKind;
            p.typeText = p.procType = ProcTypeOfLine(oModule.Lines(lLine, 1));
        }
        ReadCurrentSettings(h, Proc(h).current);
        ProcedureEntry& p = Proc(h);
        p.pending.CopyFrom(p.current);
        SuggestPropertySettings(hComponent, h);
    });
}

vb::String CIDEHandler::EventHandlerType(std::int32_t hComponent, const vb::String& sProcName) {
    vb::String result;
    Procedure proc(msModule, "EventHandlerType");
    proc.Run([&] {
        if (!MXString::StringContains(sProcName, "_")) return;
        const ComponentEntry& c = Component(hComponent);
        if (c.firstEventSource != -1) {
            for (std::int32_t h = c.firstEventSource; h <= c.lastEventSource; ++h) {
                const vb::String sPrefix = matEventSources[h].name + "_";
                if (!MXString::StringStarts(sProcName, sPrefix)) continue;
                const vb::String sRest = sProcName.substr(sPrefix.size());
                if (!sRest.empty()) {
                    result = sRest;
                    break;
                }
            }
        }
        if (sProcName == "Class_Terminate") result = "Terminate";
    });
    return result;
}

void CIDEHandler::ReadCurrentSettings(std::int32_t hProcedure, CProcSettings& oCurrent) {
    Procedure proc(msModule, "ReadCurrentSettings");
    proc.Run([&] {
        std::int32_t lBodyStart = 0;
        const vb::String sCode = GetProcCode(hProcedure, lBodyStart);
        const ProcedureEntry& p = Proc(hProcedure);
        Template().ExtractProcSettings(EngineProcName(p), p.procType, sCode, lBodyStart, oCurrent);
        if (Proc(hProcedure).kind != pkDeclarations) InheritModuleValues(hProcedure, oCurrent);
    });
}

void CIDEHandler::InheritModuleValues(std::int32_t hProcedure, CProcSettings& oCurrent) {
    Procedure proc(msModule, "InheritModuleValues");
    proc.Run([&] {
        const CProcSettings& module =
            Proc(Component(Proc(hProcedure).component).declarations).current;
        for (const InheritedValue& value : kInheritedValues) {
            if ((oCurrent.*value.get)() != 0) continue;
            (oCurrent.*value.set)((module.*value.get)());
            oCurrent.*value.inherited = (oCurrent.*value.get)() != 0;
        }
    });
}
