// The names a pass checks so that no module it leaves stops compiling: a
// module block that would declare a name the module already has, or a
// declaration the module's kind cannot hold, a procedure's block that
// would use a module name nothing declares, a module block taken out
// while the module still uses what it declares.

#include "engine/CIDEHandler.h"
#include "engine/EnvironmentCalls.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/Types.h"
#include "platform/vbide/VBProject.h"
#include "templates/CodeNames.h"
#include "templates/CodeText.h"
#include "templates/ModuleKinds.h"

#include <algorithm>
#include <cctype>
#include <iterator>

using namespace model;

namespace {

// What the language lets a module of a component type declare, and what
// the module is called in words; none for a component without code.
struct ModuleKindEntry {
    codetext::ModuleKind kind;
    const char* sName;
};
std::optional<ModuleKindEntry> KindOfModule(std::int32_t eType, bool bPublicClass) {
    using codetext::ModuleKind;
    switch (eType) {
    case vbide::vbext_ct_StdModule:
        return ModuleKindEntry{ModuleKind::Standard, "a standard module"};
    case vbide::vbext_ct_ClassModule:
        return ModuleKindEntry{bPublicClass ? ModuleKind::PublicClass : ModuleKind::Object,
                               "a class module"};
    case vbide::vbext_ct_MSForm:
    case vbide::vbext_ct_VBForm:
        return ModuleKindEntry{ModuleKind::Object, "a form"};
    case vbide::vbext_ct_VBMDIForm:
        return ModuleKindEntry{ModuleKind::Object, "an MDI form"};
    case vbide::vbext_ct_PropPage:
        return ModuleKindEntry{ModuleKind::Object, "a property page"};
    case vbide::vbext_ct_UserControl:
        return ModuleKindEntry{ModuleKind::Object, "a user control"};
    case vbide::vbext_ct_DocObject:
        return ModuleKindEntry{ModuleKind::Object, "a user document"};
    case vbide::vbext_ct_ActiveXDesigner:
        return ModuleKindEntry{ModuleKind::Object, "a designer"};
    default:
        return std::nullopt;
    }
}

// The names the lines of sCode declare that those of sOther do not.
std::vector<vb::String> DeclaredOnlyBy(const vb::String& sCode, const vb::String& sOther) {
    const codetext::Declarations other = codetext::DeclarationsOf(codetext::SplitCode(sOther));
    std::vector<vb::String> asNames = codetext::DeclarationsOf(codetext::SplitCode(sCode)).asNames;
    std::erase_if(asNames, [&](const vb::String& sName) { return other.Declares(sName); });
    return asNames;
}

} // namespace

std::vector<vb::String> CIDEHandler::UndeclaredModuleNames(std::int32_t hComponent) {
    const std::vector<vb::String>& asNames = Template().ModuleTemplateNames();
    const std::int32_t hSection = Component(hComponent).declarations;
    vb::String sCode;
    std::int32_t lBodyLine = 0;
    // A section that cannot be read declares nothing the pass can count on.
    if (hSection == 0 || ReadProcCode(hSection, sCode, lBodyLine)) return asNames;
    // A pass of one procedure each, row after row, meets the same section
    // every time: it is read for its names once.
    SectionNames& known = mmSectionNames[hComponent];
    if (known.bKnown && known.sCode == sCode && known.asNames == asNames) return known.asUndeclared;
    std::vector<vb::String> asUndeclared = UndeclaredModuleNames(sCode);
    known = {true, std::move(sCode), asNames, asUndeclared};
    return asUndeclared;
}

std::vector<vb::String> CIDEHandler::UndeclaredModuleNames(const vb::String& sSection) {
    std::vector<vb::String> asUndeclared;
    // Most sections hold every name or none: the lines are read only when
    // one is there.
    std::optional<codetext::Declarations> declared;
    for (const vb::String& sName : Template().ModuleTemplateNames()) {
        if (codetext::ContainsNoCase(sSection, vb::LCase(sName))) {
            if (!declared) declared = codetext::DeclarationsOf(codetext::SplitCode(sSection));
            if (declared->Declares(sName)) continue;
        }
        asUndeclared.push_back(sName);
    }
    return asUndeclared;
}

std::optional<vb::String> CIDEHandler::NameLeftUndeclared(const std::vector<vb::String>& asNames,
                                                          const vb::String& sBefore,
                                                          const vb::String& sAfter) {
    std::vector<vb::String> asUsed;
    std::copy_if(
        asNames.begin(), asNames.end(), std::back_inserter(asUsed),
        [&](const vb::String& s) { return codetext::ContainsNoCase(sAfter, vb::LCase(s)); });
    if (asUsed.empty()) return std::nullopt;
    const MXString::TokenList asAfter = codetext::SplitCode(sAfter);
    const MXString::TokenList asBefore = codetext::SplitCode(sBefore);
    const codetext::Declarations own = codetext::DeclarationsOf(asAfter);
    const codetext::Declarations ownBefore = codetext::DeclarationsOf(asBefore);
    // A name the procedure declares is its own; one its code used before
    // the write as the module's is no worse for the new block.
    std::erase_if(asUsed, [&](const vb::String& sName) {
        return own.Declares(sName) ||
               (!ownBefore.Declares(sName) && codetext::FirstNameUsed(asBefore, {sName}));
    });
    // The first is enough to say why: a module block declares them all.
    return codetext::FirstNameUsed(asAfter, asUsed);
}

