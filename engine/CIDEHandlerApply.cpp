// The three bulk operations over a scope of procedures: copying suggested
// or current settings into the pending ones, and writing the pending
// settings into the code through the template engine.

#include "engine/CIDEHandler.h"
#include "engine/EnvironmentCalls.h"
#include "engine/InheritedValues.h"
#include "engine/MRizovar.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CapturedReports.h"
#include "templates/CodeText.h"
#include "templates/MRules.h"

#include <algorithm>
#include <iterator>

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

constexpr std::int32_t kTrue = 2;  // locked and trace
constexpr std::int32_t kFalse = 1; // locked and trace

} // namespace

bool CIDEHandler::Excluded(std::int32_t hComponent) {
    return MRules::gbSkipReadOnly && Component(hComponent).readOnly;
}

// Visits the procedures of the first scope given. Components the user
// cannot see the procedures of - never loaded, or failed to load - and
// those "Skip ReadOnly" excludes are passed over.
template <class PerProcedure>
void CIDEHandler::ForEachInScope(std::int32_t ihProcedure, std::int32_t hComponent,
                                 std::int32_t hProject, bool bGroup, LoadFirst load,
                                 PerProcedure&& perProcedure) {
    const bool bLoad = load == LoadFirst::Scope;
    auto walk = [&](std::int32_t hc) {
        if (Excluded(hc) || !Component(hc).Usable()) return;
        const ComponentEntry& c = Component(hc);
        for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h)
            perProcedure(h);
    };
    if (ihProcedure > 0) {
        const std::int32_t hc = Proc(ihProcedure).component;
        if (!Excluded(hc) && !Component(hc).loadFailed) perProcedure(ihProcedure);
    } else if (hComponent > 0) {
        if (bLoad && !Excluded(hComponent)) LoadComponent(hComponent);
        walk(hComponent);
    } else if (hProject > 0) {
        if (bLoad) ForceLoadProjectComponents(hProject);
        const ProjectEntry& p = Project(hProject);
        if (p.firstComponent > 0) {
            for (std::int32_t hc = p.firstComponent; hc <= p.lastComponent; ++hc)
                walk(hc);
        }
    } else if (bGroup) {
        if (bLoad) ForceLoadGroupComponents();
        for (std::int32_t hc = 1; hc < static_cast<std::int32_t>(matComponents.size()); ++hc)
            walk(hc);
    }
}

void CIDEHandler::ApplySuggestedSettings(std::int32_t ihProcedure, std::int32_t hComponent,
                                         std::int32_t hProject, bool bGroup) {
    Procedure proc(msModule, "ApplySuggestedSettings");
    proc.Run([&] {
        // Only where the procedure is not locked, and known not to be.
        CopyIntoPending(ihProcedure, hComponent, hProject, bGroup, LoadFirst::Scope,
                        &ProcedureEntry::suggested,
                        [](std::int32_t eLocked) { return eLocked == kFalse; });
    });
}

void CIDEHandler::ApplyCurrentSettings(std::int32_t ihProcedure, std::int32_t hComponent,
                                       std::int32_t hProject, bool bGroup) {
    Procedure proc(msModule, "ApplyCurrentSettings");
    proc.Run([&] {
        // Everywhere but where the procedure is locked.
        CopyIntoPending(ihProcedure, hComponent, hProject, bGroup, LoadFirst::Nothing,
                        &ProcedureEntry::current,
                        [](std::int32_t eLocked) { return eLocked != kTrue; });
    });
}

// The template name, boundary, severity, retry and trace of the source
// settings, each through the pending object's setter (so foreign pending
// settings keep theirs), where the pending Locked allows it.
void CIDEHandler::CopyIntoPending(std::int32_t ihProcedure, std::int32_t hComponent,
                                  std::int32_t hProject, bool bGroup, LoadFirst load,
                                  CProcSettings ProcedureEntry::*source,
                                  bool (*copies)(std::int32_t eLocked)) {
    ForEachInScope(ihProcedure, hComponent, hProject, bGroup, load, [&](std::int32_t h) {
        ProcedureEntry& p = Proc(h);
        if (!copies(p.pending.eLocked())) return;
        const CProcSettings& from = p.*source;
        p.pending.sTemplate(from.sTemplate());
        p.pending.eBoundary(from.eBoundary());
        p.pending.eSeverity(from.eSeverity());
        p.pending.eRetry(from.eRetry());
        p.pending.eTrace(from.eTrace());
    });
}

