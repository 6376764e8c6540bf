/*
 * Wraps POSIX file calls for the language: reading whole regular files within a size limit,
 * checking paths and permissions, making folders and appending to a file kept open. Each String
 * path is converted with ToNativePath before a call. Each system failure that is raised goes
 * through FileErrorNumber, so ReadAnsiFile, MakeWritable, MakeFolder and AppendingFile give the
 * same number for the same errno. ReadRegularFile returns a ReadFailure instead of raising, so its
 * callers choose their own reaction; ReadAnsiFile turns it into errors.
 */
#include "platform/vb/Files.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/Descriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vb {

namespace {

std::optional<struct stat> Attributes(const std::string& native) {
    struct stat st {};
    // An empty path counts as missing without a stat call.
    if (native.empty() || ::stat(native.c_str(), &st) != 0) return std::nullopt;
    return st;
}

bool IsFolder(const std::string& native) {
    const auto st = Attributes(native);
    return st && S_ISDIR(st->st_mode);
}

// The folder a native path names its file in.
std::string FolderOf(const std::string& native) {
    const std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

// modifiedNs joins the seconds and nanoseconds of the change time, so two writes within one second
// differ when the file system records nanoseconds.
FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

} // namespace

std::int32_t FileErrorNumber(int systemError, bool folderExists) {
    switch (systemError) {
    case ENOENT:
        return folderExists ? 53 : 76;
    case ENOTDIR:
    case ENAMETOOLONG:
        return 76;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EIO:
        return 57;
    default:
        return 75;
    }
}

void RaiseFileError(int systemError, const String& path) {
    // The folder is checked only for ENOENT, where it decides between 53 and 76: a missing
    // "/tmp/x.txt" gives 53, while "/nofolder/x.txt" gives 76.
    const bool folderExists = systemError == ENOENT && IsFolder(FolderOf(ToNativePath(path)));
    Raise(FileErrorNumber(systemError, folderExists));
}

std::optional<FileIdentity> IdentityOfFile(const std::string& nativePath) {
    const auto st = Attributes(nativePath);
    if (!st) return std::nullopt;
    return IdentityOf(*st);
}

String ReadFailure::Text() const {
    switch (kind) {
    case System:
        return std::strerror(systemError);
    case NotAFile:
        return "not a regular file";
    case TooLarge:
        // A whole number of mebibytes prints as MB: the default 64 << 20 gives "64 MB", while 1000
        // gives "1000 bytes".
        return "larger than " + (limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MB"
                                                         : std::to_string(limit) + " bytes");
    case None:
        break;
    }
    return {};
}

ReadFailure ReadRegularFile(const std::string& nativePath, std::size_t maxBytes, String& bytes,
                            FileIdentity* identity) {
    // Not blocking: opening a FIFO without a writer would wait for good.
    const Descriptor file(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    // When open fails, fstat is not called, so errno still holds open's error.
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return {ReadFailure::System, errno};
    if (!S_ISREG(st.st_mode)) return {ReadFailure::NotAFile};
    // The size is checked before reading, so an oversized file is refused without allocating for
    // it.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return {ReadFailure::TooLarge, 0, maxBytes};

    String data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return {ReadFailure::System, errno};
        }
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > maxBytes) return {ReadFailure::TooLarge, 0, maxBytes}; // it grew
    }
    // bytes is assigned only on success; on any failure the caller's string keeps its old
    // contents.
    bytes = std::move(data);
    // The identity comes from the fstat made before reading, so it describes the file as it was
    // opened.
    if (identity) *identity = IdentityOf(st);
    return {};
}

String ReadAnsiFile(const String& path, std::size_t maxBytes) {
    if (path.empty()) Raise(75);
    String bytes;
    const ReadFailure failure = ReadRegularFile(ToNativePath(path), maxBytes, bytes);
    if (failure.kind == ReadFailure::System) RaiseFileError(failure.systemError, path);
    // Failures other than a system error become 75 with the reason, such as "Path/File access
    // error: 'a.txt' is not a regular file".
    if (failure) Raise(75, {}, ErrorText(75) + ": '" + path + "' is " + failure.Text());
    return bytes;
}

PathKind KindOf(const String& path) {
    const auto st = Attributes(ToNativePath(path));
    if (!st) return PathKind::Missing;
    return S_ISDIR(st->st_mode) ? PathKind::Folder : PathKind::File;
}

bool IsReadOnlyFile(const String& path) {
    return IsReadOnlyNativeFile(ToNativePath(path));
}

bool IsReadOnlyNativeFile(const std::string& native) {
    const auto st = Attributes(native);
    if (!st || S_ISDIR(st->st_mode)) return false;
    // The superuser may write anything the file system allows; a file that
    // no one may write is still meant to be read-only.
    return ::access(native.c_str(), W_OK) != 0 ||
           (::geteuid() == 0 && (st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0);
}

void MakeWritable(const String& path) {
    const std::string native = ToNativePath(path);
    const auto st = Attributes(native);
    // A missing path, a folder or a file the owner can already write is left alone.
    if (!st || S_ISDIR(st->st_mode) || (st->st_mode & S_IWUSR)) return;
    // Keeps every existing mode bit, setuid and sticky included, and adds only the owner's write
    // bit: mode 0444 becomes 0644.
    if (::chmod(native.c_str(), (st->st_mode & 07777) | S_IWUSR) != 0) RaiseFileError(errno, path);
}

void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        // call_once runs this check only on the first call; a failed query or any disposition
        // other than SIG_DFL leaves SIGXFSZ as it is.
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    });
}

void MakeFolder(const String& path) {
    const std::string native = ToNativePath(path);
    if (::mkdir(native.c_str(), 0777) == 0) return;
    const int error = errno;
    // EEXIST counts as success only when a folder is there; a file of that name falls through to
    // 75.
    if (error == EEXIST && IsFolder(native)) return;
    RaiseFileError(error, path);
}

bool CanCreateFileIn(const String& folder) {
    std::string probe = ToNativePath(folder) + "/.corvane-XXXXXX";
    // mkstemp replaces the X's and creates the file exclusively, so the probe never touches an
    // existing file; it is closed and removed at once.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

String CurDir() {
    std::string native(4096, '\0');
    // Any getcwd failure, a path longer than the 4096-byte buffer included, raises 76.
    if (!::getcwd(native.data(), native.size())) Raise(76);
    // getcwd ends the path with a zero byte, and the string is cut there.
    native.resize(native.find('\0'));
    return FromNativePath(native);
}

void AppendingFile::Open(const String& path) {
    // Because the old file is dropped first, a failed Open leaves the object closed rather than
    // holding the previous file.
    Drop();
    if (path.empty() || path.back() == '/') Raise(75);
    // Called before opening, so that a write past the size limit shows up as EFBIG through
    // RaiseFileError.
    IgnoreFileSizeSignal();
    // O_APPEND puts every write at the current end, even with other writers; the umask reduces the
    // 0666 mode.
    fd_ = ::open(ToNativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) RaiseFileError(errno, path);
    path_ = path;
}

void AppendingFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno, path_);
        }
        // After a partial write, the rest stays in bytes and the loop writes it next.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AppendingFile::Close() {
    if (fd_ < 0) return;
    // fd_ is cleared before close, so even a raised error leaves the object closed, and Drop or
    // the destructor will not close it again.
    const int fd = std::exchange(fd_, -1);
    // EINTR is not reported, and close is not tried again for it.
    if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno, path_);
}

void AppendingFile::Drop() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

} // namespace vb
