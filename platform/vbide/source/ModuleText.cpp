/*
 * Holds a module's lines as code lines in a gap buffer, each carrying the hidden lines that follow
 * it, plus a header before the first code line. Edits go through Delete and Insert. These record a
 * pending Edit before the lines change, merging neighbouring edits, so Scan() rescans only the
 * touched range. Delete moves attribute groups into stash_ and keeps unusual line ends in
 * deleted_. The Insert that follows puts them back under matching declarations and reuses those
 * ends. ForEachPiece walks every line in file order for Join and Reproduces.
 */
#include "platform/vbide/source/ModuleText.h"

#include "platform/vbide/source/LineMatch.h"
#include "platform/vbide/source/Text.h"

#include <algorithm>

namespace vbide {

// The first pass marks code-area attribute lines hidden and counts the rest, so `code` is
// allocated once at its exact size.
ModuleText::ModuleText(SourceText text)
    : endsWithLineEnd_(text.endsWithLineEnd), newLineEnd_(text.newLineEnd) {
    // The code lines counted first, so that they are stored once and exactly.
    size_t codeLines = 0;
    for (auto& line : text.lines) {
        if (!line.hidden && ParseAttributeLine(line.text)) line.hidden = true;
        if (!line.hidden) ++codeLines;
    }
    std::vector<CodeLine> code;
    code.reserve(codeLines);
    for (auto& line : text.lines) {
        if (!line.hidden) {
            code.push_back({std::move(line.text), line.end, nullptr});
        } else if (code.empty()) {
            head_.push_back(std::move(line));
        } else {
            auto& hidden = code.back().hidden;
            if (!hidden) hidden = std::make_unique<std::vector<SourceLine>>();
            hidden->push_back(std::move(line));
        }
    }
    code_ = GapBuffer<CodeLine>(std::move(code));
}

// `codeLine` is 1-based. An empty group is created on demand, so callers can always index or
// append.
std::vector<SourceLine>& ModuleText::Group(int codeLine) {
    auto& hidden = code_[codeLine - 1].hidden;
    if (!hidden) hidden = std::make_unique<std::vector<SourceLine>>();
    return *hidden;
}

// --- the scan --------------------------------------------------------------------

std::vector<std::string_view> ModuleText::Views(int first, int last) const {
    std::vector<std::string_view> views;
    // When first > last this gives an empty list. The views point into the stored texts and stay
    // valid only until those lines change.
    views.reserve(std::max(last - first + 1, 0));
    for (int i = first; i <= last; ++i)
        views.emplace_back(code_[i - 1].text);
    return views;
}

const CodeScan& ModuleText::Scan() const {
    // A full scan already covers any recorded edit, so the pending one is dropped. Later calls
    // apply the single merged edit instead.
    if (!scan_) {
        scan_ = std::make_unique<CodeScan>(ScanCode(Views(1, CountOfLines())));
        pending_.reset();
    }
    ApplyPending();
    return *scan_;
}

void ModuleText::ApplyPending() const {
    if (!pending_) return;
    const Edit edit = *pending_;
    pending_.reset();
    // The line count used is the current one, after every edit folded into `edit`.
    UpdateScan(*scan_, edit.first, edit.lastOld, edit.delta, CountOfLines(),
               [this](int first, int last) { return Views(first, last); });
}

// Called before the lines change, so that the scan can catch up with an
// earlier edit on the lines that edit left.
void ModuleText::Edited(int first, int last, int delta) {
    changed_ = true;
    // With no scan yet, nothing needs tracking; the first Scan() reads everything.
    if (!scan_) return; // scanned whole when first asked for
    if (pending_) {
        // Where the pending edit's lines stand now.
        const Edit& p = *pending_;
        const int pendingLast = p.lastOld + p.delta;
        if (first > pendingLast + 1 || last < p.first - 1) {
            // Apart from it: the scan catches up with it first.
            ApplyPending();
        } else {
            const int lastOld = last > pendingLast ? last - p.delta : p.lastOld;
            pending_ =
                Edit{std::min(p.first, first), std::max(p.lastOld, lastOld), p.delta + delta};
            return;
        }
    }
    pending_ = Edit{first, last, delta};
}

// --- editing ---------------------------------------------------------------------

void ModuleText::Delete(int start, int count) {
    if (count <= 0) return;
    // Groups are stashed before Edited and before the erase, while the scan still shows the
    // declarations on these lines.
    for (int line = start; line < start + count; ++line)
        if (code_[line - 1].hidden && !code_[line - 1].hidden->empty()) Stash(line);
    Edited(start, start + count - 1, -count);
    deleted_.reset();
    for (int line = start; line < start + count; ++line) {
        const LineEnd end = code_[line - 1].end;
        // deleted_ is kept only when some deleted line ends differently from the file's usual end;
        // otherwise only the usual or no end would be restored.
        if (end == newLineEnd_ || end == LineEnd::None) continue;
        // A line end of its own among them: kept for lines put back.
        deleted_ = Deleted{start, {}, {}};
        for (int i = start; i < start + count; ++i) {
            // The texts are moved out because these lines are erased right after.
            deleted_->texts.push_back(std::move(code_[i - 1].text));
            deleted_->ends.push_back(code_[i - 1].end);
        }
        break;
    }
    code_.Erase(start - 1, count);
}

void ModuleText::Stash(int codeLine) {
    const CodeScan& scan = Scan();
    auto& group = *code_[codeLine - 1].hidden;
    for (auto& line : group) {
        Stashed stashed{std::move(line), {}, vbext_mt_Method, vbext_pk_Proc, 0};
        // Lines without a member, such as module attributes, are stashed with an empty name, so
        // RestoreStashed never places them. They remain in stash_ until MarkSaved.
        if (auto attr = ParseAttributeLine(stashed.line.text); attr && !attr->member.empty()) {
            stashed.member = vb::String(attr->member);
            // The declaration of that name on this line.
            for (auto type : {vbext_mt_Method, vbext_mt_Property, vbext_mt_Variable, vbext_mt_Event,
                              vbext_mt_Const}) {
                const auto anchors = scan.AnchorsNamed(stashed.member, type);
                const auto at = std::find_if(anchors.begin(), anchors.end(),
                                             [&](const Anchor& a) { return a.line == codeLine; });
                if (at == anchors.end()) continue;
                stashed.type = type;
                stashed.kind = at->kind;
                // The ordinal counts earlier declarations of this name, type and kind. Deleting
                // the second of two conditional `Property Get X` alternatives records ordinal 1.
                stashed.ordinal = static_cast<int>(std::count_if(
                    anchors.begin(), at, [&](const Anchor& a) { return a.kind == at->kind; }));
                break;
            }
        }
        stash_.push_back(std::move(stashed));
    }
    group.clear();
}

void ModuleText::Insert(int line, std::vector<vb::String> lines) {
    if (lines.empty()) return;
    std::vector<CodeLine> added;
    added.reserve(lines.size());
    for (auto& l : lines)
        added.push_back({std::move(l), newLineEnd_, nullptr});
    // Only an insertion exactly where the last deletion happened reuses its line ends. Resetting
    // afterwards means a later insert never does.
    if (deleted_ && deleted_->line == line) KeepLineEnds(added);
    deleted_.reset();
    const int count = static_cast<int>(added.size());
    // No old lines are replaced (last = first - 1) and count lines are added.
    Edited(line, line - 1, count);
    code_.Insert(line - 1, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    // Restoring after the insertion lets the scan see the new declarations.
    if (!stash_.empty()) RestoreStashed(line, line + count - 1);
}

namespace {

// A line as an edit may give it back: without a line number in front and
// without the blanks before its code.
std::string_view Unnumbered(std::string_view line) {
    const vb::LineLabel label = vb::ReadLineLabel(line);
    // The number is a view into `line`, so the prefix removed runs to the end of the number.
    if (!label.number.empty())
        line.remove_prefix(label.number.data() + label.number.size() - line.data());
    return text::TrimBlanksLeft(line);
}

// One line is the other with text put in somewhere (a statement added in
// front of an Exit, say), or taken out.
bool ChangedInPlace(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    // An empty shorter line would otherwise match every line.
    if (a.empty()) return false;
    const size_t front = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    const size_t back = std::mismatch(a.rbegin(), a.rend(), b.rbegin()).first - a.rbegin();
    // The common prefix and suffix together cover the shorter line. For example, "Exit Sub"
    // against "x = 1: Exit Sub" has front 0 and back 8 >= 8, so they match.
    return front + back >= a.size();
}

} // namespace

void ModuleText::KeepLineEnds(std::vector<CodeLine>& added) {
    const Deleted& old = *deleted_;
    std::vector<std::string_view> was, now;
    for (const auto& t : old.texts)
        was.push_back(Unnumbered(t));
    for (const auto& l : added)
        now.push_back(Unnumbered(l.text));
    const int oldCount = static_cast<int>(was.size()), newCount = static_cast<int>(now.size());
    std::vector<int> match =
        MatchLines(oldCount, newCount, [&](int i, int j) { return was[i] == now[j]; });
    // Between two lines found again, the lines changed in place.
    for (int j = 0, i = 0; j < newCount;) {
        if (match[j] >= 0) {
            i = match[j++] + 1;
            continue;
        }
        const int j0 = j;
        while (j < newCount && match[j] < 0)
            ++j;
        // A run reaching the end may use every old line after the last match.
        const int i1 = j < newCount ? match[j] : oldCount;
        const std::vector<int> changed = MatchLines(
            i1 - i, j - j0, [&](int a, int b) { return ChangedInPlace(was[i + a], now[j0 + b]); });
        for (int b = 0; b < j - j0; ++b)
            if (changed[b] >= 0) match[j0 + b] = i + changed[b];
    }
    for (int j = 0; j < newCount; ++j)
        if (match[j] >= 0) added[j].end = old.ends[match[j]];
}

void ModuleText::RestoreStashed(int from, int to) {
    // Inserted lines carry no attribute lines of their own: each one kept
    // aside returns under its declaration, repeated ones too.
    const CodeScan& scan = Scan();
    for (auto it = stash_.begin(); it != stash_.end();) {
        std::optional<Anchor> anchor;
        if (!it->member.empty()) {
            int ordinal = it->ordinal;
            for (const Anchor& a : scan.AnchorsNamed(it->member, it->type))
                if (a.kind == it->kind && ordinal-- == 0) anchor = a;
        }
        // Entries whose declaration is not among the inserted lines stay stashed for a later
        // insert.
        if (!anchor || anchor->line < from || anchor->line > to) {
            ++it;
            continue;
        }
        Group(anchor->line).push_back(std::move(it->line));
        it = stash_.erase(it);
    }
}

// --- attribute lines ---------------------------------------------------------------

std::vector<ModuleText::Attribute> ModuleText::AttributesOf(const ScannedMember& member) const {
    std::vector<Attribute> out;
    for (const Anchor& anchor : Scan().AnchorsOf(member)) {
        const auto& hidden = code_[anchor.line - 1].hidden;
        // `slot` indexes the whole group, including lines for other members. It stays valid only
        // until that group changes.
        for (size_t slot = 0; hidden && slot < hidden->size(); ++slot) {
            auto attr = ParseAttributeLine((*hidden)[slot].text);
            if (attr && text::EqualsNoCase(attr->member, member.name))
                out.push_back({anchor.line, slot, *attr});
        }
    }
    return out;
}

void ModuleText::SetAttributeText(const Attribute& attribute, vb::String text) {
    Group(attribute.anchor)[attribute.slot].text = std::move(text);
    changed_ = true;
}

void ModuleText::EraseAttribute(const Attribute& attribute) {
    auto& group = Group(attribute.anchor);
    group.erase(group.begin() + attribute.slot);
    changed_ = true;
}

void ModuleText::InsertAttribute(int anchor, size_t before, vb::String text) {
    auto& group = Group(anchor);
    // Clamping turns npos, or any position past the end, into appending.
    const size_t at = std::min(before, group.size());
    group.insert(group.begin() + at, {std::move(text), newLineEnd_, true});
    changed_ = true;
}

// --- the file ----------------------------------------------------------------------

int ModuleText::FileLine(int codeLine) const {
    int line = static_cast<int>(head_.size()) + codeLine;
    for (int i = 1; i < codeLine; ++i)
        if (const auto& hidden = code_[i - 1].hidden) line += static_cast<int>(hidden->size());
    return line;
}

std::vector<FileProblem> ModuleText::StrayAttributes() const {
    std::vector<FileProblem> problems;
    const CodeScan& scan = Scan();
    // Which members may carry attributes after each code line.
    std::vector<std::vector<int>> anchored(CountOfLines() + 1);
    for (size_t m = 0; m < scan.members.size(); ++m)
        for (const Anchor& a : scan.AnchorsOf(scan.members[m]))
            anchored[a.line].push_back(static_cast<int>(m));
    // A refused procedure's lines are never changed: its attribute lines
    // stay where they are, whatever they name.
    std::vector<bool> refused(CountOfLines() + 1);
    if (scan.refusals > 0)
        for (const ScannedProc& p : scan.Procs())
            if (!p.refusal.empty())
                std::fill(refused.begin() + p.start, refused.begin() + p.end + 1, true);

    int fileLine = 0;
    auto check = [&](const SourceLine& line, int codeLine) {
        ++fileLine;
        auto attr = ParseAttributeLine(line.text);
        // Non-attribute hidden lines belong to the header and are not checked.
        if (!attr) return; // part of the header
        if (attr->member.empty()) {
            if (codeLine > 0) problems.push_back({fileLine, "a module attribute among the code"});
            return;
        }
        // The header uses index 0, which is never refused and has no anchored members, so any
        // member attribute in the header is reported.
        if (refused[codeLine]) return;
        const auto& candidates = anchored[codeLine];
        bool known = std::any_of(candidates.begin(), candidates.end(), [&](int m) {
            return text::EqualsNoCase(scan.members[m].name, attr->member);
        });
        if (!known)
            problems.push_back({fileLine, "an attribute line for an unknown member '" +
                                              vb::String(attr->member) + "'"});
    };
    for (const auto& line : head_)
        check(line, 0);
    for (int codeLine = 1; codeLine <= CountOfLines(); ++codeLine) {
        // The code line itself also takes a file line before its hidden lines are counted.
        ++fileLine;
        if (const auto& hidden = code_[codeLine - 1].hidden)
            for (const auto& line : *hidden)
                check(line, codeLine);
    }
    return problems;
}

template <class Put> void ModuleText::ForEachPiece(Put&& put) const {
    size_t total = head_.size() + code_.size();
    for (size_t i = 0; i < code_.size(); ++i)
        if (code_[i].hidden) total += code_[i].hidden->size();
    size_t written = 0;
    // Each line keeps its own line end; one that had none (the file's last)
    // gets the file's usual one once something follows it.
    auto line = [&](const vb::String& text, LineEnd end) {
        put(std::string_view(text));
        // The total lets the very last line of the file skip its end when the file had none.
        if (++written == total && !endsWithLineEnd_) return;
        put(LineEndBytes(end == LineEnd::None ? newLineEnd_ : end));
    };
    for (const auto& l : head_)
        line(l.text, l.end);
    for (size_t i = 0; i < code_.size(); ++i) {
        line(code_[i].text, code_[i].end);
        if (code_[i].hidden)
            for (const auto& l : *code_[i].hidden)
                line(l.text, l.end);
    }
}

vb::String ModuleText::Join() const {
    size_t bytes = 0;
    // The first pass only sizes the result, so the string is allocated once.
    ForEachPiece([&](std::string_view piece) { bytes += piece.size(); });
    vb::String out;
    out.reserve(bytes);
    ForEachPiece([&](std::string_view piece) { out += piece; });
    return out;
}

bool ModuleText::Reproduces(std::string_view bytes) const {
    size_t at = 0;
    bool same = true;
    ForEachPiece([&](std::string_view piece) {
        // Once a piece differs, `same` stays false and later pieces are not compared. The final
        // check rejects trailing extra bytes.
        same = same && bytes.substr(at, piece.size()) == piece;
        at += piece.size();
    });
    return same && at == bytes.size();
}

} // namespace vbide
