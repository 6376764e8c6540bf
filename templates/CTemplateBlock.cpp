// Finding the block a template wrote, where the writer writes it, and
// reading a procedure's settings from that block alone: the remover takes
// out what is found here and nothing around it, and a comment of the
// developer's that merely looks like a template line is never read.

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/CProcSettings.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"
#include "util/MXStringVB.h"

#include <algorithm>
#include <map>
#include <string>

using codetext::kDeclarations;
using corvane::Procedure;

namespace {

const char msModule[] = "CTemplate";

using TokenValues = std::map<vb::String, vb::String>;

// Where a piece of a template line's literal text stands in a code line,
// and how long it is there: a blank beside an empty placeholder may have
// collapsed with its neighbour, so the piece is also looked for without
// its leading blank, then without its trailing one, then without both.
std::pair<std::size_t, std::size_t> FindPiece(const vb::String& sCode, const vb::String& sPiece) {
    const bool bLead = sPiece.starts_with(' ');
    // A piece of one blank counts as leading only, so the cuts never exceed its size.
    const bool bTrail = sPiece.ends_with(' ') && sPiece.size() > (bLead ? 1u : 0u);
    // For " as " the tries are " as ", "as ", " as", then "as"; the first one found wins, and its
    // own length is returned so the caller skips exactly what matched.
    const std::size_t cut[][2] = {
        {0, 0}, {bLead ? 1u : 0u, 0}, {0, bTrail ? 1u : 0u}, {bLead ? 1u : 0u, bTrail ? 1u : 0u}};
    for (const auto& c : cut) {
        const vb::String sTry = sPiece.substr(c[0], sPiece.size() - c[0] - c[1]);
        const std::size_t at = sCode.find(sTry);
        if (at != vb::String::npos) return {at, sTry.size()};
    }
    return {vb::String::npos, 0};
}

// Pairs each placeholder of a template line with the text that stands in
// its place in a code line; both lines are given normalised.
TokenValues ExtractTokenValues(const vb::String& sTemplateLine, const vb::String& sCodeLine) {
    TokenValues values;
    Procedure proc(msModule, "ExtractTokenValues");
    proc.Run([&] {
        MXString::TokenList asPieces;
        // The "|" added to both lines gives a placeholder at the line's end a piece to look for
        // after it, so that placeholder takes the code up to the end.
        MXString::StringTokenize2(sTemplateLine + "|", asPieces, "<>");
        vb::String sCode = sCodeLine + "|";
        const auto lPieces = static_cast<std::int32_t>(asPieces.size()) - 1;
        // Pieces are read from index 1: a literal moves the code past itself, and a placeholder
        // takes the code up to the next piece. With pieces "x ", "%a", "|" on code "x foo|", the
        // piece "x " leaves "foo|" and "%a" takes "foo".
        for (std::int32_t i = 1; i <= lPieces; ++i) {
            const vb::String& sPiece = asPieces[i];
            if (MXString::StringStarts(sPiece, "%")) {
                const vb::String sNext = i < lPieces ? asPieces[i + 1] : vb::String();
                const std::size_t at = FindPiece(sCode, sNext).first;
                // If the next piece is not found, the placeholder gets no value and the code is
                // kept unchanged for the next piece.
                if (at == vb::String::npos) continue;
                // Keys are lower-cased, and the first value of a repeated placeholder is kept; the
                // code is cut only up to the next piece, which the next iteration consumes.
                values.emplace(vb::LCase(sPiece), sCode.substr(0, at));
                sCode.erase(0, at);
            } else if (!sPiece.empty()) {
                const auto [at, len] = FindPiece(sCode, sPiece);
                // A literal that is not found empties the code, so later placeholders get at most
                // empty text.
                sCode = at == vb::String::npos ? vb::String() : sCode.substr(at + len);
            }
        }
    });
    return values;
}

} // namespace

// Condition names map case-sensitively to one bit each: "boundary" 1, "severity" 2, "retry" 4,
// "trace" 8; any other name gives 0, which tests false against every mask.
std::uint8_t CTemplate::ConditionBit(const vb::String& sCondition) {
    static const char* const kConditions[] = {"boundary", "severity", "retry", "trace"};
    for (std::uint8_t b = 0; b < 4; ++b) {
        if (sCondition == kConditions[b]) return static_cast<std::uint8_t>(1u << b);
    }
    return 0;
}