void CIDEHandler::ReportUndeclared(std::int32_t hProcedure, const vb::String& sProcName,
                                   const vb::String& sName, SectionPass& pass) {
    const std::int32_t hComponent = Proc(hProcedure).component;
    const ComponentEntry& c = Component(hComponent);
    // Declaring the name would not help where nothing may change.
    if (!pass.refusal) pass.refusal = ModuleRefusal(hComponent);
    if (*pass.refusal) return ReportFailure(c.name, sProcName, **pass.refusal);
    if (auto err = ProcedureRefusal(hProcedure)) return ReportFailure(c.name, sProcName, *err);

    const vb::String sSection = c.name + "." + codetext::kDeclarations;
    auto report = [&](const vb::String& sTodo) {
        Template().ReportError("    Code does not declare " + sName +
                               ", which the Template uses; procedure not changed: " + sTodo);
    };
    // The section's own line said why its block was not written.
    if (pass.bSectionFailed) return report(sSection + " must be given its block first");
    const CProcSettings& module = Proc(c.declarations).current;
    const bool bBlock = HoldsBlock(module);
    vb::String sTemplate = module.sTemplate();
    if (!bBlock) {
        const std::optional<CProcSettings> settings = ModuleBlockSettings(c.declarations);
        sTemplate = settings ? settings->sTemplate() : vb::String();
    }
    if (sTemplate.empty()) return report("pick a Template for " + sSection);
    const std::optional<vb::String> sCondition = Template().ModuleNameCondition(sTemplate, sName);
    if (!sCondition) return report("pick a Template for " + sSection + " that declares " + sName);
    if (sCondition->empty()) return report("declare " + sName + " in " + sSection);
    // A value the procedure leaves to its module, which the module's block
    // does not give.
    vb::String sValue = *sCondition;
    sValue[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sValue[0])));
    // The section's value goes into its block, the one it holds or the one
    // the pass tried.
    report("set the " + sValue + " of " + c.name + "." + sProcName +
           (bBlock || pass.asLeftByBlock ? " or of " + sSection : vb::String()));
}

std::vector<vb::String> CIDEHandler::ProceduresRedeclared(std::int32_t hComponent,
                                                          const vb::String& sBefore,
                                                          const vb::String& sAfter) {
    std::vector<vb::String> asLines;
    const std::vector<vb::String> asBlock = DeclaredOnlyBy(sAfter, sBefore);
    if (asBlock.empty()) return asLines;
    const ComponentEntry& c = Component(hComponent);
    std::vector<vb::String> asReported;
    for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
        const ProcedureEntry& p = Proc(h);
        vb::String sName;
        if (p.kind == pkDeclarations || Suppressed([&] { sName = p.member->Name(); })) continue;
        if (!codetext::HoldsName(asBlock, sName) || codetext::HoldsName(asReported, sName))
            continue;
        asReported.push_back(sName);
        asLines.push_back("    Code already declares " + sName +
                          ", which the Template declares; section not changed");
    }
    return asLines;
}

std::vector<vb::String> CIDEHandler::DeclarationsNotHeld(std::int32_t hComponent,
                                                         const vb::String& sBefore,
                                                         const vb::String& sAfter) {
    std::vector<vb::String> asLines;
    const ComponentEntry& c = Component(hComponent);
    const std::optional<ModuleKindEntry> kind = KindOfModule(c.component->Type(), c.bPublic);
    if (!kind) return asLines;
    // The first is enough to say why.
    if (auto sWhy = codetext::FirstNotHeld(kind->kind, codetext::SplitCode(sBefore),
                                           codetext::SplitCode(sAfter)))
        asLines.push_back("    Template's " + *sWhy + ", which " + kind->sName +
                          " cannot hold; section not changed");
    return asLines;
}

std::optional<vb::String> CIDEHandler::ModuleBlockUser(std::int32_t hComponent,
                                                       const vb::String& sBefore,
                                                       const vb::String& sAfter) {
    const std::vector<vb::String> asNames = DeclaredOnlyBy(sBefore, sAfter);
    if (asNames.empty()) return std::nullopt;

    std::vector<vb::String> asLower;
    for (const vb::String& sName : asNames)
        asLower.push_back(vb::LCase(sName));
    // Most procedures hold none of the names: they are not split into lines.
    auto mayUse = [&](const vb::String& sCode) {
        return std::any_of(asLower.begin(), asLower.end(),
                           [&](const vb::String& s) { return codetext::ContainsNoCase(sCode, s); });
    };

    const ComponentEntry& c = Component(hComponent);
    if (auto sName = codetext::FirstNameUsedBySection(codetext::SplitCode(sAfter), asNames))
        return c.name + "." + codetext::kDeclarations + " still uses " + *sName;
    for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
        const ProcedureEntry& p = Proc(h);
        if (p.kind == pkDeclarations) continue;
        vb::String sCode, sProcName;
        std::int32_t lBodyLine = 0;
        auto err = ReadProcCode(h, sCode, lBodyLine);
        if (!err) err = Suppressed([&] { sProcName = p.member->Name(); });
        if (err) return c.name + " cannot be read: Error " + std::to_string(err->Number);
        if (!mayUse(sCode)) continue;
        const MXString::TokenList asLines = codetext::SplitCode(sCode);
        if (!codetext::FirstNameUsed(asLines, asNames)) continue;
        // A name the procedure declares itself is its own wherever it uses it.
        const codetext::Declarations own = codetext::DeclarationsOf(asLines);
        std::vector<vb::String> asModules;
        std::copy_if(asNames.begin(), asNames.end(), std::back_inserter(asModules),
                     [&](const vb::String& sName) { return !own.Declares(sName); });
        if (auto sName = codetext::FirstNameUsed(asLines, asModules))
            return c.name + "." + sProcName + " still uses " + *sName;
    }
    return std::nullopt;
}
