#pragma once
// The template engine: one loaded template file. It writes a template's
// error-handling block into the code of a procedure or a declarations
// section, removes it again, reads a procedure's settings back from its
// code, numbers lines, and keeps the counters of a batch.
//
// Code texts are the lines of one procedure (or declarations section)
// joined with CR LF. Everything the engine has to say - load errors,
// per-procedure messages, batch lines - goes out through ReportError as
// lines of text, in order.
//
// A new object is loaded once with LoadTemplateFile and only used when
// LoadErrors() is 0; opening another file means a new object.

#include "platform/vb/Error.h"
#include "templates/CodeNames.h"
#include "templates/CodeText.h"
#include "templates/ValueLine.h"
#include "util/Event.h"
#include "util/MXString.h"
#include "util/VBLike.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class CProcSettings;

// What to do with line numbers: insert or refresh, leave, or remove them.
// Callers that follow the rule "Line Number Action" pass lnaRule.
enum LineNumberAction : std::int32_t { lnaRule = -1, lnaInsert = 0, lnaLeave = 1, lnaRemove = 2 };

class CTemplate {
public:
    // Slots of a template: where each directive stands.
    enum Slot { Global = 0, Start, BodyStart, BodyEnd, FireStart, FireEnd, End, SlotCount };

    Event<const vb::String&> ReportError;
    Event<const vb::String&> DumpLine; // PrintTemplateFile only

    // Writing (error-handling code around a body, or the signature alone).
    // In a declarations section the block goes right after the leading
    // comment, Option and Def lines, or before line lBodyLine where that
    // stands further down: where ModuleBlockLine found the block taken out.
    void InsertTemplate(const vb::String& sModuleName, const vb::String& sProcName,
                        const vb::String& isProcType, vb::String& sProcCode, std::int32_t lBodyLine,
                        const vb::String& sTemplate, bool bLocked, const vb::String& sBoundary,
                        const vb::String& sSeverity, const vb::String& sRetry, bool bTrace,
                        std::int32_t eLineNumAction, bool& bErrors);
    void InsertSignatureOnly(const vb::String& sProcName, const vb::String& isProcType,
                             vb::String& sProcCode, std::int32_t lBodyLine, bool bLocked,
                             bool& bErrors);
    // Puts `sTraceExit` before every "Exit <type>" of the lines of the range.
    void DoTraceExits(MXString::TokenList& asLine, std::int32_t lStartLine, std::int32_t lEndLine,
                      const vb::String& sProcType, const vb::String& sTraceExit);

    // Removing and reading back.
    void RemoveTemplate(const vb::String& sModuleName, const vb::String& sProcName,
                        const vb::String& isProcType, vb::String& sProcCode, std::int32_t lBodyLine,
                        const vb::String& sTemplate, bool& bErrors);
    // Takes out the signature line the writer put after the declaration
    // (or the first of a declarations section), and any that directly
    // follow it; other lines stay, whatever they look like. Where another
    // one of a declarations section would still be read, nothing changes
    // and the line is reported.
    void RemoveSignatureOnly(const vb::String& sProcName, const vb::String& isProcType,
                             vb::String& sProcCode, std::int32_t lBodyLine, bool& bErrors);
    // The line a declarations section's block of template sTemplate begins
    // at, as the remover finds it, below whatever lines of the developer's;
    // 0 when there is none.
    std::int32_t ModuleBlockLine(const vb::String& sProcCode, const vb::String& sTemplate);
    // Reads the settings from the block the writer wrote, found where it
    // writes it (a module's, wherever the developer's lines moved it):
    // never from the procedure's body nor from the lines around the block.
    void ExtractProcSettings(const vb::String& sProcName, const vb::String& isProcType,
                             const vb::String& sProcCode, std::int32_t lBodyLine,
                             CProcSettings& oProcSettings);