std::int32_t CTemplate::SignatureRecord() const {
    if (mlTemplates < 1) return 0;
    const tTemplate& t = matTemplate[1];
    // Records are searched from after template 1's Start up to its End or, without one, up to
    // record mlLines; no templates or no Start gives 0.
    const std::int32_t lLast = t.lStart[End] > 0 ? t.lStart[End] : mlLines;
    for (std::int32_t i = t.lStart[Start] + 1; t.lStart[Start] > 0 && i <= lLast; ++i) {
        if (matLine[i].eType == ltScript) return i;
    }
    return 0;
}

std::optional<CTemplate::tSignatureRead>
CTemplate::SignatureAt(const MXString::TokenList& asLines, const codetext::NormalForms& asNormal,
                       std::int32_t i) const {
    std::optional<tSignatureRead> result;
    Procedure proc(msModule, "SignatureAt");
    proc.Run([&] {
        // Outside the code's lines, or with no templates, there is no result; template 1's script
        // records are the ones tried against the line.
        if (mlTemplates < 1 || i < 1 || i > codetext::LastLine(asLines)) return;
        const tTemplate& sig = matTemplate[1];
        vb::String sSignature;
        for (std::int32_t r = std::max(sig.lStart[Start], 1); r <= sig.lStart[End]; ++r) {
            // The first record that passes both checks ends the search, even when it yields no
            // "%signature" value.
            if (matLine[r].eType != ltScript || !MayMatch(matLine[r].sLike, asLines[i]) ||
                !MatchesRecord(r, asNormal[i]))
                continue;
            const TokenValues values = ExtractTokenValues(matLine[r].sNormal, asNormal[i]);
            const auto it = values.find("%signature");
            if (it != values.end()) sSignature = it->second;
            break;
        }
        if (sSignature.empty()) return;

        tSignatureRead read;
        read.lLine = i;
        MXString::TokenList asParts;
        // Parts split on "&" are read from index 1: "locked" in any case sets bLocked wherever it
        // stands, and only a first part that is not "locked" is the name. "Std&Locked" gives
        // "Std", locked; "Locked&Std" gives no name, so no template is looked up.
        MXString::StringTokenize(sSignature, asParts, "&", true);
        for (std::size_t k = 1; k < asParts.size(); ++k) {
            if (vb::LCase(asParts[k]) == "locked") {
                read.bLocked = true;
            } else if (k == 1) {
                read.sName = asParts[k];
            }
        }
        if (!read.sName.empty()) read.lTemplate = LookupTemplate(read.sName);
        result = read;
    });
    return result;
}

std::optional<CTemplate::tSignatureRead>
CTemplate::SignatureOf(const MXString::TokenList& asLines, const codetext::NormalForms& asNormal,
                       const vb::String& sProcName, std::int32_t lFirstBody) const {
    // Otherwise only the first line whose normal form is not empty, from the first body line on,
    // can hold the signature.
    if (sProcName == kDeclarations) return ReadSection(asLines, asNormal).signature;
    for (std::int32_t i = std::max(lFirstBody, 1); i <= codetext::LastLine(asLines); ++i) {
        if (!asNormal[i].empty()) return SignatureAt(asLines, asNormal, i);
    }
    return std::nullopt;
}

bool CTemplate::HasOwnErrorHandling(const MXString::TokenList& asLines,
                                    const codetext::NormalForms& asNormal) {
    // bOpen marks a Resume Next not yet closed by Goto 0. Own handling is a jump to a label, a
    // second Resume Next while one is open, a Goto 0 with none open, or one left open at the end;
    // Resume Next followed by Goto 0 is not.
    bool bOpen = false, bBespoke = false;
    for (std::int32_t i = 1; i <= codetext::LastLine(asLines) && !bBespoke; ++i) {
        // A line without comment or literal is all code, and speaks of
        // error handling only with the word Error.
        const bool bPlain =
            asLines[i].find('\'') == vb::String::npos && asLines[i].find('"') == vb::String::npos;
        if (bPlain && !codetext::ContainsNoCase(asLines[i], "error")) continue;
        const vb::String& sLine = asNormal[i];
        vb::String sStripped;
        // Comments and literals are trimmed first, so an error statement inside them does not
        // count.
        const vb::String& sCode =
            bPlain ? sLine
                   : (sStripped = MXStringVB::TrimVBLiterals(MXStringVB::TrimVBComments(sLine)));
        // "On Local Error" is the same statement as "On Error".
        auto has = [&](std::string_view sPart) {
            if (sCode.find(sPart) != vb::String::npos) return true;
            if (sCode.find("on local error") == vb::String::npos) return false;
            // Dropping "on" turns "on error goto " into "on local error goto ".
            return sCode.find("on local" + vb::String(sPart.substr(2))) != vb::String::npos;
        };
        // "on error goto 0" also contains "on error goto ", so it is excluded here and left to the
        // last branch.
        if (has("on error goto ") && !has("on error goto 0")) {
            bBespoke = true;
        } else if (has("on error resume next")) {
            bBespoke = bOpen;
            bOpen = true;
        } else if (has("on error goto 0")) {
            bBespoke = !bOpen;
            bOpen = false;
        }
    }
    return bBespoke || bOpen;
}

