#pragma once
// The editable text of one component file. Code lines are the lines the code
// window shows; hidden lines (the header and each member's attribute lines)
// stay where they are and travel with the code line they follow. Nothing
// outside the edited lines changes a byte.
//
// Edits cost what they touch: the lines sit in a gap buffer, and the scan of
// the code is brought up to date by scanning again only the procedures
// around the edits made since it was last asked for.

#include "platform/vbide/source/AttributeLine.h"
#include "platform/vbide/source/CodeScan.h"
#include "platform/vbide/source/GapBuffer.h"
#include "platform/vbide/source/SourceText.h"

#include <memory>
#include <optional>
#include <vector>

namespace vbide {

class ModuleText {
public:
    // `text` as parsed, with header lines marked hidden; attribute lines of
    // the code area are recognised here.
    explicit ModuleText(SourceText text);

    int CountOfLines() const { return static_cast<int>(code_.size()); }
    const vb::String& Line(int line) const { return code_[line - 1].text; }
    const CodeScan& Scan() const;
    // Refused procedures as the scan last knew them: without bringing it up
    // to date, so that a deletion and the insertion that follows it are
    // scanned once, together.
    int KnownRefusals() const { return scan_ ? scan_->refusals : Scan().refusals; }

    // Attribute lines that follow no declaration of their member, and
    // module attributes among the code.
    std::vector<FileProblem> StrayAttributes() const;
    // File line (1-based) of a code line.
    int FileLine(int codeLine) const;

    // Lines `start` to `start + count - 1` go, with the attribute lines that
    // follow them; those are kept aside and come back, each one, under the
    // declaration line they followed (the same member, the same kind of
    // procedure, the same one of its declarations) when it is inserted
    // again.
    void Delete(int start, int count);
    // Inserts before `line`; CountOfLines() + 1 appends. New lines take the
    // file's usual line end; where lines were just deleted, those inserted
    // in their place that were among them (line numbers and indentation
    // aside, or with text put into them or taken out) keep their own.
    void Insert(int line, std::vector<vb::String> lines);

    // A member attribute line: the code line it follows and its place among
    // the attribute lines there.
    struct Attribute {
        int anchor;
        size_t slot;
        AttributeLine parsed;
    };
    std::vector<Attribute> AttributesOf(const ScannedMember& member) const;
    void SetAttributeText(const Attribute& attribute, vb::String text);
    void EraseAttribute(const Attribute& attribute);
    // Adds an attribute line after code line `anchor`: before the one in
    // slot `before`, or after the last when `before` is npos.
    void InsertAttribute(int anchor, size_t before, vb::String text);

    vb::String Join() const;
    // Whether Join() would give exactly `bytes`, without building it.
    bool Reproduces(std::string_view bytes) const;
    bool Changed() const { return changed_; }
    void MarkSaved() {
        changed_ = false;
        stash_.clear();
    }

private:
    struct CodeLine {
        vb::String text;
        LineEnd end = LineEnd::None;
        std::unique_ptr<std::vector<SourceLine>> hidden; // the attribute lines behind it
    };
    // An attribute line of a deleted declaration and the declaration it
    // followed: its member, the kind of procedure, and which of the
    // declarations of that name and kind (alternatives under conditional
    // compilation).
    struct Stashed {
        SourceLine line;
        vb::String member;
        vbext_MemberType type;
        vbext_ProcKind kind;
        int ordinal;
    };
    // Code lines first..lastOld of the scanned code were replaced and what
    // follows moved by delta.
    struct Edit {
        int first, lastOld, delta;
    };
    // The lines the last edit deleted, kept while their line ends differ
    // from the file's usual one, for lines inserted in their place.
    struct Deleted {
        int line;
        std::vector<vb::String> texts;
        std::vector<LineEnd> ends;
    };

    // Each line's text and then its line end, in file order.
    template <class Put> void ForEachPiece(Put&& put) const;
    std::vector<SourceLine>& Group(int codeLine);
    std::vector<std::string_view> Views(int first, int last) const;
    void Stash(int codeLine);
    void RestoreStashed(int from, int to);
    void KeepLineEnds(std::vector<CodeLine>& added);
    // Records an edit of lines first..last, before it is made.
    void Edited(int first, int last, int delta);
    void ApplyPending() const;

    std::vector<SourceLine> head_; // hidden lines before the first code line
    GapBuffer<CodeLine> code_;
    bool endsWithLineEnd_ = false;
    LineEnd newLineEnd_ = LineEnd::CrLf;
    bool changed_ = false;
    std::vector<Stashed> stash_;
    std::optional<Deleted> deleted_;
    mutable std::unique_ptr<CodeScan> scan_;
    mutable std::optional<Edit> pending_; // made since the scan
};

} // namespace vbide