    // Loading and looking up.
    void LoadTemplateFile(const vb::String& sTemplateFile);
    void PrintTemplateFile();
    std::int32_t LoadErrors() const { return mlErrors; }
    bool Inherit(const vb::String& sTemplate) const;
    // Element i names template i when it is of the kind asked for; element 0
    // and the others are empty.
    void GetModuleTemplates(std::vector<vb::String>& sTemplate) const;
    void GetProcTemplates(std::vector<vb::String>& sTemplate) const;
    // The names the file's module templates declare, under any condition,
    // as written: a name a placeholder is part of is left out.
    const std::vector<vb::String>& ModuleTemplateNames() const;
    // Whether a line of template sTemplate, under any condition, uses one
    // of asNames: a block it writes may need them declared.
    bool UsesAnyName(const vb::String& sTemplate, const std::vector<vb::String>& asNames) const;
    // The condition of the line of module template sTemplate that declares
    // sName: empty for a line always written, else "boundary", "severity",
    // "retry" or "trace"; none when the template declares no such name.
    std::optional<vb::String> ModuleNameCondition(const vb::String& sTemplate,
                                                  const vb::String& sName) const;

    // Batch reporting.
    void BatchStart();
    void BatchItem(const vb::String& sModuleName, const vb::String& sProcName);
    void BatchError();
    void BatchSummary();

private:
    enum TemplateType : std::int32_t { ttNone = 0, ttSignature = 1, ttModule = 2, ttProcedure = 3 };
    enum LineType : std::int32_t { ltDirective = 0, ltScript = 1 };

    struct tPattern {
        text::LikePattern oLike;
        void Set(const vb::String& sPattern) { oLike = text::LikePattern(sPattern); }
        const vb::String& Text() const { return oLike.Text(); }
    };

    struct tTemplate {
        vb::String sName;
        std::int32_t eType = ttNone;
        bool bInherit = false;
        bool bFire = false;
        std::array<tPattern, SlotCount> sLike;
        std::array<std::int32_t, SlotCount> lStart{};
        std::int32_t lBoundaryLine = 0;
        std::int32_t lSeverityLine = 0;
        std::int32_t lRetryLine = 0;
        std::int32_t lTraceLine = 0;
        std::int32_t lTraceExitLine = 0;
        // The statement the writer puts before every Exit: the trace-exit
        // line with the lines it goes on in, joined as the language reads
        // them, placeholders unfilled; and its pattern.
        vb::String sTraceExit;
        tPattern oTraceExitLike;
        // What every statement that pattern matches begins with, up to its
        // first blank, lower-cased: a code line without it has no trace exit
        // to remove. Empty when the statement begins with a placeholder.
        vb::String sTraceExitWord;
        std::int32_t lFileLine = 0;
        std::array<bool, SlotCount> bLikeGiven{}; // a like parameter set the slot's pattern
        bool bValidated = false;
        std::int32_t lErrorsBefore = 0; // the load's error count when its directive was read
        bool bClean = false;            // validated, with no error of its own
    };

    struct tLine {
        std::int32_t eType = ltDirective;
        vb::String sIfCondition;
        tPattern sLike;
        vb::String sLine;
        vb::String sNormal; // sLine as code is matched: codetext::NormalLine
        // A comment line's pattern with its case kept, as the environment
        // never changes a comment's text: a developer's comment that reads
        // like it in other letters is not what the writer wrote.
        std::optional<text::LikePattern> oCommentLike;
        bool bMatched = false;
        std::int32_t lFileLine = 0; // where the line stands in the template file
    };

    // The parts of a procedure's code that writer and remover both need.
    struct ProcText;

    // Loader (CTemplateLoad.cpp)
    void ReportLoadError(std::int32_t lFileLine, vb::String& sMessage);
    bool IsDirective(std::int32_t lFileLine, const vb::String& sLine, std::int32_t& lDirective);
    void ValidateTemplate(std::int32_t lTemplate);
    // Joins the template's trace-exit statement from its lines; the message
    // of the load error when it cannot be written before an Exit, empty
    // when it can.
    vb::String JoinTraceExit(tTemplate& t);
    // Whether the code a template writes lets the remover find `slot` again:
    // by its like pattern or by the nearest line that is not empty on the
    // side the pattern is taken from, when that line is always written.
    // `Conditional` when only that line's condition stands in the way: an
    // unconditional line follows it further off, but lines between may be
    // written, so a like pattern finding that line would leave them on the
    // body's side. `NeverWritten` when the lines between are never written:
    // a like pattern would do as well.
    enum class Finder { Found, NoLine, Conditional, NeverWritten };
    Finder FinderOf(const tTemplate& t, Slot slot) const;
    std::int32_t LookupTemplate(const vb::String& sName) const;
    // The template a writer or remover is asked for; reports and sets
    // bErrors when no name is given, the file has no such template, or it
    // is not of the kind `sProcName` takes: a module template for
    // "(declarations)", a procedure template for anything else.
    std::int32_t TemplateNamed(const vb::String& sTemplate, const vb::String& sProcName,
                               bool& bErrors);

