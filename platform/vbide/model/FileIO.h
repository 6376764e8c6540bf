#pragma once
// Reading and safely replacing the files of a project.

#include "platform/vb/Files.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace vbide {

// What identifies one state of a file on disk.
using FileStamp = vb::FileIdentity;

// Whether two states are of one file (the same device and inode), changed
// or not.
inline bool SameFile(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode;
}

// Largest project or group file the model opens: thousands of components
// fit many times over.
constexpr size_t kMaxProjectFileSize = 4u << 20;

// The whole regular file of at most `maxBytes`; on failure nullopt and the
// reason in `error` ("not a regular file", "larger than 4 MB", or the
// system's).
std::optional<vb::String> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        vb::String& error, FileStamp* stamp = nullptr);

// Why the file cannot be replaced by a save, as the start of a sentence
// ("Read-only"); nullopt when it can.
std::optional<vb::String> WhyNotWritable(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside the regular file `path` and
// renames it over that file, keeping its permissions (and its owner where
// allowed). A link at `path` is refused, never written through. The old
// file stays untouched when anything fails, and the failure is raised as
// error 75 naming the file. `lastCheck`, when given, runs once the
// temporary is written, just before the rename: what it raises leaves the
// old file as it is and removes the temporary. Returns the state of the new
// file. The temporary is held as SaveTemporary.h says.
FileStamp ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                              const std::function<void()>& lastCheck = {});

// Whether `name` itself, not a link there, names the file `file` now.
bool NamesFile(const std::filesystem::path& name, const FileStamp& file);

// The moments of a save at which a test acts as another program would.
enum class SaveStep {
    TemporaryWritten, // the temporary is written; the last check comes next
    ContentsChecked,  // the last check read the file; its name is checked next
};

// For tests: `action` runs at each step of every later save, with the path
// of the file saved. An empty action ends that.
void SetWhileSavingForTests(std::function<void(SaveStep, const std::filesystem::path&)> action);
// Runs that action, if any; a save calls it at each step.
void WhileSavingForTests(SaveStep step, const std::filesystem::path& file);

// Makes `name` a name of `file` again after `file` was replaced: a new link
// beside `name`, renamed over it. Raises error 75 naming `name` when that
// fails; `name` then keeps what it held.
void LinkAgain(const std::filesystem::path& file, const std::filesystem::path& name);

} // namespace vbide
