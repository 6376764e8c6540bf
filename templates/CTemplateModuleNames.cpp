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

} // namespace

const std::vector<vb::String>& CTemplate::ModuleTemplateNames() const {
    if (masModuleNames) return *masModuleNames;
    std::vector<vb::String> asNames;
    for (std::int32_t l = 1; l <= mlTemplates; ++l) {
        const tTemplate& t = matTemplate[l];
        if (t.eType != ttModule) continue;
        // Every line, whatever its condition: each may be written.
        MXString::TokenList asLines(1);
        for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
            if (matLine[r].eType != ltScript) continue;
            vb::String sLine = matLine[r].sLine;
            for (const std::string_view sPlaceholder :
                 {placeholder::kSignature, placeholder::kModuleName, placeholder::kProcName,
                  placeholder::kProcType, placeholder::kBoundary, placeholder::kSeverity,
                  placeholder::kRetry})
                if (sLine.find(sPlaceholder) != vb::String::npos)
                    sLine = MXString::StringReplace(sLine, vb::String(sPlaceholder), kFilled);
            asLines.push_back(std::move(sLine));
        }
        for (vb::String& sName : codetext::DeclarationsOf(asLines).asNames) {
            if (!codetext::HoldsName(asNames, sName) && !codetext::ContainsNoCase(sName, kFilled))
                asNames.push_back(std::move(sName));
        }
    }
    masModuleNames = std::move(asNames);
    return *masModuleNames;
}