CTemplate::tProcBlock CTemplate::FindProcBlock(std::int32_t lTemplate,
                                               const MXString::TokenList& asLines,
                                               const codetext::NormalForms& asNormal,
                                               const codetext::ProcShape& shape) {
    tProcBlock block;
    Procedure proc(msModule, "FindProcBlock");
    proc.Run([&] {
        const tTemplate& t = matTemplate[lTemplate];
        block.shape = shape;
        // Boundaries are looked for inside the procedure only: between its
        // first body line and its end line.
        const std::int32_t lSearchEnd =
            shape.lEndLine > 0 ? shape.lEndLine - 1 : codetext::LastLine(asLines);
        auto find = [&](Slot slot) {
            for (std::int32_t i = shape.lFirstBody; i <= lSearchEnd; ++i) {
                if (SlotMatches(t, slot, asLines, asNormal, i)) return i;
            }
            return 0;
        };
        block.lBodyStart = find(BodyStart);
        tFooter& footer = block.footer;
        if (block.lBodyStart > 0 && shape.lEndLine > 0)
            footer = BestFooter(lTemplate, asLines, asNormal, block.lBodyStart, shape.lEndLine);
        // Without a footer after the body's start, each of its lines is looked
        // for on its own, to tell which is missing or out of place.
        if (footer.lBodyEnd == 0)
            footer = {find(BodyEnd), t.bFire ? find(FireStart) : 0, t.bFire ? find(FireEnd) : 0, 1};
        // The block is found only when its lines stand in order: body start before body end and,
        // with a fire section, body end before fire start before fire end, for example 4, 20, 22,
        // 25. Lines found one by one may fail this.
        const bool bBody = block.lBodyStart > 0 && footer.lBodyEnd > block.lBodyStart;
        const bool bFire = !t.bFire || (footer.lFireStart > footer.lBodyEnd &&
                                        footer.lFireEnd > footer.lFireStart);
        block.bFound = bBody && bFire && shape.lEndLine > 0;
    });
    return block;
}

bool CTemplate::TraceRead(std::int32_t lTemplate, const MXString::TokenList& asLines,
                          const codetext::NormalForms& asNormal,
                          const std::vector<std::int32_t>& alBlock) const {
    const tTemplate& t = matTemplate[lTemplate];
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        // Trace records strictly inside the fire section are skipped; their lines are never in
        // alBlock.
        const bool bFire = t.bFire && r > t.lStart[FireStart] && r < t.lStart[FireEnd];
        if (l.eType != ltScript || l.sIfCondition != "trace" || l.sNormal.empty() || bFire)
            continue;
        // One block line that matches any trace record is enough.
        for (const std::int32_t i : alBlock) {
            if (MayMatch(l.sLike, asLines[i]) && !asNormal[i].empty() &&
                MatchesRecord(r, asNormal[i]))
                return true;
        }
    }
    return false;
}

bool CTemplate::TraceHeld(std::int32_t lTemplate) const {
    const tTemplate& t = matTemplate[lTemplate];
    // Only the template is looked at: a trace exit line, or any script record conditioned on
    // "trace", means it holds trace.
    if (t.lTraceExitLine != 0) return true;
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        if (matLine[r].eType == ltScript && matLine[r].sIfCondition == "trace") return true;
    }
    return false;
}

