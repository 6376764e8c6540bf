/*
 * Finds, reads and rewrites the profile files. ProfilePath turns a name into a path, and
 * ReadProfile reads that path through ReadFile, which turns the reader's failures into platform
 * error codes. EditProfile takes an exclusive flock on the file's folder and checks the file
 * there. It then reads the file, lets the caller edit the bytes and, only when they changed,
 * passes them to ReplaceFile, which writes a temporary file beside the target, syncs it and
 * renames it over the target. Failures come back as platform codes, with errno values turned into
 * codes by CodeOfErrno.
 */
#include "platform/win/ProfileFile.h"

#include "platform/vb/Descriptor.h"
#include "platform/vb/Files.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Folders.h"
#include "platform/win/IniText.h"
#include "platform/win/LastError.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace win::detail {

namespace {

namespace fs = std::filesystem;

// Loops because write may take fewer bytes than asked. An interrupted call is retried, and any
// other failure returns at once as a platform code, leaving `done` bytes written.
LONG WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return CodeOfErrno(errno);
        done += static_cast<std::size_t>(n);
    }
    return ERROR_SUCCESS;
}

// Profile files are regular files of a sensible size: a FIFO or device in
// their place must not block or fill memory.
LONG ReadFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const vb::ReadFailure failure = vb::ReadRegularFile(path, vb::kMaxFileRead, bytes);
    switch (failure.kind) {
    case vb::ReadFailure::None:
        return ERROR_SUCCESS;
    case vb::ReadFailure::System:
        // A path whose folder part is not a folder, such as a file used as one, counts as a
        // missing file, which EditProfile accepts as an empty start.
        return failure.systemError == ENOTDIR ? ERROR_FILE_NOT_FOUND
                                              : CodeOfErrno(failure.systemError);
    case vb::ReadFailure::NotAFile:
        return ERROR_BAD_FILE_TYPE;
    case vb::ReadFailure::TooLarge:
        static_assert(vb::kMaxFileRead == std::size_t{64} << 20,
                      "the text of ERROR_FILE_TOO_LARGE names the limit");
        return ERROR_FILE_TOO_LARGE;
    }
    // Reached only when `failure.kind` holds a value none of the cases names.
    return ERROR_READ_FAULT;
}

// Writes `bytes` into a new file beside `path` and renames it over `path`:
// readers see the old file or the new one, never a part.
LONG ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
    // The counter is shared by every call in the process, and the process id separates processes,
    // so each attempt tries a fresh name. O_EXCL makes an existing name move on to the next one,
    // for up to 100 tries, while any other open failure returns at once.
    static std::atomic<unsigned> counter{0};
    vb::IgnoreFileSizeSignal();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return CodeOfErrno(errno);
    }
    if (fd < 0) return ERROR_ALREADY_EXISTS;
    vb::Descriptor file(fd);
    LONG rc = WriteAll(file.get(), bytes);
    // A mode of 0 is what EditProfile passes when no file existed; the new file then keeps what
    // open's 0666 and the umask gave it.
    if (rc == ERROR_SUCCESS && mode != 0 && ::fchmod(file.get(), mode) != 0)
        rc = CodeOfErrno(errno);
    // The bytes reach the disk before the rename makes them visible, and close's result is checked
    // as well, since a late write error can appear there.
    if (rc == ERROR_SUCCESS && ::fsync(file.get()) != 0) rc = CodeOfErrno(errno);
    if (rc == ERROR_SUCCESS && ::close(file.release()) != 0) rc = CodeOfErrno(errno);
    if (rc == ERROR_SUCCESS && ::rename(temporary.c_str(), path.c_str()) != 0)
        rc = CodeOfErrno(errno);
    // On any failure the temporary file is removed and the old file stays as it was, because the
    // rename did not happen.
    if (rc != ERROR_SUCCESS) ::unlink(temporary.c_str());
    return rc;
}

} // namespace

std::string ProfilePath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    const fs::path folder = WindowsFolder();
    const fs::path path = folder / name;
    std::error_code error;
    // An exact match, or a name with its own folder part, is used as joined; only plain names get
    // the case-blind search. For example, "vbaddin.ini" finds an existing "VBADDIN.INI".
    if (fs::exists(path, error) || name.find('/') != std::string::npos) return path.string();
    // A folder that cannot be read leaves `error` set and the loop empty.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (SameName(entry.path().filename().string(), name)) return entry.path().string();
    // No match: the joined path, where a new file will be created.
    return path.string();
}

LONG ReadProfile(const std::string& name, std::string& bytes) {
    return ReadFile(ProfilePath(name), bytes);
}

LONG EditProfile(const std::string& name, const std::function<void(std::string&)>& edit) {
    std::error_code error;
    // Only the Windows folder is created; for an absolute name a missing folder fails the open
    // below with ERROR_PATH_NOT_FOUND.
    const bool inWindowsFolder = name.empty() || name.front() != '/';
    if (inWindowsFolder) fs::create_directories(WindowsFolder(), error);

    std::string path = ProfilePath(name);
    // Write through a link to the file it points to, keeping the link.
    if (fs::is_symlink(path, error)) {
        const fs::path target = fs::canonical(path, error);
        if (!error) path = target.string();
    }
    const std::string folder = fs::path(path).parent_path().string();
    // The lock is taken on the folder rather than the file, because the rename puts a new file in
    // the old one's place. It is held until `lock` closes on return, so it covers the read, the
    // edit and the rename.
    vb::Descriptor lock(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : CodeOfErrno(errno);
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) return CodeOfErrno(errno);

    mode_t mode = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return ERROR_BAD_FILE_TYPE;
        // Whoever may write the folder could replace the file: the file's
        // own permissions decide.
        if (vb::IsReadOnlyNativeFile(path)) return ERROR_ACCESS_DENIED;
        // The replacement gets all of the old file's permission bits.
        mode = info.st_mode & 07777;
    }
    std::string bytes;
    const LONG rc = ReadFile(path, bytes);
    // A missing file leaves `bytes` empty, so `edit` starts from an empty file.
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return rc;
    const std::string before = bytes;
    edit(bytes);
    // Nothing is written when the edit changes nothing, even when no file exists.
    if (bytes == before) return ERROR_SUCCESS;
    return ReplaceFile(path, bytes, mode);
}

} // namespace win::detail
