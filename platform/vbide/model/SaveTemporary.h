#pragma once
// The temporary file a save writes beside the file it replaces, named
// ".<file name>.corvane-save-XXXXXX" (six letters and digits). A save holds an exclusive
// advisory lock (flock) on it from the moment it bears that name until it
// is renamed over the file or removed; the lock goes with the process, so a
// temporary nobody holds was left behind by a save that was killed.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vbide {

class SaveTemporary {
public:
    // Makes a new, empty temporary beside `file` and locks it. On failure
    // Path() is empty and errno says why.
    explicit SaveTemporary(const std::filesystem::path& file);
    // Removes the temporary unless it was renamed, then gives up the lock.
    ~SaveTemporary();
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    const std::string& Path() const { return path_; }
    // The descriptor to write through; -1 once closed.
    int Descriptor() const { return fd_; }
    // Closes the descriptor written through, reporting what the system
    // reports then (late write errors); the lock stays.
    bool CloseDescriptor();
    // Renames the temporary over `file`; errno says why when that fails.
    bool RenameOver(const std::filesystem::path& file);

private:
    std::string path_;
    int fd_ = -1;
    int lock_ = -1; // a second descriptor of the file, holding its lock
};

// The name pattern of the temporaries beside `file`, for mkstemp.
std::string TemporaryNamePattern(const std::filesystem::path& file);

// The temporaries that saves left behind, found by listing each folder
// once for a whole round of saves, however many of its files the round
// writes. A temporary left after the listing waits for the next round.
class LeftTemporaries {
public:
    // Removes the temporaries beside `file` that saves of it left behind:
    // those of its own pattern that no process holds locked, are regular
    // files of this user, and have no other name (a file with another name
    // is somebody's file). Best effort: what cannot be examined or removed
    // stays.
    void RemoveFor(const std::filesystem::path& file);

private:
    // Per folder, the names that have the pattern of some file's temporary.
    std::map<std::filesystem::path, std::vector<std::string>> folders_;
};

} // namespace vbide