void CIDEHandler::ApplyPendingSettings(std::int32_t ihProcedure, std::int32_t hComponent,
                                       std::int32_t hProject, bool bGroup, bool bRefresh,
                                       std::int32_t LineNumAction) {
    Procedure proc(msModule, "ApplyPendingSettings");
    proc.Run([&] {
        std::vector<std::int32_t> ahPass;
        ForEachInScope(ihProcedure, hComponent, hProject, bGroup,
                       bRefresh ? LoadFirst::Scope : LoadFirst::Nothing,
                       [&](std::int32_t h) { ahPass.push_back(h); });
        ApplyPass(ahPass, bRefresh, LineNumAction);
    });
}

void CIDEHandler::ApplyPendingSettings(const std::vector<std::int32_t>& ahProcedures, bool bRefresh,
                                       std::int32_t LineNumAction) {
    Procedure proc(msModule, "ApplyPendingSettings");
    proc.Run([&] {
        std::vector<std::int32_t> ahPass;
        for (const std::int32_t h : ahProcedures)
            ForEachInScope(h, 0, 0, false, LoadFirst::Nothing,
                           [&](std::int32_t hKept) { ahPass.push_back(hKept); });
        ApplyPass(ahPass, bRefresh, LineNumAction);
    });
}

void CIDEHandler::ApplyPass(const std::vector<std::int32_t>& ahProcedures, bool bRefresh,
                            std::int32_t eLineNumAction) {
    const std::int32_t eAction =
        eLineNumAction == lnaRule ? MRules::glLineNumberAction : eLineNumAction;
    const std::span<const std::int32_t> all(ahProcedures);
    for (std::size_t first = 0; first < all.size();) {
        const std::int32_t hComponent = Proc(all[first]).component;
        std::size_t last = first + 1;
        while (last < all.size() && Proc(all[last]).component == hComponent)
            ++last;
        ApplyComponentPass(all.subspan(first, last - first), bRefresh, eAction);
        first = last;
    }
}

// A module block that goes, goes after the component's procedures: the
// module's code is then as the pass leaves it. One that is written goes
// before them: their blocks may use the names it declares.
void CIDEHandler::ApplyComponentPass(std::span<const std::int32_t> ahProcedures, bool bRefresh,
                                     std::int32_t eLineNumAction) {
    const auto section =
        std::find_if(ahProcedures.begin(), ahProcedures.end(),
                     [&](std::int32_t h) { return Proc(h).kind == pkDeclarations; });
    const std::int32_t hSection = section == ahProcedures.end() ? 0 : *section;
    const std::int32_t hModuleBlock =
        hSection != 0 && TakesModuleBlockOut(hSection, bRefresh) ? hSection : 0;
    SectionPass pass;
    pass.bModuleBlockGoes = hModuleBlock != 0;
    if (hSection != 0 && hModuleBlock == 0) {
        const ProcedureEntry& s = Proc(hSection);
        pass.bSectionTried = !s.pending.sTemplate().empty() && !s.pending.Equals(s.current);
        ApplyProcedure(hSection, bRefresh, eLineNumAction, pass);
        pass.bSectionFailed = pass.bSectionTried && !s.pending.Equals(s.current);
    }
    if (!bRefresh && hModuleBlock == 0 && !pass.bSectionTried)
        WriteModuleBlockFirst(ahProcedures, eLineNumAction, pass);
    for (const std::int32_t h : ahProcedures) {
        if (h != hSection) ApplyProcedure(h, bRefresh, eLineNumAction, pass);
    }
    if (hModuleBlock != 0) ApplyProcedure(hModuleBlock, bRefresh, eLineNumAction, pass);
}

