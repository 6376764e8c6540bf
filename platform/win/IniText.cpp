/*
 * Holds an INI file as lines, each with its own text and line end, so bytes() reproduces the input
 * exactly. Every query and edit first uses find() to locate the first header whose name matches,
 * ignoring case. The section runs from that header to the next header. Edits change only the lines
 * they touch. New lines go through insert(), which gives them the file's preferred line end.
 */
#include "platform/win/IniText.h"

#include <algorithm>
#include <strings.h>

namespace win::detail {

namespace {

// Trims only spaces and tabs. A line made only of those trims to empty, which is how blank lines
// are recognised.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a "[name]" line; false for any other line.
bool HeaderName(std::string_view text, std::string_view& name) {
    // The first character that is not a blank must be '['. Anything after the first ']' is
    // ignored, so "[a] ; note" names "a".
    text = Trim(text);
    const std::size_t close = text.find(']');
    if (text.empty() || text.front() != '[' || close == std::string_view::npos) return false;
    // For "[ab]", close is 3, so the name is the 2 characters "ab", trimmed.
    name = Trim(text.substr(1, close - 1));
    return true;
}

// The key of a "key=value" line; false for a line without "=".
bool KeyName(std::string_view text, std::string_view& key) {
    // Splits at the first '=', so "a=b=c" has the key "a".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    key = Trim(text.substr(0, equals));
    return true;
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Splits only at LF. A final piece with no LF becomes a line whose line end is empty.
IniText::IniText(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        std::string_view end;
        if (lf != std::string_view::npos) {
            // A CR counts as part of the line end only directly before the LF. A lone CR stays in
            // the text.
            const bool crlf = !text.empty() && text.back() == '\r';
            if (crlf) text.remove_suffix(1);
            end = bytes.substr(text.size(), crlf ? 2 : 1);
        }
        lines_.push_back({std::string(text), std::string(end)});
        bytes.remove_prefix(text.size() + end.size());
    }
    const auto has = [&](std::string_view end) {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.end == end; });
    };
    // Uses CR LF if any line ends in CR LF or no line ends in LF. A file with only LF lines
    // therefore gets "\n", and an empty file gets "\r\n".
    newLine_ = has("\r\n") || !has("\n") ? "\r\n" : "\n";
}

std::string IniText::bytes() const {
    std::string out;
    for (const Line& line : lines_)
        out += line.text + line.end;
    return out;
}

// The section ends at the next header or at the end of the file. Its blank lines, and any lines
// without '=', are included.
bool IniText::find(std::string_view name, Range& range) const {
    std::string_view found;
    std::size_t i = 0;
    while (i < lines_.size() && !(HeaderName(lines_[i].text, found) && SameName(found, name)))
        ++i;
    if (i == lines_.size()) return false;
    range.header = i;
    for (++i; i < lines_.size() && !HeaderName(lines_[i].text, found);)
        ++i;
    range.end = i;
    return true;
}

// Backs up over trailing blank lines, but never past the header. New entries then land before the
// blank line that separates this section from the next one.
std::size_t IniText::lastEntryEnd(const Range& range) const {
    std::size_t end = range.end;
    while (end > range.header + 1 && Trim(lines_[end - 1].text).empty())
        --end;
    return end;
}

// Inserting at `at` shifts later lines. Any Range found before this call is stale afterwards.
void IniText::insert(std::size_t at, const std::vector<std::string>& texts) {
    // The line before the new ones may have been the file's last, without
    // a line end.
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = newLine_;
    std::vector<Line> added;
    for (const std::string& text : texts)
        added.push_back({text, newLine_});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

void IniText::appendSection(std::string_view name, const std::vector<std::string>& entries) {
    std::vector<std::string> texts;
    // Adds a blank separator line unless the file is empty or already ends in a blank line.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) texts.emplace_back();
    texts.push_back("[" + std::string(name) + "]");
    texts.insert(texts.end(), entries.begin(), entries.end());
    insert(lines_.size(), texts);
}

std::vector<std::string> IniText::section(std::string_view name) const {
    std::vector<std::string> entries;
    Range range;
    if (!find(name, range)) return entries;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const std::string_view text = Trim(lines_[i].text);
        std::string_view key;
        if (text.empty()) continue;
        if (KeyName(text, key))
            entries.push_back(std::string(key) + "=" +
                              std::string(Trim(text.substr(text.find('=') + 1))));
        else
            entries.emplace_back(text);
    }
    return entries;
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    Range range;
    // A missing section is created at the end of the file, holding only this entry.
    if (!find(section, range)) return appendSection(section, {entry});
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::string_view found;
        // Only the first line with the key is rewritten. Later duplicates in the same section stay
        // as they are.
        if (KeyName(lines_[i].text, found) && SameName(found, key)) {
            lines_[i].text = entry;
            return;
        }
    }
    insert(lastEntryEnd(range), {entry});
}

void IniText::deleteValue(std::string_view section, std::string_view key) {
    Range range;
    if (!find(section, range)) return;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::string_view found;
        if (KeyName(lines_[i].text, found) && SameName(found, key)) {
            // Only the first matching line is removed.
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void IniText::deleteSection(std::string_view section) {
    Range range;
    if (!find(section, range)) return;
    // Removes the header and everything up to the next header, including trailing blank lines.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range.header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range.end));
}

void IniText::replaceSection(std::string_view section, const std::vector<std::string>& entries) {
    Range range;
    if (!find(section, range)) return appendSection(section, entries);
    // The blank lines after the old entries are kept, and the new entries go in directly under the
    // header. An empty `entries` leaves only the header.
    const std::size_t end = lastEntryEnd(range);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range.header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    insert(range.header + 1, entries);
}

} // namespace win::detail
