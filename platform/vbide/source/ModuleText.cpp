#include "platform/vbide/source/ModuleText.h"

#include "platform/vbide/source/Text.h"

#include <algorithm>

namespace vbide {

bool IsMemberAttributeLine(std::string_view line) {
    auto attr = ParseAttributeLine(line);
    return attr && !attr->member.empty();
}

ModuleText::ModuleText(SourceText text) : text_(std::move(text)) {
    for (auto& line : text_.lines)
        if (!line.hidden && ParseAttributeLine(line.text)) line.hidden = true;
}

const std::vector<std::uint32_t>& ModuleText::CodeLines() const {
    if (!codeLinesValid_) {
        codeLines_.clear();
        for (size_t i = 0; i < text_.lines.size(); ++i)
            if (!text_.lines[i].hidden) codeLines_.push_back(static_cast<std::uint32_t>(i));
        codeLinesValid_ = true;
    }
    return codeLines_;
}

const CodeScan& ModuleText::Scan() const {
    if (!scan_) {
        const auto& code = CodeLines();
        std::vector<std::string_view> lines;
        lines.reserve(code.size());
        for (size_t i : code)
            lines.emplace_back(text_.lines[i].text);
        scan_ = std::make_unique<CodeScan>(ScanCode(lines));
    }
    return *scan_;
}

void ModuleText::Invalidate(bool code) {
    codeLinesValid_ = false;
    if (code) scan_.reset();
    changed_ = true;
}

size_t ModuleText::GroupEnd(int codeLine) const {
    size_t i = CodeLines()[codeLine - 1] + 1;
    while (i < text_.lines.size() && text_.lines[i].hidden)
        ++i;
    return i;
}

std::vector<FileProblem> ModuleText::StrayAttributes() const {
    std::vector<FileProblem> problems;
    const CodeScan& scan = Scan();
    // Which members may carry attributes after each code line.
    std::vector<std::vector<int>> anchored(CountOfLines() + 1);
    for (size_t m = 0; m < scan.members.size(); ++m)
        for (int line : scan.members[m].anchors)
            anchored[line].push_back(static_cast<int>(m));

    int codeLine = 0;
    for (size_t i = 0; i < text_.lines.size(); ++i) {
        const SourceLine& line = text_.lines[i];
        if (!line.hidden) {
            ++codeLine;
            continue;
        }
        auto attr = ParseAttributeLine(line.text);
        if (!attr) continue; // part of the header
        const int fileLine = static_cast<int>(i) + 1;
        if (attr->member.empty()) {
            if (codeLine > 0) problems.push_back({fileLine, "a module attribute among the code"});
            continue;
        }
        bool known = codeLine > 0 &&
                     std::any_of(anchored[codeLine].begin(), anchored[codeLine].end(), [&](int m) {
                         return text::EqualsNoCase(scan.members[m].name, attr->member);
                     });
        if (!known)
            problems.push_back({fileLine, "an attribute line for an unknown member '" +
                                              vb::String(attr->member) + "'"});
    }
    return problems;
}

void ModuleText::Delete(int start, int count) {
    if (count <= 0) return;
    size_t from = CodeLines()[start - 1];
    size_t to = GroupEnd(start + count - 1);
    for (size_t i = from; i < to; ++i)
        if (text_.lines[i].hidden) stash_.push_back(std::move(text_.lines[i]));
    text_.lines.erase(text_.lines.begin() + from, text_.lines.begin() + to);
    Invalidate(true);
}

void ModuleText::Insert(int line, const std::vector<vb::String>& lines) {
    if (lines.empty()) return;
    size_t at = line <= CountOfLines() ? CodeLines()[line - 1] : text_.lines.size();
    std::vector<SourceLine> added;
    added.reserve(lines.size());
    for (const auto& l : lines)
        added.push_back({l, text_.newLineEnd, false});
    text_.lines.insert(text_.lines.begin() + at, std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    Invalidate(true);
    if (!stash_.empty()) RestoreStashed(line, line + static_cast<int>(lines.size()) - 1);
}

void ModuleText::RestoreStashed(int from, int to) {
    // Copies: restoring edits the lines the scan was made from.
    std::vector<ScannedMember> members;
    for (const auto& m : Scan().members)
        if (std::any_of(m.anchors.begin(), m.anchors.end(),
                        [&](int a) { return a >= from && a <= to; }))
            members.push_back(m);
    for (const auto& member : members) {
        int anchor = *std::find_if(member.anchors.begin(), member.anchors.end(),
                                   [&](int a) { return a >= from && a <= to; });
        bool variable = member.type == vbext_mt_Variable;
        for (auto it = stash_.begin(); it != stash_.end();) {
            auto attr = ParseAttributeLine(it->text);
            bool mine = attr && !attr->member.empty() &&
                        text::EqualsNoCase(attr->member, member.name) &&
                        text::StartsWithNoCase(attr->key, "VB_Var") == variable;
            if (mine) {
                auto present = AttributesOf(member);
                mine = std::none_of(present.begin(), present.end(), [&](const Attribute& a) {
                    return text::EqualsNoCase(a.parsed.key, attr->key);
                });
            }
            if (!mine) {
                ++it;
                continue;
            }
            text_.lines.insert(text_.lines.begin() + GroupEnd(anchor), std::move(*it));
            codeLinesValid_ = false;
            it = stash_.erase(it);
        }
    }
}

std::vector<ModuleText::Attribute> ModuleText::AttributesOf(const ScannedMember& member) const {
    std::vector<Attribute> out;
    for (int anchor : member.anchors) {
        size_t end = GroupEnd(anchor);
        for (size_t i = CodeLines()[anchor - 1] + 1; i < end; ++i) {
            auto attr = ParseAttributeLine(text_.lines[i].text);
            if (attr && text::EqualsNoCase(attr->member, member.name))
                out.push_back({i, anchor, *attr});
        }
    }
    return out;
}

void ModuleText::SetPhysicalText(size_t index, vb::String text) {
    text_.lines[index].text = std::move(text);
    changed_ = true;
}

void ModuleText::ErasePhysical(size_t index) {
    text_.lines.erase(text_.lines.begin() + index);
    Invalidate(false);
}

void ModuleText::InsertAttribute(const ScannedMember& member, size_t before, vb::String text) {
    size_t at = before != static_cast<size_t>(-1) ? before : GroupEnd(member.anchors.front());
    text_.lines.insert(text_.lines.begin() + at, {std::move(text), text_.newLineEnd, true});
    Invalidate(false);
}

} // namespace vbide
