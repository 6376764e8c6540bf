// Moving code and settings between a procedure record and its callers:
// reading a procedure's lines, replacing them with new ones (keeping the
// attributes the environment stores with them), and copies of its settings.

#include "engine/CIDEHandler.h"
#include "engine/EnvironmentCalls.h"
#include "engine/MemberAttributeSet.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBProject.h"
#include "runtime/client/ErrorBlock.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

// The members whose declarations lie in the module's declarations section.
std::vector<vbide::Member*> SectionMembers(vbide::CodeModule& oModule) {
    std::vector<vbide::Member*> section;
    const std::int32_t lCount = oModule.CountOfDeclarationLines();
    vbide::Members& members = oModule.Members();
    for (std::int32_t i = 1, n = members.Count(); i <= n; ++i) {
        vbide::Member& member = members.Item(i);
        const std::int32_t lLine = member.CodeLocation();
        if (lLine >= 1 && lLine <= lCount) section.push_back(&member);
    }
    return section;
}

} // namespace

vb::String CIDEHandler::GetProcCode(std::int32_t hProcedure, std::int32_t& lBodyStart) {
    vb::String result;
    Procedure proc(msModule, "GetProcCode");
    proc.Run([&] {
        if (auto err = ReadProcCode(hProcedure, result, lBodyStart)) throw vb::Error(*err);
    });
    return result;
}

std::optional<vb::ErrObject> CIDEHandler::ReadProcCode(std::int32_t hProcedure, vb::String& sCode,
                                                       std::int32_t& lBodyStart) {
    std::optional<vb::ErrObject> failure;
    Procedure proc(msModule, "ReadProcCode");
    proc.Run([&] {
        const ProcedureEntry& p = Proc(hProcedure);
        vbide::VBComponent& component = *Component(p.component).component;
        failure = Suppressed([&] {
            vbide::CodeModule& oModule = component.CodeModule();
            if (p.kind == pkDeclarations) {
                lBodyStart = 1;
                const std::int32_t lCount = oModule.CountOfDeclarationLines();
                sCode = lCount > 0 ? oModule.Lines(1, lCount) : vb::String();
                return;
            }
            const vb::String sName = p.member->Name();
            const auto kind = static_cast<vbide::vbext_ProcKind>(p.kind);
            const std::int32_t lStart = oModule.ProcStartLine(sName, kind);
            lBodyStart = oModule.ProcBodyLine(sName, kind) - lStart + 1;
            sCode = oModule.Lines(lStart, oModule.ProcCountLines(sName, kind));
        });
    });
    return failure;
}

void CIDEHandler::GetProcDetails(std::int32_t hProcedure, vb::String& sModuleName,
                                 vb::String& sProcName, vb::String& sProcType) {
    Procedure proc(msModule, "GetProcDetails");
    proc.Run([&] {
        const ProcedureEntry& p = Proc(hProcedure);
        if (!p.member) vb::Raise(91); // the declarations record has no member
        sModuleName = p.member->Parent().Parent().Parent().Name();
        sProcName = p.member->Name();
        sProcType = p.procType;
    });
}

void CIDEHandler::GetPendingSettings(std::int32_t hProcedure, CProcSettings& oProcSettings) {
    Procedure proc(msModule, "GetPendingSettings");
    proc.Run([&] { oProcSettings.CopyFrom(Proc(hProcedure).pending); });
}

void CIDEHandler::GetCurrentSettings(std::int32_t hProcedure, CProcSettings& oProcSettings) {
    Procedure proc(msModule, "GetCurrentSettings");
    proc.Run([&] { oProcSettings.CopyFrom(Proc(hProcedure).current); });
}

void CIDEHandler::GetSuggestSettings(std::int32_t hProcedure, CProcSettings& oProcSettings) {
    Procedure proc(msModule, "GetSuggestSettings");
    proc.Run([&] { oProcSettings.CopyFrom(Proc(hProcedure).suggested); });
}

