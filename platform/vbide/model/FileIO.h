#pragma once
// Reading and safely replacing the files of a project.

#include "platform/vb/Files.h"

#include <filesystem>
#include <optional>

namespace vbide {

// What identifies one state of a file on disk.
using FileStamp = vb::FileIdentity;

// Largest project or group file the model opens: thousands of components
// fit many times over.
constexpr size_t kMaxProjectFileSize = 4u << 20;

// The whole regular file of at most `maxBytes`; on failure nullopt and the
// reason in `error` ("not a regular file", "larger than 4 MB", or the
// system's).
std::optional<vb::String> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        vb::String& error, FileStamp* stamp = nullptr);

std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// No write permission for its owner, or none for this process.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside the real file `path` names
// (links followed), flushes it and renames it over the old file, which keeps
// its permissions. The old file stays untouched when anything fails, and the
// failure is raised as error 75 naming the file.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace vbide