    // The load's last check (CTemplateRoundTrip.cpp): each clean template
    // written into code, read back and removed again. The two tries say
    // what went wrong, empty when nothing did; firstReport gives the first
    // line the writer or remover reported.
    void CheckRoundTrips();
    vb::String RoundTripSignature();
    vb::String RoundTripTemplate(std::int32_t lTemplate,
                                 const std::function<vb::String()>& firstReport);
    // The first empty line of template lTemplate whose condition may hold
    // but has no line that is not empty, which would tell in the code
    // whether the condition held; 0 when there is none.
    std::int32_t UntoldEmptyLine(std::int32_t lTemplate) const;
    // The settings a write gives the code: the lock, each value's constant
    // number (0 for empty) and trace.
    struct tWritten {
        bool bLocked = false;
        std::array<std::int32_t, valueline::kValueCount> aeValue{};
        bool bTrace = false;
    };
    // How the code reads back where it does not as template lTemplate (0:
    // none) written with `written`: "as \"name\"", "as locked", "as not
    // traced", "<%Boundary> as empty", "<%Retry> as either empty or
    // cvnRetryLine"; empty when it reads back as written.
    vb::String ReadBackOf(const vb::String& sCode, const vb::String& sProcName,
                          const vb::String& isProcType, std::int32_t lBodyLine,
                          std::int32_t lTemplate, const tWritten& written);
    // Where a template's values that read back wrong are written only on
    // lines that may be left out for another reason: the message that
    // names the first such line and what to do; empty otherwise.
    vb::String ValueLineAdvice(std::int32_t lTemplate, valueline::Value value) const;
    // Where a procedure template's body start is found by a comment line
    // (the last line of its header) that other comment lines, the signature
    // line among them, may match: the load error that names it and the
    // line of code to write it above, in place of what the probe met;
    // empty otherwise.
    vb::String BodyStartAdvice(std::int32_t lTemplate) const;
    // Where a template cannot tell in the code whether a procedure is
    // traced: the message that names the line and what to do; empty when
    // it has a line that can.
    vb::String TraceAdvice(std::int32_t lTemplate) const;

