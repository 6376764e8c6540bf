// Loading and validating a template file, looking templates up, and
// dumping the loaded model.

#include "platform/vb/SourceLine.h"
#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CTag.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "util/MXFile.h"

#include <algorithm>
#include <string>

using corvane::Procedure;
using MXString::StringStarts;

namespace {

const char msModule[] = "CTemplate";

// Whether a slot's pattern, when no like gives it, is taken from the lines
// before its directive (a start) rather than after it (an end).
bool PatternFromBefore(CTemplate::Slot slot) {
    return slot == CTemplate::BodyStart || slot == CTemplate::FireStart;
}

// Each slot's directive as messages name it.
const char* const kDirectiveNames[] = {"#Template",      "#Start",       "#BodyStart", "#BodyEnd",
                                       "#FireExitStart", "#FireExitEnd", "#End"};

// Directive numbers as the loader counts them; slot = number - 1.
enum Directive : std::int32_t {
    dirNone = 0,
    dirTemplate = 1,
    dirStart,
    dirBodyStart,
    dirBodyEnd,
    dirFireStart,
    dirFireEnd,
    dirEnd,
};

// A template line's pattern: the normalised line with every "<%...>"
// placeholder turned into "*" and every other pattern character standing
// for itself. A placeholder written empty leaves its blanks to collapse
// with their neighbours (or to be trimmed at either end of the line), so
// the star takes in one blank beside it: the blank before it, else the one
// after it.
vb::String LinePattern(const vb::String& sNormal) {
    vb::String sPattern;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = sNormal.find("<%", from);
        const std::size_t close =
            open == vb::String::npos ? vb::String::npos : sNormal.find('>', open + 2);
        if (close == vb::String::npos) break;
        vb::String sBefore = sNormal.substr(from, open - from);
        const bool bBlankBefore = !sBefore.empty() && sBefore.back() == ' ';
        if (bBlankBefore) sBefore.pop_back();
        sPattern += text::LikeEscape(sBefore) + "*";
        from = close + 1;
        if (!bBlankBefore && from < sNormal.size() && sNormal[from] == ' ') ++from;
    }
    return sPattern + text::LikeEscape(sNormal.substr(from));
}

// Whether a like pattern can match a line of code at all. Code is matched
// lower-cased, so an upper-case letter standing for itself never matches;
// nor does an invalid pattern (an unclosed "[").
bool CanMatchCode(const vb::String& sLike) {
    if (!text::LikePattern(sLike).Valid()) return false;
    for (std::size_t i = 0; i < sLike.size(); ++i) {
        if (sLike[i] == '[') {
            i = sLike.find(']', i + 1); // a list: any letter may stand in it
            continue;
        }
        if (vb::LCase(sLike[i]) != sLike[i]) return false;
    }
    return true;
}

// Whether a line pattern matches every line: it is placeholders alone.
bool MatchesAnyLine(const vb::String& sPattern) {
    return !sPattern.empty() && sPattern.find_first_not_of('*') == vb::String::npos;
}

} // namespace

bool CTemplate::IsDirective(std::int32_t lFileLine, const vb::String& sLine,
                            std::int32_t& lDirective) {
    bool result = false;
    Procedure proc(msModule, "IsDirective");
    proc.Run([&] {
        lDirective = dirNone;
        if (!StringStarts(sLine, "<#") || StringStarts(sLine, "<#if ")) return;
        result = true;

        vb::String sMessage;
        const std::size_t close = sLine.find('>');
        if (close == vb::String::npos) {
            sMessage = "Close Chevron missing from Directive " + sLine;
            ReportLoadError(lFileLine, sMessage);
            return;
        }
        const vb::String sKeyword = sLine.substr(0, std::min(close, sLine.find(' ')));
        static const char* const kKeywords[] = {"<#template", "<#start",         "<#bodystart",
                                                "<#bodyend",  "<#fireexitstart", "<#fireexitend",
                                                "<#end"};
        for (std::int32_t i = 0; i < 7; ++i) {
            if (sKeyword == kKeywords[i]) lDirective = i + 1;
        }
        if (lDirective == dirNone) {
            sMessage = "Unknown Directive " + sKeyword;
            ReportLoadError(lFileLine, sMessage);
        }
    });
    return result;
}

