#pragma once
// The project model: everything open in the development environment -
// its projects, their components, the names whose events each component
// may handle, and the procedures of every loaded component with their
// pending, current and suggested settings - and the engine that applies
// settings to the code.
//
// How the main window uses it:
// - One model per opened template file: create it, set oTemplate, then
//   call LoadProjects once with the environment object. Projects and
//   components are recorded at once; a component's code is read only by
//   LoadComponent, which the window calls before it lists the procedures.
// - Records are addressed by handles (project, component, procedure):
//   32-bit, counted from 1, handed out through the events and never reused
//   while the model lives. A handle outside the records raises error 9.
// - Events (CIDEHandlerEvents) reach every subscriber synchronously, before
//   the call that raises them returns, in the order of the handles.
// - LoadComponent stops what fails while a component loads (its error
//   block is a Firewall: the handler reports the error, the call returns);
//   the failure is recorded and EnumProcedures reports it instead of the
//   procedures. Such a component is never listed, applied or refreshed.
//   (Without an installed handler the error passes on after it was
//   recorded, as every error block lets it.)
// - A component file the environment refuses to change, or a procedure it
//   no longer has, fails that procedure alone with a report line naming
//   the component; nothing of the procedure is lost.
// - ProjectName, ComponentName and the other name reads ask the environment
//   at each call; the display names in the events were taken when the model
//   was built.
// - Applying (ApplyPendingSettings) is bracketed by the template engine's
//   BatchStart and BatchSummary; every processed procedure, every message
//   and every failure is reported through the template engine's
//   ReportError. A procedure that fails keeps its code and its settings and
//   the batch goes on.
// - One ApplyPendingSettings call is one pass. A declarations section
//   whose block a pass takes out (no template pending) goes after the
//   procedures of its component in that pass. When anything left in the
//   module - a procedure's block that was not taken out, the developer's
//   own code, the rest of the section - still uses a name the block
//   declares, the section keeps its block and fails, naming the first
//   procedure that uses one. A section that is written goes before its
//   component's procedures. Where a pass writes procedures' blocks that
//   use names a module template declares and the module holds no block
//   of its own nor those names, and the pass does not write its section,
//   it writes the section's block first, once: its pending template, else
//   the rules' default module template with the module's values (those
//   pending, else those suggested); the Results list it as any section
//   processed. It does so only where, tried first in memory, one of those
//   procedures' blocks would then be written and use it: else the module
//   is not changed. A procedure's block that would use a name a module
//   template declares, which neither the procedure nor the section as it
//   then stands declares and the procedure did not use before, is not
//   written, and its line says what to set; nor is a module block that
//   would declare a name one of the module's procedures has, or a
//   declaration the module's kind cannot hold.
//
// Settings values: boundary 1-4, severity 1-3, retry 1-3, trace and locked
// 1 False, 2 True, 0 unset (see CProcSettings).

#include "engine/CIDEHandlerEvents.h"
#include "engine/ModelRecords.h"
#include "engine/ReportPage.h"
#include "platform/vb/Error.h"
#include "templates/CTemplate.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class CXLookup;
class CXPrint;

namespace vbide {
class CodeModule;
class VBE;
} // namespace vbide

class CIDEHandler {
public:
    // The template engine the model reads and writes code with; set right
    // after the model is created, before LoadProjects.
    std::shared_ptr<CTemplate> oTemplate;

    CIDEHandler();
    ~CIDEHandler();
    CIDEHandler(const CIDEHandler&) = delete;
    CIDEHandler& operator=(const CIDEHandler&) = delete;

    // Subscribers must stay alive until they unsubscribe or the model goes.
    void Subscribe(CIDEHandlerEvents& events);
    void Unsubscribe(CIDEHandlerEvents& events);

    // Records every open project and its components (resource files and
    // related documents excepted). Called once.
    void LoadProjects(vbide::VBE& VBInst);

    // Enumerations; they load nothing and change nothing.
    // For each project: EnumProjectsProc, EnumComponentsProc for each of its
    // components, EnumComponentsEOF.
    void EnumProjects();
    // EnumComponentsExBOF, EnumComponentsExProc for each component of the
    // project in that folder (0: every folder), EnumComponentsExEOF.
    void EnumComponentsEx(std::int32_t hProject, std::int32_t lFolderType);
    // EnumProceduresBOF, then EnumProceduresError alone when the component
    // failed to load, else EnumProceduresProc for each of its procedure
    // records (declarations first) and EnumProceduresEOF.
    void EnumProcedures(std::int32_t hComponent);