// Puts the new text in place of the procedure's lines (or of the
// declarations section). When the environment refuses the edit, nothing
// has changed and its error comes back; when it refuses the new lines
// after the old ones went, the old ones are put back first, so no
// procedure is ever lost.
std::optional<vb::ErrObject> CIDEHandler::ReplaceProcedure(std::int32_t hProcedure,
                                                           const vb::String& sNewCode) {
    std::optional<vb::ErrObject> failure;
    Procedure proc(msModule, "ReplaceProcedure");
    proc.Run([&] {
        const ProcedureEntry& p = Proc(hProcedure);
        vbide::VBComponent& component = *Component(p.component).component;
        vbide::CodeModule& oModule = component.CodeModule();
        const bool bStandardModule = component.Type() == vbide::vbext_ct_StdModule;

        std::int32_t lStart = 1;
        std::int32_t lCount = 0;
        // The attributes of every member whose declaration is replaced.
        std::vector<std::pair<vbide::Member*, MemberAttributeSet>> saved;
        if (p.kind == pkDeclarations) {
            lCount = oModule.CountOfDeclarationLines();
            for (vbide::Member* member : SectionMembers(oModule)) {
                MemberAttributeSet attributes = MemberAttributeSet::Read(*member, bStandardModule);
                if (!attributes.Empty()) saved.emplace_back(member, std::move(attributes));
            }
        } else {
            const vb::String sName = p.member->Name();
            const auto kind = static_cast<vbide::vbext_ProcKind>(p.kind);
            lStart = oModule.ProcStartLine(sName, kind);
            lCount = oModule.ProcCountLines(sName, kind);
            saved.emplace_back(p.member, MemberAttributeSet::Read(*p.member, bStandardModule));
        }

        const vb::String sOldCode = lCount > 0 ? oModule.Lines(lStart, lCount) : vb::String();
        failure = Suppressed([&] {
            if (lCount > 0) oModule.DeleteLines(lStart, lCount);
        });
        if (failure) return;
        failure = Suppressed([&] {
            if (!sNewCode.empty()) oModule.InsertLines(lStart, sNewCode);
        });
        if (failure) {
            if (!sOldCode.empty()) oModule.InsertLines(lStart, sOldCode);
            return;
        }
        // A member whose lines the new section no longer holds (a module
        // block's variable as the block is taken out) is gone: it keeps
        // nothing to write back.
        if (p.kind == pkDeclarations && !saved.empty()) {
            std::vector<vbide::Member*> kept = SectionMembers(oModule);
            std::sort(kept.begin(), kept.end(), std::less<>());
            std::erase_if(saved, [&](const auto& entry) {
                return !std::binary_search(kept.begin(), kept.end(), entry.first, std::less<>());
            });
        }
        for (const auto& [member, attributes] : saved)
            attributes.WriteBack(*member);
    });
    return failure;
}

// An insert of nothing changes nothing, and is refused as every edit of a
// module the environment may not change is.
std::optional<vb::ErrObject> CIDEHandler::ModuleRefusal(std::int32_t hComponent) {
    std::optional<vb::ErrObject> failure;
    Procedure proc(msModule, "ModuleRefusal");
    proc.Run([&] {
        vbide::VBComponent& component = *Component(hComponent).component;
        failure = Suppressed([&] { component.CodeModule().InsertLines(1, vb::String()); });
    });
    return failure;
}

std::optional<vb::ErrObject> CIDEHandler::ProcedureRefusal(std::int32_t hProcedure) {
    std::optional<vb::ErrObject> failure;
    Procedure proc(msModule, "ProcedureRefusal");
    proc.Run([&] {
        const ProcedureEntry& p = Proc(hProcedure);
        vbide::VBComponent& component = *Component(p.component).component;
        // Nothing inserted after its first line changes nothing, and is
        // refused as every edit of the procedure is.
        failure = Suppressed([&] {
            vbide::CodeModule& oModule = component.CodeModule();
            const auto kind = static_cast<vbide::vbext_ProcKind>(p.kind);
            oModule.InsertLines(oModule.ProcStartLine(p.member->Name(), kind) + 1, vb::String());
        });
    });
    return failure;
}