    // Writer (CTemplateWrite.cpp)
    // A write: the code with the block, and the code that taking the block
    // out again must give back: the body as the writer left it but for its
    // trace exits, with line numbers as a removal leaves them, and the
    // lines of a fire-exit section kept as marked lines after it.
    struct tWrite {
        vb::String sCode;
        vb::String sUndone;
        bool bUndoneKnown = true;    // false: the body's trace exits could not be told apart
        codetext::ProcShape shape;   // a procedure's, in the code written
        std::int32_t lBlockLast = 0; // a declarations section's: the block's last line
        vb::String sBlock;           // the template's lines written, the developer's left out
    };
    // InsertTemplate for template lTemplate, named sTemplate in the code,
    // without the check that the write can be undone.
    void WriteTemplate(std::int32_t lTemplate, const vb::String& sTemplate,
                       const vb::String& sModuleName, const vb::String& sProcName,
                       const vb::String& isProcType, const vb::String& sProcCode,
                       std::int32_t lBodyLine, bool bLocked, const vb::String& sBoundary,
                       const vb::String& sSeverity, const vb::String& sRetry, bool bTrace,
                       std::int32_t eLineNumAction, tWrite& w, bool& bErrors);
    // What block sBlock of template lTemplate would repeat of the code it
    // is written into, a line each: an Option or Def statement of a kind a
    // declarations section holds, or a name the section or procedure
    // declares, which the language refuses.
    std::vector<vb::String> RepeatedByBlock(std::int32_t lTemplate, const vb::String& sCode,
                                            const vb::String& sBlock, bool bSection) const;
    // The code with the signature line alone written into it.
    vb::String SignatureOnlyWritten(const vb::String& sProcName, const vb::String& isProcType,
                                    const vb::String& sProcCode, std::int32_t lBodyLine,
                                    bool bLocked) const;
    // What would go wrong if a write were kept, in words ("taking it out
    // again loses [x]", "it reads back <%Boundary> as empty"); empty when
    // taking the block out again gives back w.sUndone and the code reads
    // back as written, and a declarations section's block stays in the
    // section once the module is read again.
    vb::String UndoProblem(std::int32_t lTemplate, const vb::String& sProcName, const tWrite& w,
                           const tWritten& written);
    // The first of the lines written into a declarations section, up to
    // lLast of the code, that would not stay in it once the module is read
    // again; 0 when they all stay.
    static std::int32_t FirstOutsideSection(const MXString::TokenList& asWritten,
                                            std::int32_t lLast);
    // Whether a line of that condition is written for these values.
    static bool ConditionHolds(const vb::String& sCondition, const vb::String& sBoundary,
                               const vb::String& sSeverity, const vb::String& sRetry, bool bTrace);
    // Whether a line of that condition is written for some settings: an
    // unknown condition never holds.
    static bool MayBeWritten(const vb::String& sCondition) {
        return ConditionHolds(sCondition, "x", "x", "x", true);
    }
    vb::String GetSignature(const vb::String& sTemplate, bool bLocked) const;
    vb::String GetLines(std::int32_t lFirst, std::int32_t lLast, const vb::String& sSignature,
                        const vb::String& sModuleName, const vb::String& sProcName,
                        const vb::String& sProcType, const vb::String& sKind,
                        const vb::String& sBoundary, const vb::String& sSeverity,
                        const vb::String& sRetry, bool bTrace) const;
    vb::String GetTraceExit(std::int32_t lTemplate, const vb::String& sModuleName,
                            const vb::String& sProcName, const vb::String& sProcType,
                            const vb::String& sKind) const;

    // What a procedure's code says of its template: the name on its
    // signature line (empty when none) with the number of the file's
    // template of that name (0 when none), whether it is locked, and, without
    // a name, whether it has error handling of its own.
    struct tSignatureRead {
        vb::String sName;
        std::int32_t lTemplate = 0;
        bool bLocked = false;
        bool bBespoke = false;
        std::int32_t lLine = 0; // the signature line; 0 when none
    };

