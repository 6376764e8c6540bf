/*
 * Reads a whole file into a byte string unchanged and turns the system's failures into the
 * language's file error numbers. ReadAnsiFile opens the native form of the path and rejects a
 * folder. It then reads in 64 KB chunks until end of file, and FileDescriptor closes the
 * descriptor on every way out, a raise included.
 */
#include "platform/vb/AnsiFile.h"

#include "platform/vb/Ansi.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

bool folderExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// On ENOENT the parent folder is checked to choose between 53 (folder there, file missing) and 76
// (folder missing too): "/a/b.txt" checks "/a", "b.txt" checks ".", and "/b.txt" checks "/".
[[noreturn]] void raiseFileError(int error, const std::string& nativePath) {
    switch (error) {
    case ENOENT: {
        const size_t slash = nativePath.rfind('/');
        const std::string parent = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : nativePath.substr(0, slash);
        Raise(folderExists(parent) ? 53 : 76);
    }
    case ENOTDIR:
        Raise(76);
    case EACCES:
    case EPERM:
        Raise(70);
    case EIO:
        Raise(57);
    default:
        Raise(75);
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

String ReadAnsiFile(const String& path) {
    if (path.empty()) Raise(75);
    const std::string native = ToNativePath(path);
    const FileDescriptor file(open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) raiseFileError(errno, native);

    struct stat st {};
    if (fstat(file.get(), &st) != 0) raiseFileError(errno, native);
    // Opening a folder read-only succeeds, so only fstat can tell it apart; a folder raises 75.
    if (S_ISDIR(st.st_mode)) Raise(75);

    String data;
    // The size only sizes the buffer; the loop reads until read returns 0, so a file that grows or
    // shrinks meanwhile is read as it is.
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupting read is not a failure; the same read is tried again.
            if (errno == EINTR) continue;
            raiseFileError(errno, native);
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

} // namespace vb
