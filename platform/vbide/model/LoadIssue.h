#pragma once

#include "platform/vb/Error.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <vector>

namespace vbide {

// Something in a project, group or component file that could not be loaded
// or understood. Line 0 means the file as a whole.
struct LoadIssue {
    std::filesystem::path file;
    int line = 0;
    vb::String message;
};

// The issues of every file opened, kept readable however damaged a file is:
// at most the first kMaxPerFile of each file, followed by one line saying
// how many more there were, and each message clipped to kMaxLength
// characters.
class LoadIssueList {
public:
    static constexpr std::size_t kMaxPerFile = 100;
    static constexpr std::size_t kMaxLength = 240;

    void Add(const std::filesystem::path& file, int line, vb::String message);
    const std::vector<LoadIssue>& Items() const { return items_; }

private:
    struct PerFile {
        std::size_t count = 0;
        std::size_t summary = 0; // index of the "... and N more" line once there is one
    };

    std::vector<LoadIssue> items_;
    std::map<std::filesystem::path, PerFile> files_;
};

} // namespace vbide
