#pragma once
// The editable text of one component file. Code lines are the lines the code
// window shows; hidden lines (the header and each member's attribute lines)
// stay where they are and travel with the code line they follow. Nothing
// outside the edited lines changes a byte.

#include "platform/vbide/source/AttributeLine.h"
#include "platform/vbide/source/CodeScan.h"
#include "platform/vbide/source/SourceText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vbide {

class ModuleText {
public:
    // `text` as parsed, with header lines marked hidden; attribute lines of
    // the code area are recognised here.
    explicit ModuleText(SourceText text);

    int CountOfLines() const { return static_cast<int>(CodeLines().size()); }
    const vb::String& Line(int line) const { return text_.lines[CodeLines()[line - 1]].text; }
    const CodeScan& Scan() const;

    // Attribute lines that follow no declaration of their member, and
    // module attributes among the code.
    std::vector<FileProblem> StrayAttributes() const;
    // File line (1-based) of a code line.
    int FileLine(int codeLine) const { return static_cast<int>(CodeLines()[codeLine - 1]) + 1; }

    // Lines `start` to `start + count - 1` go, with the attribute lines that
    // follow them; those are kept aside and come back when a declaration of
    // the same member is inserted again.
    void Delete(int start, int count);
    // Inserts before `line`; CountOfLines() + 1 appends.
    void Insert(int line, const std::vector<vb::String>& lines);

    // A member attribute line and where it stands.
    struct Attribute {
        size_t index; // physical line
        int anchor;   // the code line it follows
        AttributeLine parsed;
    };
    std::vector<Attribute> AttributesOf(const ScannedMember& member) const;
    void SetPhysicalText(size_t index, vb::String text);
    void ErasePhysical(size_t index);
    // Adds an attribute line to the group that follows the member's
    // declaration: before physical line `before`, or at the group's end when
    // `before` is npos.
    void InsertAttribute(const ScannedMember& member, size_t before, vb::String text);

    vb::String Join() const { return text_.Join(); }
    bool Changed() const { return changed_; }
    void MarkSaved() {
        changed_ = false;
        stash_.clear();
    }

private:
    const std::vector<std::uint32_t>& CodeLines() const;
    void Invalidate(bool code);
    // Physical index one past the hidden lines that follow a code line.
    size_t GroupEnd(int codeLine) const;
    void RestoreStashed(int from, int to);

    SourceText text_;
    bool changed_ = false;
    std::vector<SourceLine> stash_;                // attribute lines of deleted declarations
    mutable std::vector<std::uint32_t> codeLines_; // physical index of each code line
    mutable bool codeLinesValid_ = false;
    mutable std::unique_ptr<CodeScan> scan_;
};

// An attribute line of a member in the code area (not a module attribute).
bool IsMemberAttributeLine(std::string_view line);

} // namespace vbide