    // Remover and reader (CTemplateRemove.cpp, CTemplateBlock.cpp)
    // The signature on line i, when the line is a signature line that gives
    // a value.
    std::optional<tSignatureRead> SignatureAt(const MXString::TokenList& asLines,
                                              const codetext::NormalForms& asNormal,
                                              std::int32_t i) const;
    // The signature where the writer puts it: the first line after the
    // declaration that is not empty; in a declarations section, the one
    // ReadSection reads.
    std::optional<tSignatureRead> SignatureOf(const MXString::TokenList& asLines,
                                              const codetext::NormalForms& asNormal,
                                              const vb::String& sProcName,
                                              std::int32_t lFirstBody) const;
    // Every signature line of a declarations section that gives a value, in
    // order.
    std::vector<tSignatureRead> SectionSignatures(const MXString::TokenList& asLines,
                                                  const codetext::NormalForms& asNormal) const;
    // The first of them that the writer may have written: the lock alone,
    // or the name of a module template of the file; 0 when none. A comment
    // of the developer's that reads as another name is left to be his.
    std::int32_t OwnSignatureLine(const std::vector<tSignatureRead>& signatures) const;
    // Whether the code has error handling of its own: On Error lines that
    // leave a handler set or a Resume Next open.
    static bool HasOwnErrorHandling(const MXString::TokenList& asLines,
                                    const codetext::NormalForms& asNormal);
    // The template name a settings object gets from what was read: empty,
    // "(bespoke)", "[name]" for a name the file lacks, or the template's own.
    vb::String ReadBackName(const tSignatureRead& read) const;
    // The line without its trace-exit statements; none when it holds one
    // that cannot be taken out without changing the rest of the line. An
    // Exit that ends the line may name its type on the next, `sNextLine`.
    std::optional<vb::String> RemoveTraceExits(std::int32_t lTemplate, const vb::String& sLine,
                                               const vb::String& sProcType,
                                               std::string_view sNextLine) const;
    void CheckLines(const MXString::TokenList& asCode, const codetext::NormalForms& asNormal,
                    std::int32_t lFirstCode, std::int32_t lLastCode, std::int32_t lFirstRecord,
                    std::int32_t lLastRecord, bool& bErrors);
    // How many non-empty code lines of the range the records do not account
    // for, counted no further than lLimit, leaving bMatched as the check set
    // it; with bReport, every such line is reported.
    std::int32_t Unaccounted(const MXString::TokenList& asCode,
                             const codetext::NormalForms& asNormal, std::int32_t lFirstCode,
                             std::int32_t lLastCode, std::int32_t lFirstRecord,
                             std::int32_t lLastRecord, std::int32_t lLimit, bool bReport);
    // Where a template's footer stands in a procedure's code, and how many
    // lines from its first to the procedure's end it does not account for.
    struct tFooter {
        std::int32_t lBodyEnd = 0, lFireStart = 0, lFireEnd = 0;
        std::int32_t lUnaccounted = 0;
    };
    // The footer that leaves the fewest lines unaccounted for, and of those
    // the first: it begins at a line after lBodyStart that the #BodyEnd
    // pattern finds, and its fire-exit section, if any, at the first line
    // after that which the #FireExitStart pattern finds and ends at a line
    // that the #FireExitEnd pattern finds. lBodyEnd is 0 when there is none.
    // bMatched is left as the check of a footer that accounts for every line
    // set it.
    tFooter BestFooter(std::int32_t lTemplate, const MXString::TokenList& asCode,
                       const codetext::NormalForms& asNormal, std::int32_t lBodyStart,
                       std::int32_t lEndLine);
    // Where a procedure template's block stands in a procedure's code, as
    // the remover takes it out: the first line the #BodyStart pattern finds
    // after the declaration, and the best footer after it. Without a footer
    // after the body's start, its lines as each is found on its own, and
    // lUnaccounted 1.
    struct tProcBlock {
        codetext::ProcShape shape;
        std::int32_t lBodyStart = 0;
        tFooter footer;
        // Found whole: every boundary found, in order.
        bool bFound = false;
    };
    tProcBlock FindProcBlock(std::int32_t lTemplate, const MXString::TokenList& asLines,
                             const codetext::NormalForms& asNormal,
                             const codetext::ProcShape& shape);
    // RemoveTemplate for template lTemplate on code already split, with the
    // shape of a procedure's code; `block` is where the block was found.
    void RemoveFrom(std::int32_t lTemplate, const vb::String& sProcName,
                    const MXString::TokenList& asLines, const codetext::NormalForms& asNormal,
                    const codetext::ProcShape& shape, vb::String& sProcCode, tProcBlock& block,
                    bool& bErrors);
    // Reports signature line i of the code, which a removal would leave in
    // it to be read again.
    void ReportLeftSignature(const MXString::TokenList& asLines, std::int32_t i);
    // The first line of lines lFrom..lTo from which they hold a whole copy
    // of the template's records lFirstRecord..lLastRecord: its lines of
    // code, as written for some choice of conditions, in order, with only
    // empty and comment lines between them (line numbers aside); 0 when
    // none, or when every such record is conditional.
    std::int32_t WholeCopyAt(const MXString::TokenList& asLines,
                             const codetext::NormalForms& asNormal, std::int32_t lFrom,
                             std::int32_t lTo, std::int32_t lFirstRecord,
                             std::int32_t lLastRecord) const;
    // Reports a whole copy of the records in lines lFrom..lTo, named sWhat
    // ("header"); true when there is one.
    bool ReportWholeCopy(const char* sWhat, const MXString::TokenList& asLines,
                         const codetext::NormalForms& asNormal, std::int32_t lFrom,
                         std::int32_t lTo, std::int32_t lFirstRecord, std::int32_t lLastRecord);
    // Where a module template's block stands in a declarations section: the
    // first of its signature lines, wherever the developer's lines put it,
    // that the template's lines follow in order, a conditional one there or
    // not as the block's own settings say. Without one, a block whose lines
    // all stand in order with only lines of the developer's between them,
    // which none of the template's lines could be, is found split: it is
    // read, but not taken out.
    struct tModuleBlock {
        std::int32_t lFirst = 0, lLast = 0; // lFirst 0: not found
        std::int32_t lSplit = 0;            // split: the first of the developer's lines inside
        std::uint8_t mConditions = 0;       // the conditions that held (ConditionBit)
        valueline::Choices oChoices;        // the values the block leaves possible
        std::array<bool, valueline::kValueCount> abFound{}; // a line of the block holds it
        vb::String sMismatch;                               // not found or split: why, in words
    };
    // `signatures`: the section's (SectionSignatures), when already read.
    tModuleBlock FindModuleBlock(std::int32_t lTemplate, const MXString::TokenList& asLines,
                                 const codetext::NormalForms& asNormal,
                                 const std::vector<tSignatureRead>* signatures = nullptr) const;
    // The signature line a declarations section's settings are read from,
    // and the block it begins, if it begins one: the first signature line
    // that begins a block of the module template it names, wherever the
    // developer's lines put it; else the one where the writer puts it,
    // right after the leading lines; else the first the writer may have
    // written (OwnSignatureLine).
    struct tSectionRead {
        std::optional<tSignatureRead> signature;
        tModuleBlock block;
    };
    tSectionRead ReadSection(const MXString::TokenList& asLines,
                             const codetext::NormalForms& asNormal) const;
    // The bit of a condition that decides whether lines are written
    // ("boundary", "severity", "retry", "trace"); 0 for none or another.
    static std::uint8_t ConditionBit(const vb::String& sCondition);
    bool IsSignature(const vb::String& sNormalLine) const;
    // The signature template's line the writer fills in (its first script
    // line); 0 when it has none, and no signature line is written.
    std::int32_t SignatureRecord() const;
    // Whether a script record of the template was written into the code the
    // last check went over: unconditional, or its condition held there.
    bool LineWritten(std::int32_t lTemplate, std::int32_t lRecord) const;
    // How the template's lines under a condition tell in the code whether it
    // held: by the lines that are not empty, if it has any (`bAny`), and
    // whether the last check matched one of them (`bMatched`).
    struct tConditionTold {
        bool bAny = false;
        bool bMatched = false;
    };
    tConditionTold ConditionTold(std::int32_t lTemplate, const vb::String& sCondition) const;
    // How many empty lines the template wrote in a row from record lFrom on,
    // walking by lStep (1 or -1) up to a directive or a line written that is
    // not empty.
    std::int32_t BlankLinesWritten(std::int32_t lTemplate, std::int32_t lFrom,
                                   std::int32_t lStep) const;
    // Whether a code line, as written, can match the pattern or a signature
    // record: its normal form begins as every match does (LiteralPrefix).
    // Lines that cannot are never normalised.
    static bool MayMatch(const tPattern& sLike, std::string_view sLine);
    // Whether code line i is the line by which the remover finds `slot` of
    // template `t`; its normal form is made only when its start may match.
    static bool SlotMatches(const tTemplate& t, Slot slot, const MXString::TokenList& asLines,
                            const codetext::NormalForms& asNormal, std::int32_t i);
    bool MaybeSignature(std::string_view sLine) const;
    bool MatchesRecord(std::int32_t lRecord, const vb::String& sNormalLine) const;
    // Whether line i is the record as the writer writes it: matched, and a
    // comment with its case too.
    bool WrittenAs(std::int32_t lRecord, const MXString::TokenList& asLines,
                   const codetext::NormalForms& asNormal, std::int32_t i) const;

