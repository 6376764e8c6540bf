#pragma once
// Paths written in project files ("..\Shared\Util.bas", backslashes,
// relative to the project file, Windows-1252) resolved on a case-sensitive
// file system: each part matches a directory entry ignoring case, an exact
// match first.

#include "platform/vb/Error.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vbide {

// The existing file or folder the path names; nullopt when there is none or
// when the path is absolute on another system (a drive letter).
std::optional<std::filesystem::path> ResolveVBPath(const std::filesystem::path& base,
                                                   std::string_view vbPath);

// The path as it would be without matching case, for messages.
std::filesystem::path LiteralVBPath(const std::filesystem::path& base, std::string_view vbPath);

// A file beside `file` with the same stem and the extension `ext` (".frx"),
// matched ignoring case.
std::optional<std::filesystem::path> FindCompanion(const std::filesystem::path& file,
                                                   std::string_view ext);

// A path as the system's own strings hold it (Windows-1252).
vb::String AnsiPath(const std::filesystem::path& path);

} // namespace vbide