void CTemplate::LoadTemplateFile(const vb::String& sTemplateFile) {
    Procedure proc(msModule, "LoadTemplateFile");
    proc.Run([&] {
        ReportError("Processing Template File \"" + sTemplateFile + "\"");

        vb::String sData;
        MXFile::FileBinaryRead(sTemplateFile, sData);
        vb::String sMessage;
        // The file's bytes are its characters (ANSI): a UTF-8 mark means it
        // was saved in another encoding, and its other characters would be
        // written into code as they are. Its lines are read all the same, so
        // that one load reports every error.
        if (sData.starts_with(vb::kUtf8ByteOrderMark)) {
            sData.erase(0, vb::kUtf8ByteOrderMark.size());
            sMessage = "Template File begins with a UTF-8 byte-order mark: save it as ANSI "
                       "(Windows-1252) text";
            ReportLoadError(1, sMessage);
        }
        MXString::TokenList asLines;
        codetext::SplitTemplateLines(sData, asLines);
        CTag oTag;
        // Each line makes at most one record: no record is moved while loading.
        matLine.reserve(asLines.size());

        std::int32_t lDirective = dirNone; // the last directive read
        vb::String sLastLike;              // the last non-empty script-line pattern
        const auto lCount = static_cast<std::int32_t>(asLines.size()) - 1;

        for (std::int32_t n = 1; n <= lCount; ++n) {
            const vb::String& sRaw = asLines[n];
            const vb::String sTrim = vb::LCase(vb::Trim(sRaw));
            if (StringStarts(sTrim, "<## ")) continue;

            std::int32_t lNumber = dirNone;
            if (IsDirective(n, sTrim, lNumber)) {
                lDirective = lNumber;
                oTag.Tag(vb::Trim(sRaw));
                if (lNumber == dirTemplate) {
                    ValidateTemplate(mlTemplates);
                    matTemplate.emplace_back();
                    matLine.emplace_back().lFileLine = n;
                    ++mlTemplates;
                    ++mlLines;
                    tTemplate& t = matTemplate[mlTemplates];
                    t.lStart.fill(-1);
                    t.lStart[Global] = mlLines;
                    t.lFileLine = n;
                    t.lErrorsBefore = mlErrors;

                    t.sName = oTag.Parameter("name");
                    ReportError("Processing Template \"" + t.sName + "\"");
                    if (t.sName.empty()) {
                        sMessage = "Name Parameter Missing from Template Directive";
                    } else if (!MXString::IsAlphaNumeric(t.sName, "_.")) {
                        sMessage = "Name Parameter contains Invalid Characters";
                    }
                    ReportLoadError(n, sMessage);
                    // Writers would find the first, the remover and reader maybe the other.
                    const bool bFirst =
                        mmTemplateByName.try_emplace(vb::LCase(t.sName), mlTemplates).second;
                    if (!t.sName.empty() && !bFirst) {
                        sMessage = "Duplicate Template Name";
                        ReportLoadError(n, sMessage);
                    }

                    vb::String sInherit = oTag.Parameter("inherit");
                    if (sInherit.empty()) sInherit = oTag.Parameter("usemoduledefaults");
                    t.bInherit = vb::LCase(sInherit) == "true";

                    const vb::String sType = vb::LCase(oTag.Parameter("type"));
                    if (sType.empty()) {
                        sMessage = "Type Parameter Missing from Template Directive";
                    } else if (sType == "signature") {
                        t.eType = ttSignature;
                    } else if (sType == "module") {
                        t.eType = ttModule;
                    } else if (sType == "procedure") {
                        t.eType = ttProcedure;
                    } else {
                        sMessage = "Type Parameter Invalid";
                    }
                    ReportLoadError(n, sMessage);
                } else if (mlTemplates == 0) {
                    sMessage = "Directive found without preceding #Template directive";
                    ReportLoadError(n, sMessage);
                } else if (lNumber != dirNone) {
                    tTemplate& t = matTemplate[mlTemplates];
                    const std::int32_t slot = lNumber - 1;
                    if (t.lStart[slot] != -1) {
                        sMessage = "Duplicate Directive";
                        ReportLoadError(n, sMessage);
                    }
                    matLine.emplace_back().lFileLine = n;
                    ++mlLines;
                    if (t.lStart[slot] == -1) t.lStart[slot] = mlLines;

                    const vb::String sLike = oTag.Parameter("like");
                    if (!sLike.empty()) {
                        t.sLike[slot].Set(sLike);
                        t.bLikeGiven[slot] = true;
                        if (slot >= BodyStart && slot <= FireEnd && !CanMatchCode(sLike)) {
                            sMessage = "like Pattern can never match " + sLike;
                            ReportLoadError(n, sMessage);
                        }
                    } else if (slot == BodyStart || slot == FireStart) {
                        t.sLike[slot].Set(sLastLike);
                    }
                    if (lNumber == dirEnd) ValidateTemplate(mlTemplates);
                }
                continue;
            }

            // A script line.
            if (lDirective == dirEnd) continue;
            if (mlTemplates == 0) {
                sMessage = "Script line found without preceding #Template directive";
                ReportLoadError(n, sMessage);
                continue;
            }
            matLine.emplace_back();
            ++mlLines;
            tTemplate& t = matTemplate[mlTemplates];
            tLine& l = matLine[mlLines];
            l.eType = ltScript;
            l.lFileLine = n;
            l.sLine = sRaw;
            const std::size_t close = sTrim.find('>');
            if (StringStarts(sTrim, "<#if ") && close != vb::String::npos) {
                l.sIfCondition = sTrim.substr(5, close - 5);
                l.sLine = sRaw.substr(sRaw.find('>') + 1);
            }

            l.sNormal = codetext::NormalLine(l.sLine);
            const vb::String& sNormal = l.sNormal;
            if (t.lBoundaryLine == 0 && MXString::StringContains(sNormal, "<%boundary>")) {
                t.lBoundaryLine = mlLines;
            }
            if (t.lSeverityLine == 0 && MXString::StringContains(sNormal, "<%severity>")) {
                t.lSeverityLine = mlLines;
            }
            if (t.lRetryLine == 0 && MXString::StringContains(sNormal, "<%retry>")) {
                t.lRetryLine = mlLines;
            }
            if (t.lTraceLine == 0 && l.sIfCondition == "trace") t.lTraceLine = mlLines;
            if (MXString::StringContains(sNormal, ".traceexit ") ||
                MXString::StringContains(sNormal, ".traceexit(")) {
                t.lTraceExitLine = mlLines;
            }

            l.sLike.Set(LinePattern(sNormal));
            if (sNormal.starts_with('\'') || sNormal.starts_with("rem "))
                l.oCommentLike.emplace(LinePattern(codetext::NormalLineCased(l.sLine)));
            // The footer is told from the procedure's own lines by its lines'
            // patterns: one that every line matches would take the procedure's
            // own lines for the template's.
            if (t.eType == ttProcedure && (lDirective == dirBodyEnd || lDirective == dirFireEnd) &&
                MatchesAnyLine(l.sLike.Text())) {
                sMessage = "Script Line after #BodyEnd Directive holds only Placeholders and "
                           "would match any Line of Code";
                ReportLoadError(n, sMessage);
            }
            if (!l.sLike.Text().empty()) {
                sLastLike = l.sLike.Text();
                if (lDirective == dirBodyEnd && t.sLike[BodyEnd].Text().empty()) {
                    t.sLike[BodyEnd].Set(sLastLike);
                }
                if (lDirective == dirFireEnd && t.sLike[FireEnd].Text().empty()) {
                    t.sLike[FireEnd].Set(sLastLike);
                }
            }
        }

        ValidateTemplate(mlTemplates);
        CheckRoundTrips();
        if (mlTemplates == 0) {
            // Without a single template the file would load "without errors"
            // and leave nothing to write.
            sMessage = "No #Template directive found in Template File";
            ReportLoadError(std::max<std::int32_t>(lCount, 1), sMessage);
        }
        if (mlErrors == 0) {
            ReportError("No Errors - Template File Loaded\r\n");
        } else {
            ReportError(std::to_string(mlErrors) + " Errors Found");
        }
    });
}