    // Reads the component's procedures and their settings, once. Raises
    // ProgressStart / Progress / ProgressEnd for a component of 30 or more
    // members (or reports into a run already in course).
    void LoadComponent(std::int32_t hComponent);
    // The read-only flag taken when the model was built (False for 0).
    bool ComponentReadOnly(std::int32_t hComponent);

    // The procedure's lines (the declarations section for its record);
    // lBodyStart gets the position of the declaration line in them.
    vb::String GetProcCode(std::int32_t hProcedure, std::int32_t& lBodyStart);
    void GetProcDetails(std::int32_t hProcedure, vb::String& sModuleName, vb::String& sProcName,
                        vb::String& sProcType);
    // Copies of the procedure's settings; its own objects are not handed out.
    void GetPendingSettings(std::int32_t hProcedure, CProcSettings& oProcSettings);
    void GetCurrentSettings(std::int32_t hProcedure, CProcSettings& oProcSettings);
    void GetSuggestSettings(std::int32_t hProcedure, CProcSettings& oProcSettings);

    // The pending settings of one procedure, written unchecked (what
    // CProcSettings refuses for foreign settings is refused). No template
    // is the empty string, never "(none)".
    vb::String ProcTemplate(std::int32_t hProcedure);
    void ProcTemplate(std::int32_t hProcedure, const vb::String& sTemplate);
    std::int32_t Locked(std::int32_t hProcedure);
    void Locked(std::int32_t hProcedure, std::int32_t Locked);
    std::int32_t BoundaryId(std::int32_t hProcedure);
    void BoundaryId(std::int32_t hProcedure, std::int32_t eBoundary);
    std::int32_t SeverityId(std::int32_t hProcedure);
    void SeverityId(std::int32_t hProcedure, std::int32_t eSeverity);
    std::int32_t RetryId(std::int32_t hProcedure);
    void RetryType(std::int32_t hProcedure, std::int32_t eRetry);
    std::int32_t Trace(std::int32_t hProcedure);
    void Trace(std::int32_t hProcedure, std::int32_t eTrace);

    // Pending settings that differ from the current ones.
    bool ProcedureIsDirty(std::int32_t hProcedure);
    bool ComponentIsDirty(std::int32_t hComponent);
    bool GroupIsDirty();

    // Asked of the environment at each call.
    vb::String ComponentType(std::int32_t hComponent); // the type code as decimal text
    vb::String ComponentFileName(std::int32_t hComponent);
    vb::String ComponentName(std::int32_t hComponent);
    vb::String ProjectFileName(std::int32_t hProject);
    vb::String ProjectName(std::int32_t hProject);
    std::int16_t ProjectCount();
    // The singular folder name ("Form", "Class", ...).
    vb::String ComponentFolderName(std::int32_t hComponent);

    // Over the first scope given - a procedure, a component, a project (any
    // handle above 0), or every project - skipping read-only components
    // while the rule "Skip ReadOnly" is on, and components whose load
    // failed:
    // copies the suggested settings into the pending ones where the pending
    // Locked is 1 (loads the components first);
    void ApplySuggestedSettings(std::int32_t ihProcedure = 0, std::int32_t Component = 0,
                                std::int32_t Project = 0, bool Group = false);
    // copies the current settings into the pending ones where the pending
    // Locked is not 2, discarding pending edits (loads nothing);
    void ApplyCurrentSettings(std::int32_t ihProcedure = 0, std::int32_t Component = 0,
                              std::int32_t Project = 0, bool Group = false);
    // writes the pending settings of every dirty procedure into its code;
    // with Refresh also rewrites every block a template of the open file
    // wrote, from the current settings (and loads the scope first).
    // LineNumAction: 0 insert or refresh, 1 leave, 2 remove line numbers,
    // -1 the rule "Line Number Action".
    void ApplyPendingSettings(std::int32_t ihProcedure = 0, std::int32_t Component = 0,
                              std::int32_t Project = 0, bool Group = false, bool Refresh = false,
                              std::int32_t LineNumAction = lnaRule);
    // The same over the procedures given (the rows of a selection, those of
    // one component one after another) as one pass; each is skipped as a
    // procedure scope would be.
    // Either may change records outside its scope: the declarations record
    // whose block it writes first, and the values every procedure of a
    // component whose section was written leaves to its module.
    void ApplyPendingSettings(const std::vector<std::int32_t>& ahProcedures, bool Refresh = false,
                              std::int32_t LineNumAction = lnaRule);

