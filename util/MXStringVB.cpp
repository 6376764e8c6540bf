/*
 * Cuts, masks and classifies single lines of source. LiteralEnd finds where a literal closes.
 * CommentStart, TrimVBLiterals and MaskVBLiterals walk from quote to quote using find.
 * SplitStatements builds on two of these: it drops the comment, masks literals so positions still
 * line up with the code, and cuts at ": ". The classification tests are plain string comparisons,
 * some padding the line with spaces so a keyword at either end still matches as a whole word.
 * Every public function runs its body through a Procedure named after this module and the
 * function, and returns a variable the body sets.
 */
#include "util/MXStringVB.h"

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"

#include <algorithm>
#include <string_view>

using corvane::Procedure;
using MXString::StringStarts;

namespace MXStringVB {

namespace {

// Module name given to every Procedure below, beside the function's own name.
const char msModule[] = "MXStringVB";

// Where the string literal whose opening quote stands at `open` ends: at
// its closing quote, or the line's end when it is not closed. A doubled
// quote inside a literal closes it and opens the next one at once.
std::size_t LiteralEnd(const vb::String& sLine, std::size_t open) {
    // min turns find's npos into the line's length, which is the value every caller tests against
    // before stepping one further.
    return std::min(sLine.find('"', open + 1), sLine.size());
}

// The line's stretches outside its literals lie between quotes, each found
// with find (memchr) rather than a test per character.
std::size_t CommentStart(const vb::String& sLine) {
    for (std::size_t i = 0; i < sLine.size();) {
        // An apostrophe found before the next quote lies outside any literal. In a = "it's" '
        // note, the first apostrophe (7) lies past the quote (4), so the scan jumps behind the
        // literal closing at 9 and then finds the comment at 11.
        const std::size_t quote = sLine.find('"', i), comment = sLine.find('\'', i);
        // With no apostrophe left there is no comment, whatever quotes still follow.
        if (comment == vb::String::npos) break;
        if (comment < quote) return comment;
        i = LiteralEnd(sLine, quote) + 1;
    }
    // Without a comment the whole line counts as code, so TrimVBComments returns it unchanged.
    return sLine.size();
}

bool Contains(const vb::String& sText, std::string_view sPart) {
    return sText.find(sPart) != vb::String::npos;
}

} // namespace

vb::String TrimVBComments(const vb::String& sLine) {
    vb::String result;
    Procedure proc(msModule, "TrimVBComments");
    proc.Run([&] { result = sLine.substr(0, CommentStart(sLine)); });
    return result;
}

vb::String TrimVBLiterals(const vb::String& sLine) {
    vb::String result;
    Procedure proc(msModule, "TrimVBLiterals");
    proc.Run([&] {
        result.reserve(sLine.size());
        // Copies each stretch before a quote, then jumps behind the literal, dropping it together
        // with both quotes: x = "ab" & y gives x =  & y. An unclosed literal drops the rest of the
        // line.
        for (std::size_t i = 0; i < sLine.size();) {
            const std::size_t quote = std::min(sLine.find('"', i), sLine.size());
            result.append(sLine, i, quote - i);
            i = quote == sLine.size() ? quote : LiteralEnd(sLine, quote) + 1;
        }
    });
    return result;
}

vb::String MaskVBLiterals(const vb::String& sLine, const vb::String& sMask) {
    vb::String result;
    Procedure proc(msModule, "MaskVBLiterals");
    proc.Run([&] {
        result.reserve(sLine.size());
        for (std::size_t i = 0; i < sLine.size();) {
            const std::size_t quote = std::min(sLine.find('"', i), sLine.size());
            result.append(sLine, i, quote - i);
            if (quote == sLine.size()) break;
            // The quotes stay; each character between them is masked.
            const std::size_t end = LiteralEnd(sLine, quote);
            result.push_back('"');
            // Appends one copy of sMask per masked character, so a one-character mask keeps the
            // line's length and every position in it.
            for (std::size_t k = quote + 1; k < end; ++k)
                result += sMask;
            // An unclosed literal gets no closing quote; i then lands past the end and stops the
            // loop.
            if (end < sLine.size()) result.push_back('"');
            i = end + 1;
        }
    });
    return result;
}

MXString::TokenList SplitStatements(const vb::String& sLine) {
    // Made with one element, so the pieces pushed below start at number 1.
    MXString::TokenList result(1);
    Procedure proc(msModule, "SplitStatements");
    proc.Run([&] {
        const vb::String sCode = TrimVBComments(sLine);
        // Masking with "x" hides a ": " inside a literal yet keeps every offset of sCode, so
        // positions found in sMasked cut sCode directly. The appended ": " closes the last
        // statement. Example: a = 1: b = ":" ' c gives a = 1, then b = ":"  with its trailing
        // space, then ' c.
        const vb::String sMasked = MaskVBLiterals(sCode, "x") + ": ";
        std::size_t start = 0;
        for (auto pos = sMasked.find(": "); pos != vb::String::npos;
             pos = sMasked.find(": ", start)) {
            // The last separator found is the appended one, at sCode's length, so the last piece
            // takes all the code left.
            result.push_back(sCode.substr(start, pos - start));
            start = pos + 2;
        }
        // What TrimVBComments cut off is the comment, apostrophe first.
        if (sLine.size() > sCode.size()) result.push_back(sLine.substr(sCode.size()));
    });
    return result;
}

bool HasVBContinuation(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "HasVBContinuation");
    proc.Run([&] { result = vb::ContinuesOnNextLine(sLine); });
    return result;
}