void CTemplate::ReportLoadError(std::int32_t lFileLine, vb::String& sMessage) {
    Procedure proc(msModule, "ReportError");
    proc.Run([&] {
        if (sMessage.empty()) return;
        ReportError("    Line " + std::to_string(lFileLine) + " " + sMessage);
        ++mlErrors;
        sMessage.clear();
    });
}

void CTemplate::ValidateTemplate(std::int32_t lTemplate) {
    Procedure proc(msModule, "ValidateTemplate");
    proc.Run([&] {
        if (lTemplate < 1 || lTemplate > mlTemplates) return;
        tTemplate& t = matTemplate[lTemplate];
        if (t.bValidated) return;

        const auto& at = t.lStart;
        auto found = [&](Slot s) { return at[s] != -1; };
        auto reportAt = [&](std::int32_t lFileLine, vb::String sText) {
            ReportLoadError(lFileLine, sText);
        };
        auto check = [&](bool bFails, const vb::String& sText) {
            if (bFails) reportAt(t.lFileLine, sText);
        };

        if (t.eType == ttSignature || t.eType == ttModule) {
            const vb::String sKind = t.eType == ttSignature ? "Signature" : "Module";
            check(!found(Start), "#Start Directive not found in Template");
            check(!found(End), "#End Directive not found in Template");
            for (const Slot slot : {BodyStart, BodyEnd, FireStart, FireEnd}) {
                check(found(slot), vb::String(kDirectiveNames[slot]) + " Directive found in " +
                                       sKind + " type Template");
            }
        } else if (t.eType == ttProcedure) {
            const std::int32_t lErrorsBefore = mlErrors;
            check(!found(Start), "#Start Directive not found in Template");
            check(!found(End), "#End Directive not found in Template");
            check(!found(BodyStart), "#BodyStart Directive not found in Template");
            check(!found(BodyEnd), "#BodyEnd Directive not found in Template");
            check(found(BodyStart) && found(BodyEnd) && at[BodyEnd] < at[BodyStart],
                  "#BodyEnd Directive found before #BodyStart Directive");
            check(found(FireEnd) && !found(FireStart),
                  "#FireExitEnd Directive found without corresponding #FireExitStart");
            check(found(FireStart) && !found(FireEnd),
                  "#FireExitStart Directive found without corresponding #FireExitEnd");
            check(found(FireStart) && found(FireEnd) && at[FireEnd] < at[FireStart],
                  "#FireExitEnd Directive found before #FireExitStart Directive");
            check(found(FireStart) && at[FireStart] < at[BodyEnd],
                  "#FireExitStart Directive found before #BodyEnd Directive");
            check(found(FireEnd) && at[FireEnd] < at[BodyEnd],
                  "#FireExitEnd Directive found before #BodyEnd Directive");
            // The remover finds the body (and the fire-exit section) again by
            // these lines of the written block: they must be written. Asked
            // only of templates whose directives are complete and in order.
            if (mlErrors == lErrorsBefore) {
                for (const Slot slot : {BodyStart, BodyEnd, FireStart, FireEnd}) {
                    const Finder finder = FinderOf(t, slot);
                    const bool bBefore = PatternFromBefore(slot);
                    const vb::String sWhere = vb::String(bBefore ? "before " : "after ") +
                                              kDirectiveNames[slot] + " Directive";
                    check(finder == Finder::NoLine,
                          "No like Pattern and no unconditional Script Line " + sWhere);
                    // Told at the directive, with the remedies that work for
                    // this template: a like pattern only when the lines it
                    // would pass over are never written.
                    if (finder == Finder::Conditional || finder == Finder::NeverWritten) {
                        reportAt(matLine[at[slot]].lFileLine,
                                 vb::String(bBefore ? "Last" : "First") +
                                     " non-empty Script Line " + sWhere +
                                     " is conditional: put an unconditional Script Line " +
                                     (bBefore ? "last" : "first") +
                                     (finder == Finder::NeverWritten
                                          ? " or give the Directive a like Pattern"
                                          : ""));
                    }
                }
            }
            t.bFire = found(FireStart);
        }
        // Only a procedure's Exits get the statement.
        const vb::String sTraceExitError = JoinTraceExit(t);
        if (t.eType == ttProcedure && !sTraceExitError.empty())
            reportAt(matLine[t.lTraceExitLine].lFileLine, sTraceExitError);
        t.bValidated = true;
        t.bClean = mlErrors == t.lErrorsBefore;
    });
}

