/*
 * Turns paths written in project files into paths on this system. The text is split on either
 * slash, and '.' and '..' are applied as they come. Every other part is looked up in the folder
 * reached so far, its exact spelling first and then any entry equal to it ignoring case.
 */
#include "platform/vbide/model/PathResolver.h"

#include "platform/vb/Ansi.h"
#include "platform/vbide/source/Text.h"

#include <system_error>
#include <vector>

namespace vbide {

namespace fs = std::filesystem;

namespace {

// Empty parts are dropped, so doubled, leading or trailing slashes add no part.
std::vector<std::string_view> Parts(std::string_view vbPath) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    // Running up to size() itself closes the last part, which no slash ends.
    for (size_t i = 0; i <= vbPath.size(); ++i) {
        if (i < vbPath.size() && vbPath[i] != '\\' && vbPath[i] != '/') continue;
        if (i > from) parts.push_back(vbPath.substr(from, i - from));
        from = i + 1;
    }
    return parts;
}

fs::path Native(std::string_view ansi) {
    return fs::path(vb::ToNativePath(ansi));
}

// The entry of `dir` named `name` (Windows-1252), ignoring case.
std::optional<fs::path> MatchEntry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    fs::path exact = dir / Native(name);
    if (fs::exists(exact, ec)) return exact;
    std::optional<fs::path> found;
    // Entries come in the order the directory yields them, and the first equal one wins; a listing
    // error ends the search with nothing found.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (text::EqualsNoCase(AnsiPath(it->path().filename()), name)) {
            found = it->path();
            break;
        }
    }
    return found;
}

} // namespace

std::optional<fs::path> ResolveVBPath(const fs::path& base, std::string_view vbPath) {
    std::string_view trimmed = text::TrimBlanks(vbPath);
    if (trimmed.size() >= 2 && trimmed[1] == ':') return std::nullopt; // "C:\..."
    fs::path current =
        !trimmed.empty() && (trimmed[0] == '/' || trimmed[0] == '\\') ? fs::path("/") : base;
    for (std::string_view part : Parts(trimmed)) {
        if (part == ".") continue;
        if (part == "..") {
            // '..' never touches the disk; at the root, parent_path() stays at the root.
            current = current.parent_path();
            continue;
        }
        auto next = MatchEntry(current, part);
        if (!next) return std::nullopt;
        current = *next;
    }
    return current;
}

fs::path LiteralVBPath(const fs::path& base, std::string_view vbPath) {
    fs::path out = base;
    for (std::string_view part : Parts(text::TrimBlanks(vbPath)))
        out /= fs::path(std::string(part));
    return out.lexically_normal();
}

std::optional<fs::path> FindCompanion(const fs::path& file, std::string_view ext) {
    // For "Form1.frm" and ".frx" this looks for "Form1.frx" in the same folder; a folder of that
    // name is not taken.
    auto found = MatchEntry(file.parent_path(), AnsiPath(file.stem()) + vb::String(ext));
    std::error_code ec;
    if (found && fs::is_regular_file(*found, ec)) return found;
    return std::nullopt;
}

vb::String AnsiPath(const fs::path& path) {
    return vb::FromNativePath(path.native());
}

} // namespace vbide
