#pragma once
// What makes a save's check that a file is unchanged and its replacement
// one step against every other save of that file, in any process: an
// exclusive advisory lock (flock) on the file a save finds under its name,
// held until the new file has replaced it. A save that waited finds the
// name on another file once it holds the lock, and so knows it was changed.

#include "platform/vb/Descriptor.h"
#include "platform/vbide/model/FileIO.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vbide {

class SaveLock {
public:
    // Locks the file `file` names, waiting while another save holds it.
    explicit SaveLock(const std::filesystem::path& file);

    // Whether the file read in the state `read` is the one locked: only
    // then is the check of what was read safe from other saves.
    bool Holds(const FileStamp& read) const { return held_ && SameFile(*held_, read); }
    // How many names (hard links) the locked file has now; 0 when unknown.
    std::uint64_t Names() const;
    // Why nothing is locked ("Cannot be read (...)", "Cannot be locked
    // against other saves (...)"); empty when the lock is held.
    const vb::String& Why() const { return why_; }

private:
    vb::Descriptor fd_{-1}; // closing it gives the lock up
    std::optional<FileStamp> held_;
    vb::String why_;
};

} // namespace vbide
