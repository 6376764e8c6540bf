// The names the file's module templates may declare: a procedure's block
// that uses one leans on its module's block to declare it.

#include "templates/CTemplate.h"
#include "templates/Placeholders.h"
#include "util/MXString.h"

#include <algorithm>

namespace {

// Stands for a placeholder while the lines are read: a name a placeholder
// is part of ("ms<%ModuleName>") is known only once it is written.
constexpr char kFilled[] = "zqplaceholderqz"; // lower case, as ContainsNoCase takes it

// The line with each placeholder standing for a name's part.
vb::String Unfilled(vb::String sLine) {
    for (const std::string_view sPlaceholder :
         {placeholder::kSignature, placeholder::kModuleName, placeholder::kProcName,
          placeholder::kProcType, placeholder::kBoundary, placeholder::kSeverity,
          placeholder::kRetry})
        if (sLine.find(sPlaceholder) != vb::String::npos)
            sLine = MXString::StringReplace(sLine, vb::String(sPlaceholder), kFilled);
    return sLine;
}

} // namespace

MXString::TokenList CTemplate::UnfilledLines(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    MXString::TokenList asLines(1);
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        if (matLine[r].eType == ltScript) asLines.push_back(Unfilled(matLine[r].sLine));
    }
    return asLines;
}

bool CTemplate::UsesAnyName(const vb::String& sTemplate,
                            const std::vector<vb::String>& asNames) const {
    const std::int32_t lTemplate = LookupTemplate(sTemplate);
    return lTemplate != 0 && codetext::FirstNameUsed(UnfilledLines(lTemplate), asNames);
}

std::optional<vb::String> CTemplate::ModuleNameCondition(const vb::String& sTemplate,
                                                         const vb::String& sName) const {
    const std::int32_t lTemplate = LookupTemplate(sTemplate);
    if (lTemplate == 0 || matTemplate[lTemplate].eType != ttModule) return std::nullopt;
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        if (l.eType == ltScript &&
            codetext::DeclarationsOf({vb::String(), Unfilled(l.sLine)}).Declares(sName))
            return l.sIfCondition;
    }
    // Declared over several lines (an Enum's member): as its block stands.
    if (codetext::DeclarationsOf(UnfilledLines(lTemplate)).Declares(sName)) return vb::String();
    return std::nullopt;
}

const std::vector<vb::String>& CTemplate::ModuleTemplateNames() const {
    if (masModuleNames) return *masModuleNames;
    std::vector<vb::String> asNames;
    for (std::int32_t l = 1; l <= mlTemplates; ++l) {
        const tTemplate& t = matTemplate[l];
        if (t.eType != ttModule) continue;
        // Every line, whatever its condition: each may be written.
        for (vb::String& sName : codetext::DeclarationsOf(UnfilledLines(l)).asNames) {
            if (!codetext::HoldsName(asNames, sName) && !codetext::ContainsNoCase(sName, kFilled))
                asNames.push_back(std::move(sName));
        }
    }
    masModuleNames = std::move(asNames);
    return *masModuleNames;
}
