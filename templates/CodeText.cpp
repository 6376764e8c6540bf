#include "templates/CodeText.h"

#include "util/VBText.h"

#include <algorithm>

namespace codetext {

vb::String NormalLine(const vb::String& sLine) {
    return MXString::FullTrim(text::LCase(sLine));
}

MXString::TokenList SplitCode(const vb::String& sCode) {
    MXString::TokenList asLines;
    MXString::StringTokenize(sCode, asLines, kCrLf, false);
    return asLines;
}

void SplitTemplateLines(const vb::String& sData, MXString::TokenList& asLines) {
    MXString::StringTokenize(MXString::StringReplace(sData, kCrLf, "\n"), asLines, "\n", false);
}

void AppendLines(vb::String& sText, const MXString::TokenList& asLines, std::int32_t lFirst,
                 std::int32_t lLast, bool bBreakAfterLast) {
    const std::int32_t lCount = LastLine(asLines);
    lFirst = std::max(lFirst, 1);
    lLast = std::min(lLast, lCount);
    for (std::int32_t i = lFirst; i <= lLast; ++i) {
        sText += asLines[i];
        if (bBreakAfterLast || i < lCount) sText += kCrLf;
    }
}

bool ContinuesOnNextLine(const vb::String& sLine) {
    return MXString::StringEnds(text::RTrim(sLine), " _");
}

ProcShape ShapeOf(const MXString::TokenList& asLines, const vb::String& isProcType,
                  std::int32_t lBodyLine) {
    ProcShape shape;
    if (MXString::StringStarts(isProcType, "Property")) {
        shape.sProcType = "Property";
        const vb::String sKind = MXString::StringAfter(isProcType, "Property ");
        if (!sKind.empty()) shape.sKind = " [" + sKind + "]";
    } else {
        shape.sProcType = isProcType;
    }

    const std::int32_t lCount = LastLine(asLines);
    std::int32_t line = std::max(lBodyLine, 1);
    while (line <= lCount && ContinuesOnNextLine(asLines[line]))
        ++line;
    shape.lFirstBody = line + 1;

    const vb::String sEnd = "end " + text::LCase(shape.sProcType);
    for (std::int32_t i = shape.lFirstBody; i <= lCount; ++i) {
        if (NormalLine(asLines[i]) == sEnd) {
            shape.lEndLine = i;
            break;
        }
    }
    return shape;
}

} // namespace codetext
