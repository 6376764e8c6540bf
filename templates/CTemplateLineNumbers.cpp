// Numbering, refreshing and removing the line numbers of a procedure body
// by the line-numbering rules.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "templates/MRules.h"
#include "util/MXStringVB.h"

#include <algorithm>
#include <string>

using codetext::kCrLf;
using corvane::Procedure;
using namespace MXStringVB;

namespace {

const char msModule[] = "CTemplate";
const vb::String kFourBlanks = "    ";
constexpr std::int32_t kMaxLineNumber = 9999; // the number field has four columns

// A statement's text as the classification tests take it: its lines
// joined as the language reads them, without comment and literals, in
// normal form (tabs are blanks too).
vb::String StatementText(const MXString::TokenList& asLine, std::int32_t lFirst,
                         std::int32_t lLast) {
    vb::String sJoined(vb::TrimBlanks(asLine[lFirst]));
    for (std::int32_t i = lFirst + 1; i <= lLast; ++i)
        sJoined = codetext::JoinedWithNext(sJoined, asLine[i]);
    return codetext::NormalLine(TrimVBLiterals(TrimVBComments(sJoined)));
}

// True when the statement text begins with a label: a name and its colon,
// not a statement word that stands alone before the next statement ("do:
// loop", "else: x = 1").
bool HoldsLabel(const vb::String& sText) {
    static constexpr std::string_view kStatementWords[] = {"close",  "do",     "else",      "end",
                                                           "loop",   "next",   "randomize", "reset",
                                                           "resume", "return", "stop",      "wend"};
    const std::string_view sLabel = vb::ReadLineLabel(sText).label;
    return !sLabel.empty() && std::find(std::begin(kStatementWords), std::end(kStatementWords),
                                        sLabel) == std::end(kStatementWords);
}

// True when the statement text jumps to a line number: GoTo, GoSub, Resume
// or On ... GoTo/GoSub with a number (0 is no line), or a number standing
// alone after Then or Else.
bool JumpsToLineNumber(const vb::String& sText) {
    // Words and commas; everything else separates words.
    std::vector<vb::String> asWords;
    vb::String sWord;
    auto flush = [&] {
        if (!sWord.empty()) asWords.push_back(sWord);
        sWord.clear();
    };
    for (char c : sText) {
        if (c == ',') {
            flush();
            asWords.emplace_back(",");
        } else if (c == ' ' || c == ':' || c == '(' || c == ')') {
            flush();
        } else {
            sWord.push_back(c);
        }
    }
    flush();

    auto isLineNumber = [](const vb::String& s) {
        return !s.empty() && MXString::IsDigits(s, "") && s.find_first_not_of('0') != s.npos;
    };
    for (std::size_t i = 0; i + 1 < asWords.size(); ++i) {
        const vb::String& w = asWords[i];
        if (w == "then" || w == "else" || w == "resume") {
            if (isLineNumber(asWords[i + 1])) return true;
        } else if (w == "goto" || w == "gosub") {
            // A single target, or the list of On ... GoTo.
            for (std::size_t j = i + 1; j < asWords.size(); j += 2) {
                if (isLineNumber(asWords[j])) return true;
                if (j + 1 >= asWords.size() || asWords[j + 1] != ",") break;
            }
        }
    }
    return false;
}

vb::String NumberField(std::int32_t lNumber) {
    vb::String sField = std::to_string(lNumber);
    if (sField.size() < 4) sField.resize(4, ' ');
    return sField;
}

} // namespace

bool CTemplate::CheckLineNumberReferences(const MXString::TokenList& asLine,
                                          std::int32_t lStartLine, std::int32_t lEndLine) {
    bool result = true;
    Procedure proc(msModule, "CheckLineNumberReferences");
    proc.Run([&] {
        for (const auto& st : codetext::Statements(asLine, lStartLine, lEndLine)) {
            if (JumpsToLineNumber(StatementText(asLine, st.lFirst, st.lLast))) {
                ReportError("    Code refers to Line Numbers, which are left unchanged; Line=" +
                            std::to_string(st.lFirst) + " [" + asLine[st.lFirst] + "]");
                result = false;
                return;
            }
        }
    });
    return result;
}

