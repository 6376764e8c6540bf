#include "platform/vbide/source/ModuleText.h"

#include "platform/vbide/source/Text.h"

#include <algorithm>

namespace vbide {

ModuleText::ModuleText(SourceText text)
    : endsWithLineEnd_(text.endsWithLineEnd), newLineEnd_(text.newLineEnd) {
    std::vector<CodeLine> code;
    for (auto& line : text.lines) {
        if (!line.hidden && ParseAttributeLine(line.text)) line.hidden = true;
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
    code_.Insert(0, std::make_move_iterator(code.begin()), std::make_move_iterator(code.end()));
}

std::vector<SourceLine>& ModuleText::Group(int codeLine) {
    auto& hidden = code_[codeLine - 1].hidden;
    if (!hidden) hidden = std::make_unique<std::vector<SourceLine>>();
    return *hidden;
}

// --- the scan --------------------------------------------------------------------

std::vector<std::string_view> ModuleText::Views(int first, int last) const {
    std::vector<std::string_view> views;
    views.reserve(std::max(last - first + 1, 0));
    for (int i = first; i <= last; ++i)
        views.emplace_back(code_[i - 1].text);
    return views;
}

const CodeScan& ModuleText::Scan() const {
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
    UpdateScan(*scan_, edit.first, edit.lastOld, edit.delta, CountOfLines(),
               [this](int first, int last) { return Views(first, last); });
}

// Called before the lines change, so that the scan can catch up with an
// earlier edit on the lines that edit left.
void ModuleText::Edited(int first, int last, int delta) {
    changed_ = true;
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
    for (int line = start; line < start + count; ++line)
        if (code_[line - 1].hidden && !code_[line - 1].hidden->empty()) Stash(line);
    Edited(start, start + count - 1, -count);
    code_.Erase(start - 1, count);
}

void ModuleText::Stash(int codeLine) {
    const CodeScan& scan = Scan();
    auto& group = *code_[codeLine - 1].hidden;
    for (auto& line : group) {
        Stashed stashed{std::move(line), {}, vbext_mt_Method, vbext_pk_Proc, 0};
        if (auto attr = ParseAttributeLine(stashed.line.text); attr && !attr->member.empty()) {
            stashed.member = vb::String(attr->member);
            // The member of that name that was declared on this line.
            for (auto type : {vbext_mt_Method, vbext_mt_Property, vbext_mt_Variable, vbext_mt_Event,
                              vbext_mt_Const}) {
                const int m = scan.FindMember(stashed.member, type);
                if (m < 0) continue;
                const auto anchors = scan.AnchorsOf(scan.members[m]);
                const auto at = std::find_if(anchors.begin(), anchors.end(),
                                             [&](const Anchor& a) { return a.line == codeLine; });
                if (at == anchors.end()) continue;
                stashed.type = type;
                stashed.kind = at->kind;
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
    const int count = static_cast<int>(lines.size());
    Edited(line, line - 1, count);
    code_.Insert(line - 1, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    if (!stash_.empty()) RestoreStashed(line, line + count - 1);
}

void ModuleText::RestoreStashed(int from, int to) {
    const CodeScan& scan = Scan();
    for (auto it = stash_.begin(); it != stash_.end();) {
        const int m = it->member.empty() ? -1 : scan.FindMember(it->member, it->type);
        std::optional<Anchor> anchor;
        if (m >= 0) {
            int ordinal = it->ordinal;
            for (const Anchor& a : scan.AnchorsOf(scan.members[m]))
                if (a.kind == it->kind && ordinal-- == 0) anchor = a;
        }
        if (!anchor || anchor->line < from || anchor->line > to) {
            ++it;
            continue;
        }
        // A value written again meanwhile wins over the old line.
        const auto key = ParseAttributeLine(it->line.text)->key;
        const auto present = AttributesOf(scan.members[m]);
        if (std::any_of(present.begin(), present.end(), [&](const Attribute& a) {
                return text::EqualsNoCase(a.parsed.key, key);
            })) {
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

    int fileLine = 0;
    auto check = [&](const SourceLine& line, int codeLine) {
        ++fileLine;
        auto attr = ParseAttributeLine(line.text);
        if (!attr) return; // part of the header
        if (attr->member.empty()) {
            if (codeLine > 0) problems.push_back({fileLine, "a module attribute among the code"});
            return;
        }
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
        ++fileLine;
        if (const auto& hidden = code_[codeLine - 1].hidden)
            for (const auto& line : *hidden)
                check(line, codeLine);
    }
    return problems;
}

vb::String ModuleText::Join() const {
    size_t total = head_.size() + code_.size();
    size_t bytes = 0; // room for every line with the longest line end
    for (const auto& line : head_)
        bytes += line.text.size() + 2;
    for (size_t i = 0; i < code_.size(); ++i) {
        bytes += code_[i].text.size() + 2;
        if (!code_[i].hidden) continue;
        total += code_[i].hidden->size();
        for (const auto& line : *code_[i].hidden)
            bytes += line.text.size() + 2;
    }
    vb::String out;
    out.reserve(bytes);
    size_t written = 0;
    // Each line keeps its own line end; one that had none (the file's last)
    // gets the file's usual one once something follows it.
    auto put = [&](const vb::String& text, LineEnd end) {
        out += text;
        if (++written == total && !endsWithLineEnd_) return;
        out += LineEndBytes(end == LineEnd::None ? newLineEnd_ : end);
    };
    for (const auto& line : head_)
        put(line.text, line.end);
    for (size_t i = 0; i < code_.size(); ++i) {
        put(code_[i].text, code_[i].end);
        if (code_[i].hidden)
            for (const auto& line : *code_[i].hidden)
                put(line.text, line.end);
    }
    return out;
}

} // namespace vbide
