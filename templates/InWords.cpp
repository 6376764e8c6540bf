#include "templates/InWords.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "templates/CodeText.h"

#include <algorithm>
#include <string>

namespace inwords {

vb::String Listed(const std::vector<vb::String>& asItems, const char* sLast) {
    vb::String s;
    for (std::size_t i = 0; i < asItems.size(); ++i) {
        if (i > 0) s += i + 1 == asItems.size() ? sLast : ", ";
        s += asItems[i];
    }
    return s;
}

vb::String Lines(const std::vector<vb::String>& asLines) {
    auto empty = [](const vb::String& s) { return vb::TrimBlanks(s).empty(); };
    const std::size_t n = asLines.size();
    if (std::all_of(asLines.begin(), asLines.end(), empty))
        return n == 1 ? "an empty line" : std::to_string(n) + " empty lines";
    auto words = [&](const vb::String& s) { return empty(s) ? "an empty line" : "[" + s + "]"; };
    if (n > 3) return words(asLines[0]) + " and " + std::to_string(n - 1) + " more lines";
    std::vector<vb::String> asWords;
    for (const vb::String& s : asLines)
        asWords.push_back(words(s));
    return Listed(asWords);
}

LinesThatDiffer Differing(const vb::String& sBefore, const vb::String& sAfter) {
    const MXString::TokenList asBefore = codetext::SplitCode(sBefore);
    const MXString::TokenList asAfter = codetext::SplitCode(sAfter);
    std::size_t lHead = 1, lTailBefore = asBefore.size(), lTailAfter = asAfter.size();
    while (lHead < lTailBefore && lHead < lTailAfter && asBefore[lHead] == asAfter[lHead])
        ++lHead;
    while (lTailBefore > lHead && lTailAfter > lHead &&
           asBefore[lTailBefore - 1] == asAfter[lTailAfter - 1]) {
        --lTailBefore;
        --lTailAfter;
    }
    return {std::vector<vb::String>(asBefore.begin() + lHead, asBefore.begin() + lTailBefore),
            std::vector<vb::String>(asAfter.begin() + lHead, asAfter.begin() + lTailAfter)};
}

vb::String Difference(const vb::String& sBefore, const vb::String& sAfter) {
    const auto [asLost, asLeft] = Differing(sBefore, sAfter);
    if (asLost.empty() && asLeft.empty()) return "changes its line breaks";
    if (asLost.empty()) return "leaves " + Lines(asLeft) + " behind";
    if (asLeft.empty()) return "loses " + Lines(asLost);
    if (asLost.size() == 1 && asLeft.size() == 1)
        return "changes " + Lines(asLost) + " to " + Lines(asLeft);
    return "loses " + Lines(asLost) + " and leaves " + Lines(asLeft) + " behind";
}

vb::String WithoutLineNumber(const vb::String& sReport) {
    const std::size_t from = sReport.find_first_not_of(' ');
    const vb::String sText = from == vb::String::npos ? vb::String() : sReport.substr(from);
    const std::size_t at = sText.find("; Line=");
    if (at == vb::String::npos) return sText;
    const std::size_t open = sText.find(" [", at);
    return sText.substr(0, at) + (open == vb::String::npos ? "" : sText.substr(open));
}

} // namespace inwords
