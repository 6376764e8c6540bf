#include "templates/CodeText.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Statement.h"
#include "platform/vb/Strings.h"
#include "util/MXStringVB.h"
#include "util/VBLike.h"

#include <algorithm>
#include <array>
#include <span>

namespace codetext {

namespace {

// A character as the normal form holds it: lower case, and a blank (a tab
// too) as a space; or with its case kept.
constexpr char NormalChar(unsigned char u) {
    return vb::IsBlank(static_cast<char>(u)) ? ' ' : vb::detail::FoldCase(u);
}
constexpr char CasedChar(unsigned char u) {
    return vb::IsBlank(static_cast<char>(u)) ? ' ' : static_cast<char>(u);
}
constexpr std::array<char, 256> kNormalChars = vb::detail::ByteTable<char>(NormalChar);
constexpr std::array<char, 256> kCasedChars = vb::detail::ByteTable<char>(CasedChar);

// MXString::FullTrim of the line with each character mapped, tabs taken as
// blanks, made in one pass over the trimmed line: a blank is kept only
// where the one before is not.
vb::String Collapsed(const vb::String& sLine, const std::array<char, 256>& map) {
    const std::string_view trimmed = vb::TrimBlanks(sLine);
    const char* p = trimmed.data();
    const char* end = p + trimmed.size();
    vb::String sNormal(trimmed.size(), ' ');
    char* out = sNormal.data();
    // The first character is not a blank: a blank has one written before it.
    for (; p < end; ++p) {
        const char c = map[static_cast<unsigned char>(*p)];
        if (c == ' ' && out[-1] == ' ') continue;
        *out++ = c;
    }
    sNormal.resize(static_cast<std::size_t>(out - sNormal.data()));
    return sNormal;
}

} // namespace

vb::String NormalLine(const vb::String& sLine) {
    return Collapsed(sLine, kNormalChars);
}

vb::String NormalLineCased(const vb::String& sLine) {
    return Collapsed(sLine, kCasedChars);
}

bool NormalStartsWith(std::string_view sLine, std::string_view sStart) {
    // As NormalLine(sLine).starts_with(sStart), without making the line:
    // leading blanks stand for nothing, a run of blanks for one once
    // something follows it.
    const std::size_t n = sLine.size(), m = sStart.size();
    if (m == 0) return true;
    std::size_t i = 0, k = 0;
    // Most indentation is spaces, skipped here with one test each; a tab
    // among them ends this run and the loop below takes the rest.
    while (i < n && sLine[i] == ' ')
        ++i;
    // Each character taken as the normal form holds it: one look-up tells a
    // blank and gives the lower case.
    auto normal = [&](std::size_t at) {
        return kNormalChars[static_cast<unsigned char>(sLine[at])];
    };
    for (; i < n; ++i) {
        char c = normal(i);
        if (c == ' ') {
            while (++i < n && (c = normal(i)) == ' ') {
            }
            if (i == n) return false;
            if (k > 0) { // not the indentation: one blank of the start
                if (sStart[k] != ' ') return false;
                if (++k == m) return true;
            }
        }
        if (sStart[k] != c) return false;
        if (++k == m) return true;
    }
    return false;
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

bool ExitNamesType(std::string_view sRest, std::string_view sNext, std::string_view sLowerType) {
    auto names = [&](std::string_view s) {
        return vb::StartsWithNoCase(s, sLowerType) &&
               (s.size() == sLowerType.size() || !vb::IsNameChar(s[sLowerType.size()]));
    };
    return names(sRest) || (vb::TrimBlanksRight(sRest) == "_" && names(vb::TrimBlanksLeft(sNext)));
}

vb::String JoinedWithNext(std::string_view sLine, std::string_view sNext) {
    std::string_view sHead = vb::TrimBlanksRight(sLine);
    if (sHead.ends_with('_')) sHead = vb::TrimBlanksRight(sHead.substr(0, sHead.size() - 1));
    const std::string_view sTail = vb::TrimBlanksLeft(sNext);
    vb::String sJoined;
    sJoined.reserve(sHead.size() + 1 + sTail.size());
    sJoined.append(sHead).append(1, ' ').append(sTail);
    return sJoined;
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
    const std::vector<std::string_view> views = LineViews(sCode);
    return MXString::TokenList(views.begin(), views.end());
}

void SplitTemplateLines(const vb::String& sData, MXString::TokenList& asLines) {
    MXString::StringTokenize(MXString::StringReplace(sData, kCrLf, "\n"), asLines, "\n", false);
}

void AppendLines(vb::String& sText, const MXString::TokenList& asLines, std::int32_t lFirst,
                 std::int32_t lLast, bool bBreakAfterLast) {
    const std::int32_t lCount = LastLine(asLines);
    lFirst = std::max(lFirst, 1);
    lLast = std::min(lLast, lCount);
    // Grown once for the lines, as appending grows it: to twice at least.
    std::size_t size = sText.size();
    for (std::int32_t i = lFirst; i <= lLast; ++i)
        size += asLines[i].size() + kCrLf.size();
    if (size > sText.capacity()) sText.reserve(std::max(size, 2 * sText.capacity()));
    for (std::int32_t i = lFirst; i <= lLast; ++i) {
        sText += asLines[i];
        if (bBreakAfterLast || i < lCount) sText += kCrLf;
    }
}

vb::String FireExitKept(const vb::String& sLine) {
    return vb::TrimBlanks(sLine).empty() ? vb::String() : "'FireExit: " + sLine + kCrLf;
}

std::vector<std::string_view> LineViews(const MXString::TokenList& asLines) {
    return std::vector<std::string_view>(asLines.begin(), asLines.end());
}

std::vector<std::string_view> LineViews(std::string_view sCode) {
    std::vector<std::string_view> views(1);
    // Sized once; the breaks are counted with find (memchr), many times
    // quicker than a loop over the characters.
    std::size_t lBreaks = 0;
    for (std::size_t at = sCode.find('\n'); at != std::string_view::npos;
         at = sCode.find('\n', at + 1))
        ++lBreaks;
    views.reserve(lBreaks + 2);
    for (std::size_t from = 0; from < sCode.size();) {
        const std::size_t brk = std::min(sCode.find(kCrLf, from), sCode.size());
        views.push_back(sCode.substr(from, brk - from));
        from = brk + kCrLf.size();
    }
    return views;
}

namespace {

std::vector<StatementRange> StatementsOf(std::span<const std::string_view> views,
                                         std::int32_t lFirst, std::int32_t lLast) {
    std::vector<StatementRange> statements;
    lLast = std::min(lLast, static_cast<std::int32_t>(views.size()) - 1);
    for (std::int32_t i = std::max(lFirst, 1); i <= lLast;) {
        const std::int32_t lEnd = std::min(vb::StatementEnd(views, i), lLast);
        statements.push_back({i, lEnd});
        i = lEnd + 1;
    }
    return statements;
}

} // namespace

std::vector<StatementRange> Statements(const MXString::TokenList& asLines, std::int32_t lFirst,
                                       std::int32_t lLast) {
    return StatementsOf(LineViews(asLines), lFirst, lLast);
}

bool MayHoldLineNumbers(const MXString::TokenList& asLines, std::int32_t lFirst,
                        std::int32_t lLast) {
    lLast = std::min(lLast, LastLine(asLines));
    for (std::int32_t i = std::max(lFirst, 1); i <= lLast; ++i) {
        const std::string_view sCode = vb::TrimBlanksLeft(asLines[i]);
        if (!sCode.empty() && sCode.front() >= '0' && sCode.front() <= '9') return true;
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
    return LabelsOf(LineViews(asLines), lFirst, lLast);
}

std::vector<vb::String> LabelsOf(std::span<const std::string_view> lines, std::int32_t lFirst,
                                 std::int32_t lLast) {
    std::vector<vb::String> labels;
    for (const auto& st : StatementsOf(lines, lFirst, lLast)) {
        const vb::LineLabel label = vb::ReadLineLabel(lines[st.lFirst]);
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
    auto code = [&](std::int32_t i) { return NormalLine(MXStringVB::TrimVBComments(asLines[i])); };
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

std::int32_t DeclarationsBlockAfter(const MXString::TokenList& asLines, std::int32_t lBefore) {
    const std::int32_t lPreamble = DeclarationsPreamble(asLines);
    const std::int32_t lAfter = lBefore - 1;
    if (lAfter <= lPreamble || lAfter > LastLine(asLines) || Continued(asLines, lAfter))
        return lPreamble;
    return lAfter;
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