void CIDEHandler::WriteModuleBlockFirst(std::span<const std::int32_t> ahProcedures,
                                        std::int32_t eLineNumAction, SectionPass& pass) {
    const std::int32_t hComponent = Proc(ahProcedures.front()).component;
    const std::int32_t hSection = Component(hComponent).declarations;
    if (hSection <= 0) return;
    if (Proc(hSection).current.bForeign() || HoldsBlock(Proc(hSection).current)) return;
    // The templates the pass writes into procedures; most passes write one.
    std::vector<vb::String> asTemplates;
    for (const std::int32_t h : ahProcedures) {
        const ProcedureEntry& p = Proc(h);
        if (p.kind == pkDeclarations || p.current.bForeign() || p.pending.sTemplate().empty() ||
            p.pending.Equals(p.current) || codetext::HoldsName(asTemplates, p.pending.sTemplate()))
            continue;
        asTemplates.push_back(p.pending.sTemplate());
    }
    if (asTemplates.empty()) return;
    const std::vector<vb::String> asUndeclared = UndeclaredModuleNames(hComponent);
    if (asUndeclared.empty()) return;
    const std::optional<CProcSettings> settings = ModuleBlockSettings(hSection);
    if (!settings) return;
    // A section that declares one of the block's names itself keeps its
    // developer's way; else the block goes where a procedure's uses them.
    std::vector<vb::String> asBlockNames;
    for (const vb::String& sName : Template().ModuleTemplateNames()) {
        if (!Template().ModuleNameCondition(settings->sTemplate(), sName)) continue;
        if (!codetext::HoldsName(asUndeclared, sName)) return;
        asBlockNames.push_back(sName);
    }
    if (std::none_of(asTemplates.begin(), asTemplates.end(), [&](const vb::String& sTemplate) {
            return Template().UsesAnyName(sTemplate, asBlockNames);
        }))
        return;
    // A module the environment does not let change has that for its reason.
    pass.refusal = ModuleRefusal(hComponent);
    if (*pass.refusal) return;
    // Nothing is written that no procedure's block would use.
    if (!ModuleBlockUsed(ahProcedures, hSection, *settings, asUndeclared, eLineNumAction, pass))
        return;

    ProcedureEntry& section = Proc(hSection);
    CProcSettings pendingBefore;
    pendingBefore.CopyFrom(section.pending);
    section.pending.CopyFrom(*settings);
    pass.bSectionTried = true;
    ApplyProcedure(hSection, false, eLineNumAction, pass);
    // Where it was not written the row keeps what the user left pending.
    pass.bSectionFailed = !HoldsBlock(section.current);
    if (pass.bSectionFailed) section.pending.CopyFrom(pendingBefore);
}