CTemplate::tSettingsRead CTemplate::ReadSettings(const MXString::TokenList& asLines,
                                                 const codetext::NormalForms& asNormal,
                                                 const vb::String& sProcName,
                                                 const codetext::ProcShape& shape,
                                                 const tProcBlock* known) {
    tSettingsRead result;
    Procedure proc(msModule, "ReadSettings");
    proc.Run([&] {
        if (sProcName == kDeclarations) {
            const tSectionRead section = ReadSection(asLines, asNormal);
            if (section.signature) result.signature = *section.signature;
            const tModuleBlock& block = section.block;
            // A module block gives its values and trace bit; with neither a block nor a signature
            // name, the code is checked for its own error handling.
            if (block.lFirst != 0) {
                result.bBlock = true;
                result.values = ValuesOf(block.oChoices, block.abFound);
                result.bTrace = (block.mConditions & ConditionBit("trace")) != 0;
            } else if (result.signature.sName.empty()) {
                result.signature.bBespoke = HasOwnErrorHandling(asLines, asNormal);
            }
            return;
        }

        const auto signature = SignatureOf(asLines, asNormal, sProcName, shape.lFirstBody);
        if (signature) result.signature = *signature;
        tSignatureRead& read = result.signature;
        if (read.sName.empty()) {
            read.bBespoke = HasOwnErrorHandling(asLines, asNormal);
            return;
        }
        const std::int32_t lTemplate = read.lTemplate;
        // An unknown name (template 0), or a template that is not of procedure type, leaves the
        // values unread; the signature is still returned.
        if (lTemplate == 0 || matTemplate[lTemplate].eType != ttProcedure) return;
        const tProcBlock block =
            known ? *known : FindProcBlock(lTemplate, asLines, asNormal, shape);
        // A body start above the signature line means the block found does not follow this
        // signature.
        if (!block.bFound || block.lBodyStart < read.lLine) return;
        // The header from the declaration to the body's start, and the
        // footer without the fire-exit section, which is the developer's.
        const tTemplate& t = matTemplate[lTemplate];
        const tFooter& f = block.footer;
        std::vector<std::int32_t> alBlock;
        auto add = [&](std::int32_t lFirst, std::int32_t lLast) {
            for (std::int32_t i = lFirst; i <= lLast; ++i) {
                if (i != read.lLine) alBlock.push_back(i);
            }
        };
        add(shape.lFirstBody, block.lBodyStart);
        if (t.bFire) {
            add(f.lBodyEnd, f.lFireStart);
            add(f.lFireEnd, shape.lEndLine - 1);
        } else {
            add(f.lBodyEnd, shape.lEndLine - 1);
        }
        result.bBlock = true;
        result.values = ReadValues(lTemplate, asLines, asNormal, alBlock);
        result.bTrace = TraceRead(lTemplate, asLines, asNormal, alBlock);
    });
    return result;
}

vb::String CTemplate::ReadBackName(const tSignatureRead& read) const {
    // Bespoke without a name reads "(bespoke)", and a plain procedure reads empty. A name with no
    // template in the file reads in brackets, for example "[Old]", and a known one reads as the
    // template's stored name.
    if (read.sName.empty()) return read.bBespoke ? "(bespoke)" : "";
    return read.lTemplate == 0 ? "[" + read.sName + "]" : matTemplate[read.lTemplate].sName;
}

void CTemplate::ExtractProcSettings(const vb::String& sProcName, const vb::String& isProcType,
                                    const vb::String& sProcCode, std::int32_t lBodyLine,
                                    CProcSettings& oProcSettings) {
    Procedure proc(msModule, "ExtractProcSettings");
    proc.Run([&] {
        const MXString::TokenList asLines = codetext::SplitCode(sProcCode);
        const codetext::NormalForms asNormal(asLines);
        const codetext::ProcShape shape =
            codetext::ShapeOf(sProcName, asLines, asNormal, isProcType, lBodyLine);
        const tSettingsRead read = ReadSettings(asLines, asNormal, sProcName, shape);
        const tSignatureRead& signature = read.signature;
        oProcSettings.sTemplate(ReadBackName(signature));
        // 2 stands for set and 1 for not set, here and for trace below.
        oProcSettings.eLocked(signature.bLocked ? 2 : 1);
        // Without a template of the file nothing else is read: a bespoke or
        // foreign procedure keeps the values the object held.
        if (signature.sName.empty() || signature.lTemplate == 0) return;
        oProcSettings.eBoundary(read.values.aeValue[valueline::vBoundary]);
        oProcSettings.eSeverity(read.values.aeValue[valueline::vSeverity]);
        oProcSettings.eRetry(read.values.aeValue[valueline::vRetry]);
        oProcSettings.eTrace(read.bTrace ? 2 : 1);
    });
}