    // Reading values back (CTemplateReadValues.cpp)
    // A script line of a template that holds a value's placeholder: the
    // choices of values for which it is written, and whether its condition
    // names a value (it is left out only when that value is empty).
    struct tValueRecord {
        std::int32_t lRecord;
        valueline::ValueLine oLine;
        valueline::Choices oWritten;
        bool bValueCondition;
        bool bFireSection; // the developer's code after the first write
    };
    const std::vector<tValueRecord>& ValueRecords(std::int32_t lTemplate) const;
    // The boundary, severity and retry that code written by template
    // lTemplate holds: each a constant number, 0 when empty or not found;
    // and every number the code leaves possible (bit n for number n).
    struct tValuesRead {
        std::array<std::int32_t, valueline::kValueCount> aeValue{};
        std::array<std::uint32_t, valueline::kValueCount> alPossible{};
    };
    // Read from the lines of the block alone (alBlock, in order, the
    // signature line left out).
    tValuesRead ReadValues(std::int32_t lTemplate, const MXString::TokenList& asLines,
                           const codetext::NormalForms& asNormal,
                           const std::vector<std::int32_t>& alBlock) const;
    // The values a set of choices leaves, for the values found on lines of
    // the block: of several choices, the one that reads the most values.
    static tValuesRead ValuesOf(const valueline::Choices& oChoices,
                                const std::array<bool, valueline::kValueCount>& abFound);
    // Whether the block's lines hold one of the template's lines of
    // condition trace that are not empty (the fire-exit section left out).
    bool TraceRead(std::int32_t lTemplate, const MXString::TokenList& asLines,
                   const codetext::NormalForms& asNormal,
                   const std::vector<std::int32_t>& alBlock) const;
    // Whether the code can tell that a procedure is traced: the template
    // writes lines of condition trace, or a trace exit.
    bool TraceHeld(std::int32_t lTemplate) const;
    // What the code says of its settings, each read from its block alone.
    struct tSettingsRead {
        tSignatureRead signature;
        bool bBlock = false; // the template's block was found and read
        tValuesRead values;
        bool bTrace = false;
    };
    // ReadBackOf the settings read.
    vb::String ReadBackOf(const tSettingsRead& settings, std::int32_t lTemplate,
                          const tWritten& written);
    // `shape`: a procedure's (unused for a declarations section); `known`:
    // where the remover found the block of the template the code names.
    tSettingsRead ReadSettings(const MXString::TokenList& asLines,
                               const codetext::NormalForms& asNormal, const vb::String& sProcName,
                               const codetext::ProcShape& shape, const tProcBlock* known = nullptr);

