#pragma once
// Reading and safely replacing the files of a project.

#include "platform/vb/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vbide {

// What identifies one state of a file on disk.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The whole file; on failure nullopt and the system's reason in `error`.
std::optional<vb::String> ReadWholeFile(const std::filesystem::path& path, vb::String& error,
                                        FileStamp* stamp = nullptr);

std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// No write permission for its owner, or none for this process.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside the real file `path` names
// (links followed), flushes it and renames it over the old file, which keeps
// its permissions. The old file stays untouched when anything fails, and the
// failure is raised as error 75 naming the file.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace vbide
