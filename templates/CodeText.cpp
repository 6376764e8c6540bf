#include "templates/CodeText.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"
#include "util/MXStringVB.h"
#include "util/VBLike.h"

#include <algorithm>
#include <span>

namespace codetext {

vb::String NormalLine(const vb::String& sLine) {
    // MXString::FullTrim of the lower-cased line, made in one pass.
    vb::String sNormal(sLine.size(), ' ');
    std::size_t n = 0;
    for (const char c : sLine) {
        if (c == ' ' && (n == 0 || sNormal[n - 1] == ' ')) continue;
        sNormal[n++] = vb::LCase(c);
    }
    if (n > 0 && sNormal[n - 1] == ' ') --n;
    sNormal.resize(n);
    return sNormal;
}

bool NormalStartsWith(std::string_view sLine, std::string_view sStart) {
    std::size_t k = 0;    // the characters of sStart met so far
    bool bBlanks = false; // blanks that stand for one, once something follows
    for (const char c : sLine) {
        if (k == sStart.size()) return true;
        if (c == ' ') {
            if (k > 0) bBlanks = true; // leading blanks stand for nothing
            continue;
        }
        if (bBlanks) {
            if (sStart[k++] != ' ') return false;
            bBlanks = false;
            if (k == sStart.size()) return true;
        }
        if (sStart[k++] != vb::LCase(c)) return false;
    }
    return k == sStart.size();
}

bool ContainsNoCase(std::string_view sLine, std::string_view sLower) {
    auto matchesAt = [&](std::size_t i) {
        return std::equal(sLower.begin(), sLower.end(), sLine.begin() + static_cast<long>(i),
                          [](char lower, char c) { return vb::LCase(c) == lower; });
    };
    if (sLower.empty()) return true;
    if (sLine.size() < sLower.size()) return false;
    const std::size_t last = sLine.size() - sLower.size();
    const char first = sLower.front();
    if (first < 'a' || first > 'z') {
        for (std::size_t i = 0; i <= last; ++i)
            if (matchesAt(i)) return true;
        return false;
    }
    // A letter of A-Z begins the text in one of two cases: each is looked
    // for with memchr, which is many times faster than a loop per
    // character, and the rest compared where one is found.
    const std::string_view head = sLine.substr(0, last + 1);
    std::size_t lower = head.find(first), upper = head.find(static_cast<char>(first - 32));
    while (lower != std::string_view::npos || upper != std::string_view::npos) {
        std::size_t& at = lower < upper ? lower : upper;
        if (matchesAt(at)) return true;
        at = head.find(head[at], at + 1);
    }
    return false;
}

const vb::String& NormalForms::operator[](std::int32_t i) const {
    if (!made_[i]) {
        forms_[i] = NormalLine(lines_[i]);
        made_[i] = true;
    }
    return forms_[i];
}

MXString::TokenList SplitCode(const vb::String& sCode) {
    // As MXString::StringTokenize splits at CR LF, each line made in place.
    MXString::TokenList asLines(1);
    for (std::size_t from = 0; from < sCode.size();) {
        const std::size_t brk = std::min(sCode.find(kCrLf, from), sCode.size());
        asLines.emplace_back(sCode, from, brk - from);
        from = brk + kCrLf.size();
    }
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

vb::String FireExitKept(const vb::String& sLine) {
    return vb::Trim(sLine).empty() ? vb::String() : "'FireExit: " + sLine + kCrLf;
}

std::vector<std::string_view> LineViews(const MXString::TokenList& asLines) {
    return std::vector<std::string_view>(asLines.begin(), asLines.end());
}

std::vector<StatementRange> Statements(const MXString::TokenList& asLines, std::int32_t lFirst,
                                       std::int32_t lLast) {
    std::vector<StatementRange> statements;
    lLast = std::min(lLast, LastLine(asLines));
    const std::vector<std::string_view> views = LineViews(asLines);
    for (std::int32_t i = std::max(lFirst, 1); i <= lLast;) {
        const std::int32_t lEnd = std::min(vb::StatementEnd(views, i), lLast);
        statements.push_back({i, lEnd});
        i = lEnd + 1;
    }
    return statements;
}

bool MayHoldLineNumbers(const MXString::TokenList& asLines, std::int32_t lFirst,
                        std::int32_t lLast) {
    lLast = std::min(lLast, LastLine(asLines));
    for (std::int32_t i = std::max(lFirst, 1); i <= lLast; ++i) {
        const std::size_t at = asLines[i].find_first_not_of(' ');
        if (at != vb::String::npos && asLines[i][at] >= '0' && asLines[i][at] <= '9') return true;
    }
    return false;
}

bool RemoveLineNumbers(MXString::TokenList& asLines, std::int32_t lFirst, std::int32_t lLast) {
    bool bChanged = false;
    for (const auto& st : Statements(asLines, lFirst, lLast)) {
        vb::String& sLine = asLines[st.lFirst];
        const vb::String sBefore = sLine;
        MXStringVB::RemoveVBLineNumber(sLine);
        bChanged = bChanged || sLine != sBefore;
    }
    return bChanged;
}

std::vector<vb::String> LabelsOf(const MXString::TokenList& asLines, std::int32_t lFirst,
                                 std::int32_t lLast) {
    std::vector<vb::String> labels;
    for (const auto& st : Statements(asLines, lFirst, lLast)) {
        const vb::LineLabel label = vb::ReadLineLabel(asLines[st.lFirst]);
        if (!label.number.empty()) labels.emplace_back(label.number);
        if (!label.label.empty()) labels.emplace_back(label.label);
    }
    return labels;
}

bool Continued(const MXString::TokenList& asLines, std::int32_t i) {
    // Counted as continued even where the line may be code that leaves a
    // literal open: a line is never put after a line that might go on.
    return i >= 1 && i <= LastLine(asLines) && vb::ContinuesOnNextLine(asLines[i], true);
}

std::vector<std::int32_t> PreambleEnds(const MXString::TokenList& asLines) {
    static const text::LikePattern kOption("option *");
    static const text::LikePattern kDef("def*");
    const std::int32_t lCount = LastLine(asLines);
    const std::vector<std::string_view> views = LineViews(asLines);
    auto code = [&](std::int32_t i) {
        return vb::LCase(vb::Trim(MXStringVB::TrimVBComments(asLines[i])));
    };
    std::vector<std::int32_t> ends{0};
    std::int32_t i = 1;
    // Blank and comment lines first, then Option and Def statements.
    for (const bool bComments : {true, false}) {
        while (i <= lCount) {
            const vb::String sCode = code(i);
            const bool bTaken =
                bComments ? sCode.empty() : kOption.Matches(sCode) || kDef.Matches(sCode);
            if (!bTaken) break;
            i = vb::StatementEnd(views, i) + 1;
            ends.push_back(i - 1);
        }
    }
    return ends;
}

std::int32_t DeclarationsKept(const MXString::TokenList& asLines) {
    const std::vector<std::string_view> views = LineViews(asLines);
    return vb::DeclarationLineCount(std::span(views).subspan(1));
}

ProcShape ShapeOf(const MXString::TokenList& asLines, const NormalForms& asNormal,
                  const vb::String& isProcType, std::int32_t lBodyLine) {
    ProcShape shape;
    if (MXString::StringStarts(isProcType, "Property")) {
        shape.sProcType = "Property";
        const vb::String sKind = MXString::StringAfter(isProcType, "Property ");
        if (!sKind.empty()) shape.sKind = " [" + sKind + "]";
    } else {
        shape.sProcType = isProcType;
    }

    const std::int32_t lCount = LastLine(asLines);
    const std::int32_t lDeclaration = std::max(lBodyLine, 1);
    shape.lFirstBody = lDeclaration > lCount
                           ? lDeclaration + 1
                           : vb::DeclarationEnd(LineViews(asLines), lDeclaration) + 1;

    const vb::String sEnd = "end " + vb::LCase(shape.sProcType);
    for (std::int32_t i = shape.lFirstBody; i <= lCount; ++i) {
        if (NormalStartsWith(asLines[i], sEnd) && asNormal[i] == sEnd) {
            shape.lEndLine = i;
            break;
        }
    }
    return shape;
}

} // namespace codetext
