#pragma once
// The module files of this session: which names are one file (the same
// device and inode when they were read, as hard links are), and what each
// save wrote for which project, so that a file two projects share is told
// apart from one that another program changed.

#include "platform/vbide/model/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace vbide {

class SessionWrites {
public:
    // Notes that `name` (links resolved) was read in the state `read`;
    // returns the name the file is known by in this session: the first
    // name it was met under.
    const std::filesystem::path& Meet(const std::filesystem::path& name, const FileStamp& read) {
        auto [first, added] = firstName_.try_emplace(Identity(read), name);
        const std::filesystem::path& key = first->second;
        auto& names = names_[key];
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        return key;
    }

    // The names of the file known as `key` other than `name`.
    std::vector<std::filesystem::path> OtherNames(const std::filesystem::path& key,
                                                  const std::filesystem::path& name) const {
        std::vector<std::filesystem::path> others;
        if (auto it = names_.find(key); it != names_.end())
            for (const auto& n : it->second)
                if (n != name) others.push_back(n);
        return others;
    }

    void Record(const std::filesystem::path& key, const FileStamp& written, vb::String project) {
        writes_[key] = {written, std::move(project)};
        // A name met later finds the file in its new state.
        firstName_.insert_or_assign(Identity(written), key);
    }

    // The project whose save left the file known as `key` in the state
    // `now`; null when no save of this session did.
    const vb::String* WrittenBy(const std::filesystem::path& key, const FileStamp& now) const {
        auto it = writes_.find(key);
        return it != writes_.end() && it->second.stamp == now ? &it->second.project : nullptr;
    }

private:
    struct Write {
        FileStamp stamp;
        vb::String project;
    };
    using FileId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

    static FileId Identity(const FileStamp& s) { return {s.device, s.inode}; }

    std::map<FileId, std::filesystem::path> firstName_;
    std::map<std::filesystem::path, std::vector<std::filesystem::path>> names_;
    std::map<std::filesystem::path, Write> writes_;
};

} // namespace vbide