bool CIDEHandler::ModuleBlockUsed(std::span<const std::int32_t> ahProcedures, std::int32_t hSection,
                                  const CProcSettings& settings,
                                  const std::vector<vb::String>& asUndeclared,
                                  std::int32_t eLineNumAction, SectionPass& pass) {
    CTemplate& engine = Template();
    const ProcedureEntry& s = Proc(hSection);
    const vb::String& sModuleName = Component(s.component).name;
    // What is only tried here is no line of the Results page.
    CapturedReports tried(engine.ReportError);
    vb::String sSection;
    std::int32_t lSectionLine = 0;
    if (ReadProcCode(hSection, sSection, lSectionLine)) return true;
    bool bInherit = false, bErrors = false;
    InsertBlock(s, sModuleName, codetext::kDeclarations, sSection, lSectionLine, settings, settings,
                eLineNumAction, bInherit, bErrors);
    if (bErrors) return true;
    // The names the block would declare, and those it would leave to others.
    const std::vector<vb::String> asLeft = UndeclaredModuleNames(sSection);
    std::vector<vb::String> asBlock;
    std::copy_if(asUndeclared.begin(), asUndeclared.end(), std::back_inserter(asBlock),
                 [&](const vb::String& sName) { return !codetext::HoldsName(asLeft, sName); });

    for (const std::int32_t h : ahProcedures) {
        const ProcedureEntry& p = Proc(h);
        if (p.kind == pkDeclarations || p.current.bForeign() || p.pending.Equals(p.current) ||
            !engine.UsesAnyName(p.pending.sTemplate(), asBlock))
            continue;
        vb::String sProcName, sCode;
        std::int32_t lBodyLine = 0;
        if (Suppressed([&] { sProcName = p.member->Name(); }) ||
            ReadProcCode(h, sCode, lBodyLine) || ProcedureRefusal(h))
            continue;
        const vb::String sRead = sCode;
        bErrors = false;
        if (HoldsBlock(p.current)) {
            engine.RemoveTemplate(sModuleName, sProcName, p.procType, sCode, lBodyLine,
                                  p.current.sTemplate(), bErrors);
        } else if (p.current.eLocked() == kTrue) {
            engine.RemoveSignatureOnly(sProcName, p.procType, sCode, lBodyLine, bErrors);
        }
        if (!bErrors)
            InsertBlock(p, sModuleName, sProcName, sCode, lBodyLine, p.pending, settings,
                        eLineNumAction, bInherit, bErrors);
        if (bErrors || NameLeftUndeclared(asLeft, sRead, sCode)) continue;
        // Its own declaration of each name it uses would need no block.
        if (NameLeftUndeclared(asBlock, vb::String(), sCode)) return true;
    }
    pass.asLeftByBlock = asLeft;
    return false;
}

std::optional<CProcSettings> CIDEHandler::ModuleBlockSettings(std::int32_t hSection) {
    const ProcedureEntry& s = Proc(hSection);
    CProcSettings settings;
    settings.CopyFrom(s.pending);
    if (!s.pending.sTemplate().empty()) return settings;
    // A section locked without a template gets none it was not given; else
    // the rules' default, where the file holds it as a module template.
    if (s.pending.eLocked() == kTrue) return std::nullopt;
    std::vector<vb::String> asModuleTemplates;
    Template().GetModuleTemplates(asModuleTemplates);
    const vb::String& sDefault = MRules::gsDefaultModTemplate;
    if (sDefault.empty() || !codetext::HoldsName(asModuleTemplates, sDefault)) return std::nullopt;
    settings.sTemplate(sDefault);
    for (const InheritedValue& value : kInheritedValues) {
        if ((settings.*value.get)() == 0) (settings.*value.set)((s.suggested.*value.get)());
    }
    if (settings.eTrace() == 0) settings.eTrace(s.suggested.eTrace());
    return settings;
}

bool CIDEHandler::TakesModuleBlockOut(std::int32_t hProcedure, bool bRefresh) {
    // A refresh writes every block it takes out again.
    const ProcedureEntry& p = Proc(hProcedure);
    return p.kind == pkDeclarations && !bRefresh && !p.current.bForeign() &&
           HoldsBlock(p.current) && p.pending.sTemplate().empty();
}