    // Works out every loaded procedure's suggested settings again from the
    // rules as they are now.
    void RefreshSuggestions();

    // The printed reports, each one document on oPage's printer inside its
    // margins. Column i of a report starts where column i + 1 of the list
    // starts on screen (widths of the module list's columns 1 to 5, of the
    // procedure list's 1 to 8); names are ordered ascending without regard
    // to letter case. A report that fails part-way is dropped whole (the
    // printer receives nothing) and its error goes through the block.
    // "Project Summary": the project with its file and each component with
    // type, instancing and every file's read-only state, date and name.
    void PrintProjects(const ReportPage& oPage, const ColumnWidths& lvwMods, std::int32_t hProject);
    // "Procedure Properties": the pending settings of every procedure of
    // the component (Component above 0, loaded first) or of every component
    // of the project (all loaded first, each kept on one page where it
    // fits); the value texts from the four tables and MRizovar's locked one.
    void PrintSettings(const ReportPage& oPage, const ColumnWidths& lvwProcs,
                       const CXLookup& oLookupBoundary, const CXLookup& oLookupSeverity,
                       const CXLookup& oLookupRetry, const CXLookup& oLookupTrace,
                       std::int32_t Project, std::int32_t Component = 0);

private:
    using ProjectEntry = model::ProjectEntry;
    using ComponentEntry = model::ComponentEntry;
    using EventSourceEntry = model::EventSourceEntry;
    using ProcedureEntry = model::ProcedureEntry;

    // Records (CIDEHandler.cpp); a handle outside the array raises error 9.
    ProjectEntry& Project(std::int32_t hProject);
    ComponentEntry& Component(std::int32_t hComponent);
    ProcedureEntry& Proc(std::int32_t hProcedure);
    vbide::VBE& Environment();
    CTemplate& Template();
    std::int32_t AddProcedure(std::int32_t hComponent);
    void ProjectAdd(vbide::VBProject& project);
    void ComponentAdd(vbide::VBComponent& component);
    // Stores a failed request (or load) in the component record.
    void RecordLoadFailure(std::int32_t hComponent, const vb::String& sFailingCall,
                           const vb::ErrObject& err);
    // A load that failed half-way: the component is marked failed with the
    // error and the records made so far belong to no component any more.
    void AbandonLoad(std::int32_t hComponent, const vb::ErrObject& err);
    template <class Handler> void RaiseEvent(Handler&& raise) {
        const auto subscribers = mSubscribers; // a handler may leave while it runs
        for (CIDEHandlerEvents* events : subscribers)
            raise(*events);
    }

    // Loading (CIDEHandlerLoad.cpp)
    void LoadRecords(std::int32_t hComponent);
    void LoadEventSources(std::int32_t hComponent);
    void LoadForeignInterfaces(std::int32_t hComponent, vbide::CodeModule& oModule);
    void LoadDeclarations(std::int32_t hComponent);
    void LoadMembers(std::int32_t hComponent, vbide::CodeModule& oModule);
    void LoadMethod(std::int32_t hComponent, vbide::CodeModule& oModule, vbide::Member& oMember);
    void LoadProperty(std::int32_t hComponent, vbide::CodeModule& oModule, vbide::Member& oMember,
                      std::int32_t lKind);
    void AddEventSource(std::int32_t hComponent, const vb::String& sName);
    vb::String EventHandlerType(std::int32_t hComponent, const vb::String& sProcName);
    // The current settings read from the code, with boundary, severity and
    // retry the procedure's code leaves to its module taken from the
    // declarations record.
    void ReadCurrentSettings(std::int32_t hProcedure, CProcSettings& oCurrent);
    void InheritModuleValues(std::int32_t hProcedure, CProcSettings& oCurrent);
    // After a declarations section changed: the module values its
    // procedures inherit follow it (and so do the pending values the user
    // left as they were).
    void RefreshInheritedSettings(std::int32_t hComponent);