    // Line numbering (CTemplateLineNumbers.cpp)
    vb::String DoLineNumbers(MXString::TokenList& asLine, std::int32_t lStartLine,
                             std::int32_t lEndLine, std::int32_t eAction, bool& bErrors);
    bool CheckLineNumberReferences(const MXString::TokenList& asLine, std::int32_t lStartLine,
                                   std::int32_t lEndLine);

    std::vector<tTemplate> matTemplate = std::vector<tTemplate>(1);
    std::vector<tLine> matLine = std::vector<tLine>(1);
    // Lower-cased template name -> the first template of that name.
    std::unordered_map<vb::String, std::int32_t> mmTemplateByName;
    // Per template, made when its values are first read.
    mutable std::vector<std::optional<std::vector<tValueRecord>>> mavValueRecords;
    // The records a whole copy holds lines of, and which of them it begins
    // with (WholeCopyAt), per range of records: made when first looked for.
    struct tCopyRecords {
        std::vector<std::int32_t> alRecords;
        std::size_t anchor = 0; // alRecords.size(): none is always written
        // Lines a copy takes from its anchor on: one for each record there
        // that is always written.
        std::int32_t lLines = 0;
    };
    mutable std::unordered_map<std::int64_t, tCopyRecords> mmCopyRecords;
    // Per template, what all its lines declare, placeholders unfilled, and
    // the names lower-cased as code is searched for them; made at its first
    // write.
    struct tDeclared {
        codetext::Declarations declared;
        std::vector<vb::String> asLowerNames;
    };
    mutable std::vector<std::optional<tDeclared>> mavDeclared;
    // ModuleTemplateNames, gathered at its first call.
    mutable std::optional<std::vector<vb::String>> masModuleNames;
    // Template lTemplate's lines, from 1, each as written with every
    // placeholder a part of a name (CTemplateModuleNames.cpp).
    MXString::TokenList UnfilledLines(std::int32_t lTemplate) const;
    std::int32_t mlTemplates = 0;
    std::int32_t mlLines = 0;
    std::int32_t mlErrors = 0;
    std::int32_t mlProcessed = 0;
    std::int32_t mlFailures = 0;
};