// One procedure of a pass: it either gets its new code and settings, or
// keeps both and counts as failed.
void CIDEHandler::ApplyProcedure(std::int32_t hProcedure, bool bRefresh,
                                 std::int32_t eLineNumAction, SectionPass& pass) {
    Procedure proc(msModule, "ApplyProcedure");
    proc.Run([&] {
        ProcedureEntry& p = Proc(hProcedure);
        CProcSettings& current = p.current;
        CProcSettings& pending = p.pending;
        if (current.bForeign()) return;
        const bool bDirty = !pending.Equals(current);
        if (!bDirty && !(bRefresh && !current.sTemplate().empty() && pending.eLocked() != kTrue))
            return;

        const ComponentEntry& c = Component(p.component);
        CTemplate& engine = Template();
        const vb::String& sModuleName = c.name;
        vb::String sProcName = codetext::kDeclarations;
        auto fail = [&](const std::optional<vb::ErrObject>& err) {
            if (err) ReportFailure(sModuleName, sProcName, *err);
            engine.BatchError();
        };

        const auto nameFailure =
            p.member ? Suppressed([&] { sProcName = p.member->Name(); }) : std::nullopt;
        if (nameFailure) sProcName.clear();
        engine.BatchItem(sModuleName, sProcName);
        if (nameFailure) return fail(nameFailure);

        vb::String sCode;
        std::int32_t lBodyLine = 0;
        if (auto err = ReadProcCode(hProcedure, sCode, lBodyLine)) return fail(err);

        bool bErrors = false;
        const vb::String sCurrentTemplate = current.sTemplate();
        const bool bWriteTemplate = !pending.sTemplate().empty() || bRefresh;
        // A procedure's new block is checked for the names it leaves to its
        // module only where the section lacks one a module template declares.
        std::optional<std::vector<vb::String>>& asUndeclared = pass.asUndeclared;
        if (bWriteTemplate && p.kind != pkDeclarations && !asUndeclared)
            asUndeclared = UndeclaredModuleNames(p.component);
        const bool bCheckNames =
            bWriteTemplate && (p.kind == pkDeclarations || !asUndeclared->empty());
        const vb::String sRead = p.kind == pkDeclarations || bCheckNames ? sCode : vb::String();
        if (HoldsBlock(current)) {
            // A module block is written again where it stood, below the
            // developer's lines.
            if (p.kind == pkDeclarations)
                lBodyLine = std::max(lBodyLine, engine.ModuleBlockLine(sCode, sCurrentTemplate));
            engine.RemoveTemplate(sModuleName, sProcName, p.procType, sCode, lBodyLine,
                                  sCurrentTemplate, bErrors);
            if (bErrors) return fail(std::nullopt);
        } else if (current.eLocked() == kTrue) {
            // Locked without a template: its signature line goes before a new
            // one is written.
            engine.RemoveSignatureOnly(sProcName, p.procType, sCode, lBodyLine, bErrors);
        }

        CProcSettings& applied = bRefresh ? current : pending;
        static const CProcSettings noModuleValues;
        const CProcSettings& module =
            pass.bModuleBlockGoes ? noModuleValues : Proc(c.declarations).current;
        bool bInherit = false;
        if (bWriteTemplate) {
            const vb::String sUnwritten = p.kind == pkDeclarations ? sCode : vb::String();
            InsertBlock(p, sModuleName, sProcName, sCode, lBodyLine, applied, module,
                        eLineNumAction, bInherit, bErrors);
            // What the block would leave that the module does not compile.
            if (!bErrors && bCheckNames && p.kind == pkDeclarations) {
                std::vector<vb::String> asLines =
                    DeclarationsNotHeld(p.component, sUnwritten, sCode);
                for (vb::String& sLine : ProceduresRedeclared(p.component, sUnwritten, sCode))
                    asLines.push_back(std::move(sLine));
                for (const vb::String& sLine : asLines)
                    engine.ReportError(sLine);
                bErrors = !asLines.empty();
            } else if (!bErrors && bCheckNames) {
                if (auto sName = NameLeftUndeclared(*asUndeclared, sRead, sCode)) {
                    // Where the pass left the module without a block no
                    // procedure would use, the name that block would not
                    // have declared either is the one to set.
                    if (pass.asLeftByBlock) {
                        if (auto sLeft = NameLeftUndeclared(*pass.asLeftByBlock, sRead, sCode))
                            sName = sLeft;
                    }
                    ReportUndeclared(hProcedure, sProcName, *sName, pass);
                    return fail(std::nullopt);
                }
            }
        } else if (pending.eLocked() == kTrue) {
            engine.InsertSignatureOnly(sProcName, p.procType, sCode, lBodyLine, true, bErrors);
        } else {
            engine.RemoveSignatureOnly(sProcName, p.procType, sCode, lBodyLine, bErrors);
        }
        if (bErrors) return fail(std::nullopt);
        // A module block goes only when nothing left in the module uses a
        // name it declares: the module would no longer compile.
        if (p.kind == pkDeclarations && HoldsBlock(current) && !bWriteTemplate) {
            if (auto sUser = ModuleBlockUser(p.component, sRead, sCode)) {
                engine.ReportError("    Module block kept: " + *sUser);
                return fail(std::nullopt);
            }
        }
        if (auto err = ReplaceProcedure(hProcedure, sCode)) return fail(err);

        if (applied.sTemplate().empty()) {
            for (const InheritedValue& value : kInheritedValues)
                (applied.*value.set)(0);
            applied.eTrace(0);
        }
        current.CopyFrom(applied);
        if (bWriteTemplate && bInherit && p.kind != pkDeclarations) {
            for (const InheritedValue& value : kInheritedValues)
                current.*value.inherited = (current.*value.get)() == (module.*value.get)();
        }
        if (p.kind == pkDeclarations) RefreshInheritedSettings(p.component);
    });
}