vb::String CTemplate::JoinTraceExit(tTemplate& t) {
    const std::int32_t lTraceExit = t.lTraceExitLine;
    if (lTraceExit == 0) return vb::String();
    // The logical line that holds it: its script lines read in order, each
    // line that goes on taking the next one along.
    const std::int32_t lLast = t.lStart[End] > 0 ? t.lStart[End] : mlLines;
    std::int32_t lRead = 0; // the last script line read
    bool bGoesOn = false, bInComment = false, bComment = false;
    vb::String sJoined;
    for (std::int32_t r = t.lStart[Global] + 1; r <= lLast; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript) {
            if (bGoesOn && lRead >= lTraceExit) break; // cut off by the directive
            bGoesOn = bInComment = false;
            continue;
        }
        if (bGoesOn) {
            sJoined = codetext::JoinedWithNext(sJoined, l.sLine);
        } else {
            sJoined = l.sLine;
            bComment = false;
        }
        bComment = bComment || bInComment || vb::HasComment(l.sLine);
        bGoesOn = vb::ContinuesOnNextLine(l.sLine, bInComment);
        bInComment = bGoesOn && (bInComment || vb::HasComment(l.sLine));
        lRead = r;
        if (r >= lTraceExit && !bGoesOn) break;
    }
    t.sTraceExit = sJoined;
    const vb::String sNormal = codetext::NormalLine(sJoined);
    t.oTraceExitLike.Set(LinePattern(sNormal));
    const vb::String sLiteral = sNormal.substr(0, sNormal.find("<%"));
    t.sTraceExitWord = sLiteral.substr(0, sLiteral.find(' '));

    // The writer puts "<statement>: " before the Exit, on the Exit's line.
    const vb::String sTemplate =
        "Template \"" + t.sName + "\" puts this trace-exit statement before every Exit, ";
    if (bGoesOn && lRead >= lTraceExit)
        return sTemplate + "but it goes on past its last line into the code that would follow it";
    if (bComment) return sTemplate + "joined to it with a colon, so it cannot hold a comment";
    return vb::String();
}

