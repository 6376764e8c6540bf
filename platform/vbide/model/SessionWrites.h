#pragma once
// The files this session has written and the project each was saved for,
// so that a file two projects of a group share is told apart from one that
// another program changed.

#include "platform/vbide/model/FileIO.h"

#include <filesystem>
#include <map>

namespace vbide {

class SessionWrites {
public:
    void Record(const std::filesystem::path& file, const FileStamp& written, vb::String project) {
        writes_[file] = {written, std::move(project)};
    }

    // The project whose save left `file` in the state `now`; null when no
    // save of this session did.
    const vb::String* WrittenBy(const std::filesystem::path& file, const FileStamp& now) const {
        auto it = writes_.find(file);
        return it != writes_.end() && it->second.stamp == now ? &it->second.project : nullptr;
    }

private:
    struct Write {
        FileStamp stamp;
        vb::String project;
    };
    std::map<std::filesystem::path, Write> writes_;
};

} // namespace vbide