vb::String CTemplate::DoLineNumbers(MXString::TokenList& asLine, std::int32_t lStartLine,
                                    std::int32_t lEndLine, std::int32_t eAction, bool& bErrors) {
    vb::String result;
    Procedure proc(msModule, "DoLineNumbers");
    proc.Run([&] {
        const std::int32_t lFirst = std::max(lStartLine, 1);
        const std::int32_t lLast = std::min(lEndLine, codetext::LastLine(asLine));
        if (lLast < lFirst) return;
        if (eAction == lnaLeave) {
            codetext::AppendLines(result, asLine, lFirst, lLast);
            return;
        }

        // Old numbers are blanked out at the start of each statement only.
        MXString::TokenList asNew(asLine);
        const auto statements = codetext::Statements(asLine, lFirst, lLast);
        for (const auto& st : statements)
            RemoveVBLineNumber(asNew[st.lFirst]);

        if (eAction != lnaRemove) {
            // Room for a number field in front of every line?
            bool bNoRoom = false;
            std::int32_t lStatements = 0;
            for (std::int32_t i = lFirst; i <= lLast; ++i) {
                const vb::String sCode = vb::RTrim(TrimVBComments(asNew[i]));
                bool bLabelOnly = false;
                if (!sCode.empty() && !IsVBLineLabel(sCode, bLabelOnly) &&
                    !MXString::StringStarts(sCode, kFourBlanks)) {
                    bNoRoom = true;
                }
            }
            for (const auto& st : statements) {
                const vb::String sText = StatementText(asNew, st.lFirst, st.lLast);
                if (!sText.empty() && !IsVBProcDataDeclaration(sText)) ++lStatements;
            }

            const bool bShort =
                MRules::gbLineNumberSkipShort && lStatements < MRules::glLineNumberSkipShortSize;
            const bool bSkipEnd = MRules::gbLineNumberSkipEnd;
            const std::int32_t lInterval = std::max<std::int32_t>(MRules::glLineNumberInterval, 1);
            std::int32_t lNumber = 0, lCounter = 0;
            bool bSelect = false;

            for (std::size_t k = 0; !bShort && k < statements.size(); ++k) {
                const std::int32_t i = statements[k].lFirst, lEnd = statements[k].lLast;
                const vb::String sText = StatementText(asNew, i, lEnd);
                // A line holds one label, a name or a number, at its start: a
                // number put in front of a name would make the name a call.
                const bool bLabel = HoldsLabel(sText);

                bool bDecide = false;
                if (sText.empty() || IsVBCompilerDirective(sText) || bLabel) {
                } else if (IsVBProcDataDeclaration(sText)) {
                    bDecide = !MRules::gbLineNumberSkipData;
                } else if (IsVBSimpleEnd(sText)) {
                    bDecide = !bSkipEnd;
                } else if (bSelect && ClearsVBSelectContext(sText)) {
                    bSelect = false;
                } else {
                    bSelect = StartsVBSelectContext(sText);
                    bDecide = true;
                }

                bool bNumber = false;
                if (bDecide) {
                    switch (MRules::glLineNumberWhat) {
                    case 2:
                        bNumber = IsVBLogicStatement(sText);
                        break;
                    case 1:
                        if (bSkipEnd && IsVBEndStatement(sText)) break;
                        bNumber = ++lCounter == 1;
                        if (lCounter >= lInterval) lCounter = 0;
                        break;
                    default:
                        bNumber = !(bSkipEnd && IsVBEndStatement(sText));
                        break;
                    }
                }

                if (bNumber && ++lNumber > kMaxLineNumber) {
                    ReportError("    More than " + std::to_string(kMaxLineNumber) +
                                " Line Numbers needed; Lines not numbered");
                    bErrors = true;
                    result.clear();
                    return;
                }
                for (std::int32_t j = i; j <= lEnd; ++j) {
                    vb::String& sLine = asNew[j];
                    if (j == i && bNumber) {
                        if (bNoRoom || sLine.size() < 4) {
                            sLine = NumberField(lNumber) + sLine;
                        } else {
                            sLine.replace(0, 4, NumberField(lNumber));
                        }
                    } else if (bNoRoom) {
                        sLine = kFourBlanks + sLine;
                    }
                }
            }
        }

        bool bChanged = false;
        for (std::int32_t i = lFirst; i <= lLast; ++i)
            bChanged = bChanged || asNew[i] != asLine[i];
        if (bChanged && !CheckLineNumberReferences(asLine, lFirst, lLast)) {
            bErrors = true;
            return;
        }
        for (std::int32_t i = lFirst; i <= lLast; ++i)
            asLine[i] = asNew[i];
        codetext::AppendLines(result, asLine, lFirst, lLast);
    });
    return result;
}
