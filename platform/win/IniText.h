#pragma once
// The text of an INI file, edited the way the profile functions do: by
// section and key, both compared without ASCII case. Lines keep their own
// bytes and line ends; new lines take the file's line-end style (CR LF for
// a file that has none yet).

#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

// Names of sections, keys and files in the Windows folder are equal when
// they differ only in ASCII case.
bool SameName(std::string_view a, std::string_view b);

class IniText {
public:
    explicit IniText(std::string_view bytes);

    std::string bytes() const;

    // The entries of the section (its first occurrence): every non-blank
    // line, trimmed, and "key = value" as "key=value". Empty when missing.
    std::vector<std::string> section(std::string_view name) const;

    // Sets one key: its line is rewritten in place, or a new line goes
    // after the section's last entry; a missing section is added at the end.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void deleteValue(std::string_view section, std::string_view key);
    void deleteSection(std::string_view section);
    // Replaces the section's entries with `entries` (lines as given); blank
    // lines after them and every other section stay as they are.
    void replaceSection(std::string_view section, const std::vector<std::string>& entries);

private:
    struct Line {
        std::string text;
        std::string end;
    };
    struct Range {
        std::size_t header; // index of the "[name]" line
        std::size_t end;    // one past the section's last line
    };

    bool find(std::string_view name, Range& range) const;
    // One past the section's last non-blank line.
    std::size_t lastEntryEnd(const Range& range) const;
    void insert(std::size_t at, const std::vector<std::string>& texts);
    void appendSection(std::string_view name, const std::vector<std::string>& entries);

    std::vector<Line> lines_;
    std::string newLine_;
};

} // namespace win::detail