void CIDEHandler::InsertBlock(const ProcedureEntry& p, const vb::String& sModuleName,
                              const vb::String& sProcName, vb::String& sCode,
                              std::int32_t lBodyLine, const CProcSettings& applied,
                              const CProcSettings& module, std::int32_t eLineNumAction,
                              bool& bInherit, bool& bErrors) {
    const vb::String sTemplate = applied.sTemplate();
    bInherit = Template().Inherit(sTemplate);
    // A value the module already holds is left to it.
    auto valueText = [&](const InheritedValue& value, vb::String (*name)(std::int32_t)) {
        const std::int32_t e = (applied.*value.get)();
        if (bInherit && p.kind != pkDeclarations && e == (module.*value.get)()) return vb::String();
        return name(e);
    };
    Template().InsertTemplate(sModuleName, sProcName, p.procType, sCode, lBodyLine, sTemplate,
                              applied.eLocked() == kTrue,
                              valueText(kInheritedValues[0], MRizovar::BoundaryName),
                              valueText(kInheritedValues[1], MRizovar::SeverityName),
                              valueText(kInheritedValues[2], MRizovar::RetryName),
                              applied.eTrace() == kTrue, eLineNumAction, bErrors);
}

void CIDEHandler::ReportFailure(const vb::String& sModuleName, const vb::String& sProcName,
                                const vb::ErrObject& err) {
    // Unless the environment refuses the whole module, the failure is the
    // procedure's own: the module's other procedures may well be changed.
    const bool bModule = err.Number == vbide::kErrModuleRefused || sProcName.empty();
    Template().ReportError("    Code of " + sModuleName + (bModule ? "" : "." + sProcName) +
                           " not changed; Error " + std::to_string(err.Number) + " [" +
                           err.Description + "]");
}

void CIDEHandler::RefreshInheritedSettings(std::int32_t hComponent) {
    Procedure proc(msModule, "RefreshInheritedSettings");
    proc.Run([&] {
        const ComponentEntry& c = Component(hComponent);
        for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
            ProcedureEntry& p = Proc(h);
            if (p.kind == pkDeclarations || p.current.bForeign()) continue;
            vb::String sCode;
            std::int32_t lBodyLine = 0;
            if (ReadProcCode(h, sCode, lBodyLine)) continue; // keeps what it had
            CProcSettings fresh;
            Template().ExtractProcSettings(EngineProcName(p), p.procType, sCode, lBodyLine, fresh);
            InheritModuleValues(h, fresh);
            for (const InheritedValue& value : kInheritedValues) {
                const std::int32_t eOld = (p.current.*value.get)();
                const std::int32_t eNew = (fresh.*value.get)();
                // A pending value the user left as it was follows the code.
                if ((p.pending.*value.get)() == eOld) (p.pending.*value.set)(eNew);
                (p.current.*value.set)(eNew);
                p.current.*value.inherited = fresh.*value.inherited;
            }
        }
    });
}