bool IsVBProcDataDeclaration(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "IsVBProcDataDeclaration");
    proc.Run([&] {
        result = StringStarts(sLine, "dim ") || StringStarts(sLine, "const ") ||
                 StringStarts(sLine, "static ");
    });
    return result;
}

bool IsVBLineLabel(const vb::String& sLine, bool& bLabelOnly) {
    bool result = false;
    Procedure proc(msModule, "IsVBLineLabel");
    proc.Run([&] {
        const vb::LineLabel label = vb::ReadLineLabel(sLine);
        // Without a label the result stays false and bLabelOnly keeps whatever the caller put in
        // it.
        if (label.label.empty()) return;
        result = true;
        bLabelOnly = vb::TrimBlanks(std::string_view(sLine).substr(label.code)).empty();
    });
    return result;
}

bool IsGoodVBLabel(const vb::String& sLabel) {
    bool result = false;
    Procedure proc(msModule, "IsGoodVBLabel");
    proc.Run([&] { result = vb::IsLabelName(sLabel); });
    return result;
}

void RemoveVBLineNumber(vb::String& sLine) {
    Procedure proc(msModule, "RemoveVBLineNumber");
    proc.Run([&] {
        const std::string_view number = vb::ReadLineLabel(sLine).number;
        if (number.empty()) return;
        // number views sLine's own buffer, so the pointer difference is its offset. The same count
        // of spaces replaces it, keeping the length: 10 x = 1 becomes    x = 1.
        sLine.replace(number.data() - sLine.data(), number.size(), number.size(), ' ');
    });
}

bool StartsVBSelectContext(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "StartsVBSelectContext");
    proc.Run([&] {
        static constexpr std::string_view kSelect = " select case ";
        // Padding lets a keyword at the line's start or end match with its spaces around it. A
        // later " case ", as in select case x: case 1, means the line does not start the context.
        const vb::String sPadded = " " + sLine + " ";
        const auto pos = sPadded.find(kSelect);
        result = pos != vb::String::npos &&
                 sPadded.find(" case ", pos + kSelect.size()) == vb::String::npos;
    });
    return result;
}

bool ClearsVBSelectContext(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "ClearsVBSelectContext");
    // The added space lets a line that is just case match "case ".
    proc.Run([&] { result = StringStarts(sLine + " ", "case "); });
    return result;
}

bool IsVBEndStatement(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "IsVBEndStatement");
    proc.Run([&] {
        static constexpr std::string_view kEnds[] = {"else",      "end if",     "end with", "next",
                                                     "exit for",  "loop",       "exit do",  "wend",
                                                     "case else", "end select", "return"};
        for (auto sEnd : kEnds)
            result = result || sLine == sEnd;
    });
    return result;
}

bool IsVBSimpleEnd(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "IsVBSimpleEnd");
    // Exact matches for two of IsVBEndStatement's entries.
    proc.Run([&] { result = sLine == "end with" || sLine == "return"; });
    return result;
}

bool IsVBLogicStatement(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "IsVBLogicStatement");
    proc.Run([&] {
        // The forms ending in ": " catch a keyword followed straight by a separator. In else: x =
        // 1 the padded line holds " else: " but not " else ".
        static constexpr std::string_view kKeywords[] = {
            " else ",       " else: ",       " end if ", " end if: ", " for ",         " exit for ",
            " next ",       " next: ",       " do ",     " do: ",     " exit do ",     " loop ",
            " loop: ",      " while ",       " wend ",   " wend: ",   " select case ", " case ",
            " end select ", " end select: ", " gosub ",  " return ",  " return: "};
        const vb::String sPadded = " " + sLine + " ";
        // " then " counts only with " if " or " elseif " also on the line, in any order.
        if (Contains(sPadded, " then ") &&
            (Contains(sPadded, " if ") || Contains(sPadded, " elseif "))) {
            result = true;
            return;
        }
        for (auto sKeyword : kKeywords) {
            if (Contains(sPadded, sKeyword)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

bool IsVBCompilerDirective(const vb::String& sLine) {
    bool result = false;
    Procedure proc(msModule, "IsVBCompilerDirective");
    proc.Run([&] {
        // These are prefix tests only, so a line starting #elseif also satisfies the #else test.
        result = StringStarts(sLine, "#const") || StringStarts(sLine, "#if") ||
                 StringStarts(sLine, "#elseif") || StringStarts(sLine, "#else") ||
                 StringStarts(sLine, "#end if");
    });
    return result;
}

} // namespace MXStringVB
