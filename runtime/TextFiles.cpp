#include "runtime/TextFiles.h"

#include "platform/vb/Ansi.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

[[noreturn]] void RaiseFileError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        vb::Raise(76); // path not found
    case EACCES:
    case EPERM:
    case EROFS:
        vb::Raise(70); // permission denied
    case ENOSPC:
    case EDQUOT:
        vb::Raise(61); // disk full
    case EIO:
        vb::Raise(57); // device I/O error
    default:
        vb::Raise(75); // path/file access error
    }
}

int OpenForAppend(const vb::String& path) {
    if (path.empty() || path.back() == '/') vb::Raise(75);
    const int fd =
        ::open(vb::ToNativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) RaiseFileError(errno);
    return fd;
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace

void ClearReadOnly(const vb::String& path) {
    const std::string native = vb::ToNativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
    if (st.st_mode & S_IWUSR) return;
    if (::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) RaiseFileError(errno);
}

void AppendLine(const vb::String& path, const vb::String& text) {
    const int fd = OpenForAppend(path);
    vb::String line;
    line.reserve(text.size() + 2);
    line.append(text).append("\r\n");
    try {
        WriteAll(fd, line.data(), line.size());
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
}

void AppendFile::Open(const vb::String& path) {
    Close();
    fd_ = OpenForAppend(path);
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AppendFile::WriteLine(const vb::String& text) {
    if (fd_ < 0) return;
    buffer_.assign(text).append("\r\n");
    WriteAll(fd_, buffer_.data(), buffer_.size());
}

} // namespace corvane