CTemplate::Finder CTemplate::FinderOf(const tTemplate& t, Slot slot) const {
    const std::int32_t at = t.lStart[slot];
    if (at == -1 || t.bLikeGiven[slot])
        return Finder::Found; // missing (reported elsewhere), or told
    // The lines the pattern is taken from, nearest first, up to `bound`: for
    // a start those before it within its own section (after #Start, or
    // after #BodyEnd for the fire-exit section), for an end those after it.
    const bool bBefore = PatternFromBefore(slot);
    std::int32_t bound = at + 1;
    if (bBefore) {
        bound = t.lStart[slot == BodyStart ? Start : BodyEnd];
        if (bound == -1 || bound > at) return Finder::Found; // out of order: reported elsewhere
    } else {
        while (bound <= mlLines && matLine[bound].eType == ltScript)
            ++bound;
    }
    const std::int32_t step = bBefore ? -1 : 1;
    bool bConditional = false, bMayBeWritten = false;
    for (std::int32_t r = at + step; r != bound; r += step) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || l.sLike.Text().empty()) continue;
        if (l.sIfCondition.empty()) {
            if (!bConditional) return Finder::Found;
            return bMayBeWritten ? Finder::Conditional : Finder::NeverWritten;
        }
        bConditional = true; // a conditional line is not always written
        bMayBeWritten = bMayBeWritten || MayBeWritten(l.sIfCondition);
    }
    return Finder::NoLine;
}

std::int32_t CTemplate::LookupTemplate(const vb::String& sName) const {
    std::int32_t result = 0;
    Procedure proc(msModule, "LookupTemplate");
    proc.Run([&] {
        const auto it = mmTemplateByName.find(vb::LCase(sName));
        if (it != mmTemplateByName.end()) result = it->second;
    });
    return result;
}