    // Code access (CIDEHandlerCode.cpp). The environment's failures come
    // back as a value here, so that a batch can report them and go on.
    std::optional<vb::ErrObject> ReadProcCode(std::int32_t hProcedure, vb::String& sCode,
                                              std::int32_t& lBodyStart);
    std::optional<vb::ErrObject> ReplaceProcedure(std::int32_t hProcedure,
                                                  const vb::String& sNewCode);
    // The environment's error when it refuses any change to the
    // component's code; none when it may change.
    std::optional<vb::ErrObject> ModuleRefusal(std::int32_t hComponent);
    // The same for one procedure's code.
    std::optional<vb::ErrObject> ProcedureRefusal(std::int32_t hProcedure);

    // Applying (CIDEHandlerApply.cpp)
    enum class LoadFirst { Nothing, Scope };
    template <class PerProcedure>
    void ForEachInScope(std::int32_t ihProcedure, std::int32_t hComponent, std::int32_t hProject,
                        bool bGroup, LoadFirst load, PerProcedure&& perProcedure);
    bool Excluded(std::int32_t hComponent);
    void CopyIntoPending(std::int32_t ihProcedure, std::int32_t hComponent, std::int32_t hProject,
                         bool bGroup, LoadFirst load, CProcSettings ProcedureEntry::*source,
                         bool (*copies)(std::int32_t eLocked));
    // Applies the procedures in order, each component's apart (see the
    // header note on passes).
    void ApplyPass(const std::vector<std::int32_t>& ahProcedures, bool bRefresh,
                   std::int32_t eLineNumAction);
    // What a pass knows of one component's section while it goes through
    // the component's procedures.
    struct SectionPass {
        // The module's block goes later in the pass, so no value is left
        // to it.
        bool bModuleBlockGoes = false;
        // The component's UndeclaredModuleNames, made when the pass first
        // writes a procedure's block.
        std::optional<std::vector<vb::String>> asUndeclared;
        // The pass tried to write the section's block; it could not.
        bool bSectionTried = false;
        bool bSectionFailed = false;
        // ModuleRefusal, once asked.
        std::optional<std::optional<vb::ErrObject>> refusal;
        // The block was not written first, as no procedure's block would
        // have used it: the module template's names it would not have
        // declared either, which a procedure's line names first.
        std::optional<std::vector<vb::String>> asLeftByBlock;
    };
    void ApplyComponentPass(std::span<const std::int32_t> ahProcedures, bool bRefresh,
                            std::int32_t eLineNumAction);
    // Whether applying the record takes its module's block out and writes
    // none in its place.
    bool TakesModuleBlockOut(std::int32_t hProcedure, bool bRefresh);
    // Writes the block the procedures' blocks lean on into a section that
    // holds none and that the pass does not write (see the header note).
    void WriteModuleBlockFirst(std::span<const std::int32_t> ahProcedures,
                               std::int32_t eLineNumAction, SectionPass& pass);
    // Whether a block of `settings` written into the section first would
    // let one of the procedures' blocks be written that uses it: tried in
    // memory, as the pass would write them, nothing reported. Also true
    // where the section's block itself cannot be written, which its own
    // line then says. `asUndeclared`: the module templates' names the
    // section lacks (UndeclaredModuleNames).
    bool ModuleBlockUsed(std::span<const std::int32_t> ahProcedures, std::int32_t hSection,
                         const CProcSettings& settings, const std::vector<vb::String>& asUndeclared,
                         std::int32_t eLineNumAction, SectionPass& pass);
    // Writes the block of `applied` into a procedure's code, or a section's,
    // through the engine; a value the procedure shares with `module` is
    // left to it where the template inherits (bInherit).
    void InsertBlock(const ProcedureEntry& p, const vb::String& sModuleName,
                     const vb::String& sProcName, vb::String& sCode, std::int32_t lBodyLine,
                     const CProcSettings& applied, const CProcSettings& module,
                     std::int32_t eLineNumAction, bool& bInherit, bool& bErrors);
    // The settings of a section whose block a pass writes unasked: its
    // pending ones where it has a pending template; else the rules'
    // default module template, each value pending, else suggested. None
    // for a section locked without a template, or without such a template.
    std::optional<CProcSettings> ModuleBlockSettings(std::int32_t hSection);
    void ApplyProcedure(std::int32_t hProcedure, bool bRefresh, std::int32_t eLineNumAction,
                        SectionPass& pass);

