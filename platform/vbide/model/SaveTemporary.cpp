#include "platform/vbide/model/SaveTemporary.h"

#include "platform/vb/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vbide {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomPart = 6; // the XXXXXX mkstemp fills in
// Marks the name as ours, so that no file of the user's (".modUtil.bas.backup")
// is ever taken for a temporary a save left behind.
constexpr std::string_view kMarker = ".corvane-save-";

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".<any name>.corvane-save-XXXXXX": the pattern of some file's temporary.
bool IsTemporaryName(std::string_view name) {
    return name.size() > 1 + kMarker.size() + kRandomPart && name.front() == '.' &&
           name.substr(name.size() - kRandomPart - kMarker.size(), kMarker.size()) == kMarker &&
           std::all_of(name.end() - kRandomPart, name.end(), IsLetterOrDigit);
}

} // namespace

std::string TemporaryNamePattern(const fs::path& file) {
    return file.parent_path() /
           ("." + file.filename().string() + std::string(kMarker) + std::string(kRandomPart, 'X'));
}

SaveTemporary::SaveTemporary(const fs::path& file) {
    // Between its creation and its lock, a save in another process may take
    // the new file for a left one and remove it: it then has no name any
    // more, and another is made.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = TemporaryNamePattern(file);
        vb::Descriptor fd(::mkostemp(path.data(), O_CLOEXEC));
        if (fd.get() < 0) return;
        struct stat st {};
        const bool locked =
            vb::LockDescriptor(fd.get(), LOCK_EX) == 0 && ::fstat(fd.get(), &st) == 0;
        if (locked && st.st_nlink == 0) continue;
        vb::Descriptor lock(locked ? ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0) : -1);
        if (lock.get() < 0) {
            const int err = errno;
            ::unlink(path.c_str());
            errno = err;
            return;
        }
        path_ = std::move(path);
        fd_ = fd.release();
        lock_ = lock.release();
        return;
    }
    errno = EEXIST;
}

SaveTemporary::~SaveTemporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
    if (lock_ >= 0) ::close(lock_);
}

bool SaveTemporary::CloseDescriptor() {
    return ::close(std::exchange(fd_, -1)) == 0;
}

bool SaveTemporary::RenameOver(const fs::path& file) {
    if (::rename(path_.c_str(), file.c_str()) != 0) return false;
    path_.clear();
    return true;
}

void LeftTemporaries::RemoveFor(const fs::path& file) {
    const fs::path folder = file.parent_path();
    auto [listed, first] = folders_.try_emplace(folder);
    if (first) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (IsTemporaryName(name)) listed->second.push_back(std::move(name));
        }
    }
    const std::string prefix = "." + file.filename().string() + std::string(kMarker);
    for (const std::string& name : listed->second) {
        if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix)) continue;
        const fs::path path = folder / name;
        vb::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            held.st_nlink != 1 || held.st_uid != ::geteuid())
            continue;
        if (vb::LockDescriptor(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // a save is writing it
        // Still under that name, and so still nobody's but a killed save's.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlink(path.c_str());
    }
}

} // namespace vbide