std::int32_t CTemplate::TemplateNamed(const vb::String& sTemplate, const vb::String& sProcName,
                                      bool& bErrors) {
    std::int32_t result = 0;
    Procedure proc(msModule, "TemplateNamed");
    proc.Run([&] {
        bErrors = true;
        if (vb::Trim(sTemplate).empty()) {
            ReportError("    No Template Specified");
            return;
        }
        result = LookupTemplate(sTemplate);
        if (result == 0) {
            ReportError("    Template not Found [" + sTemplate + "]");
            return;
        }
        // A procedure's block in a declarations section is code outside any
        // procedure, and a module's block in a procedure is no error handling.
        const bool bDeclarations = sProcName == codetext::kDeclarations;
        const std::int32_t eType = matTemplate[result].eType;
        if (eType != (bDeclarations ? ttModule : ttProcedure)) {
            const char* sKind = eType == ttModule      ? "Module"
                                : eType == ttProcedure ? "Procedure"
                                                       : "Signature";
            ReportError("    Template [" + matTemplate[result].sName + "] is a " + sKind +
                        " Template, not one for " +
                        (bDeclarations ? "a declarations section" : "a procedure") +
                        "; code not changed");
            result = 0;
            return;
        }
        bErrors = false;
    });
    return result;
}

bool CTemplate::Inherit(const vb::String& sTemplate) const {
    bool result = false;
    Procedure proc(msModule, "Inherit");
    proc.Run([&] {
        for (std::int32_t i = mlTemplates; i >= 1; --i) {
            if (matTemplate[i].sName == sTemplate) {
                result = matTemplate[i].bInherit;
                return;
            }
        }
    });
    return result;
}

void CTemplate::GetModuleTemplates(std::vector<vb::String>& sTemplate) const {
    Procedure proc(msModule, "GetModuleTemplates");
    proc.Run([&] {
        sTemplate.assign(static_cast<std::size_t>(mlTemplates) + 1, vb::String());
        for (std::int32_t i = 1; i <= mlTemplates; ++i) {
            if (matTemplate[i].eType == ttModule) sTemplate[i] = matTemplate[i].sName;
        }
    });
}

void CTemplate::GetProcTemplates(std::vector<vb::String>& sTemplate) const {
    Procedure proc(msModule, "GetProcTemplates");
    proc.Run([&] {
        sTemplate.assign(static_cast<std::size_t>(mlTemplates) + 1, vb::String());
        for (std::int32_t i = 1; i <= mlTemplates; ++i) {
            if (matTemplate[i].eType == ttProcedure) sTemplate[i] = matTemplate[i].sName;
        }
    });
}

void CTemplate::PrintTemplateFile() {
    Procedure proc(msModule, "PrintTemplateFile");
    proc.Run([&] {
        static const char* const kSlots[] = {"Global   ", "Start    ", "BodyStart", "BodyEnd  ",
                                             "FireStart", "FireEnd  ", "End      "};
        const vb::String sRule(37, '-');
        for (std::int32_t i = 1; i <= mlTemplates; ++i) {
            const tTemplate& t = matTemplate[i];
            DumpLine("matTemplate(" + std::to_string(i) + ")");
            DumpLine("   .sName=[" + t.sName + "]");
            DumpLine("   .eType=" + std::to_string(t.eType));
            DumpLine(vb::String("   .bFire=") + (t.bFire ? "True" : "False"));
            DumpLine(" ");
            for (std::int32_t s = 0; s < SlotCount; ++s) {
                DumpLine(vb::String("   .lStart(") + kSlots[s] +
                         ")=" + std::to_string(t.lStart[s]));
            }
            DumpLine(" ");
            for (std::int32_t s = 0; s < SlotCount; ++s) {
                DumpLine(vb::String("   .sLike(") + kSlots[s] + ")=[" + t.sLike[s].Text() + "]");
            }
            DumpLine(sRule);
        }
        DumpLine(" ");
        DumpLine(" ");
        for (std::int32_t i = 1; i <= mlLines; ++i) {
            const tLine& l = matLine[i];
            DumpLine("matLine(" + std::to_string(i) + ")");
            DumpLine("   .eType=[" + std::to_string(l.eType) + "]");
            DumpLine("   .sIfCondition=[" + l.sIfCondition + "]");
            DumpLine("   .sLine=[" + l.sLine + "]");
            DumpLine("   .sLike=[" + l.sLike.Text() + "]");
            DumpLine(sRule);
        }
    });
}