    // Names (CIDEHandlerNames.cpp)
    // The names the template file's module templates declare that the
    // component's declarations section, as it stands, does not.
    std::vector<vb::String> UndeclaredModuleNames(std::int32_t hComponent);
    // The same of a section's code.
    std::vector<vb::String> UndeclaredModuleNames(const vb::String& sSection);
    // Where a procedure's code goes from sBefore to sAfter: the first of
    // asNames that sAfter uses as a module's name and neither declares nor
    // used before; none in the usual case.
    static std::optional<vb::String> NameLeftUndeclared(const std::vector<vb::String>& asNames,
                                                        const vb::String& sBefore,
                                                        const vb::String& sAfter);
    // Reports why a procedure's block that would use sName, which its
    // module does not declare, is not written, and what the user can set:
    // the environment's refusal first when it refuses the whole module or
    // the procedure.
    void ReportUndeclared(std::int32_t hProcedure, const vb::String& sProcName,
                          const vb::String& sName, SectionPass& pass);
    // Where a declarations section goes from sBefore to sAfter: a report
    // line for each name the lines written declare that one of the
    // component's procedures has, which the language refuses.
    std::vector<vb::String> ProceduresRedeclared(std::int32_t hComponent, const vb::String& sBefore,
                                                 const vb::String& sAfter);
    // The same, a line for the first statement the lines written add that
    // the module's kind cannot hold.
    std::vector<vb::String> DeclarationsNotHeld(std::int32_t hComponent, const vb::String& sBefore,
                                                const vb::String& sAfter);
    // Where a declarations section's code goes from sBefore to sAfter: the
    // first use, in the rest of the section or in a procedure of the
    // module, of a name sBefore declares and sAfter does not, in words
    // ("modUtil.NextId still uses msModule"); none when nothing uses one.
    // A procedure's use of a name it declares itself does not count.
    std::optional<vb::String> ModuleBlockUser(std::int32_t hComponent, const vb::String& sBefore,
                                              const vb::String& sAfter);
    // The batch line of a procedure the environment did not let change;
    // sProcName is empty when the procedure could not be named.
    void ReportFailure(const vb::String& sModuleName, const vb::String& sProcName,
                       const vb::ErrObject& err);

    // Loading whole scopes and progress (CIDEHandlerProgress.cpp)
    void ForceLoadProjectComponents(std::int32_t hProject);
    void ForceLoadGroupComponents();
    // Runs `body` as one progress run of `lTotal` steps: ProgressStart, the
    // body, ProgressEnd - also when the body raises.
    void ProgressRun(std::int32_t lTotal, const std::function<void()>& body);
    void ProgressStart();
    void ProgressEnd();
    void Progress(const vb::String& sCaption);

    // Reports (CIDEHandlerPrint.cpp)
    void PrintComponent(CXPrint& oPrint, std::int32_t hComponent, const CXLookup& oLookupBoundary,
                        const CXLookup& oLookupSeverity, const CXLookup& oLookupRetry,
                        const CXLookup& oLookupTrace);
    // The components of the project in that folder, ordered by name.
    std::vector<std::int32_t> ComponentsByName(std::int32_t hProject, std::int32_t lFolder);

    // Suggestions (CIDEHandlerSuggest.cpp)
    void SuggestMethodSettings(std::int32_t hComponent, std::int32_t hProcedure);
    void SuggestPropertySettings(std::int32_t hComponent, std::int32_t hProcedure);
    void SuggestDeclarationsSettings(std::int32_t hComponent, std::int32_t hProcedure);
    void Suggest(std::int32_t hComponent, std::int32_t hProcedure);

    std::int32_t mlProgressTotal = 0;
    std::int32_t mlProgressCount = 0;
    vbide::VBE* mVBInst = nullptr;
    // Appending keeps references to records valid, so a subscriber may call
    // back into the model while an event about a record is raised.
    std::deque<ProjectEntry> matProjects;
    std::deque<ComponentEntry> matComponents;
    std::deque<EventSourceEntry> matEventSources;
    std::deque<ProcedureEntry> matProcedures;
    std::deque<vb::String> masForeignInterfaces;
    std::vector<CIDEHandlerEvents*> mSubscribers;
    // UndeclaredModuleNames's last answer per component, with the section's
    // code and the template names it was worked out from.
    struct SectionNames {
        bool bKnown = false;
        vb::String sCode;
        std::vector<vb::String> asNames, asUndeclared;
    };
    std::unordered_map<std::int32_t, SectionNames> mmSectionNames;
};
