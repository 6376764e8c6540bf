#pragma once
// Files and folders as the language sees them. Paths are native POSIX paths
// given as Windows-1252 text (ToNativePath). Failures are raised as the
// language's file errors, mapped from the system's in one place
// (FileErrorNumber); nothing else in the tree looks at the system's codes.

#include "platform/vb/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// The language's error for a failed call on `path`, from the system's error
// code: 53 file not found (76 when its folder is missing too), 76 path not
// found, 70 permission denied, 61 disk full, 57 device I/O error, and 75
// path/file access error for everything else.
std::int32_t FileErrorNumber(int systemError, bool folderExists);
[[noreturn]] void RaiseFileError(int systemError, const String& path);

// Reads are for regular files only (never a folder, FIFO or device, which
// could block or never end) and stop at a size limit.
inline constexpr std::size_t kMaxFileRead = std::size_t{64} << 20;

// What identifies one state of a file on disk.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The state of the file a native path names now; nothing when it cannot be
// examined.
std::optional<FileIdentity> IdentityOfFile(const std::string& nativePath);

// Why a read failed.
struct ReadFailure {
    enum Kind { None, System, NotAFile, TooLarge } kind = None;
    int systemError = 0;   // for System
    std::size_t limit = 0; // for TooLarge

    explicit operator bool() const { return kind != None; }
    // In words, for messages: "No such file or directory", "not a regular
    // file", "larger than 64 MB".
    String Text() const;
};

// The whole file's bytes, unchanged, when it is a regular file of at most
// `maxBytes`; `identity` (when given) describes the state that was read.
// The path is the system's own (not Windows-1252 text).
ReadFailure ReadRegularFile(const std::string& nativePath, std::size_t maxBytes, String& bytes,
                            FileIdentity* identity = nullptr);

// The same, raising the language's errors: those of FileErrorNumber, and 75
// with the reason for a folder, a file that is not a regular file, a file
// larger than `maxBytes` and an empty path.
String ReadAnsiFile(const String& path, std::size_t maxBytes = kMaxFileRead);

// What a path names; Missing too when it cannot be examined (empty, invalid,
// below a file). Anything that is not a folder counts as a file.
enum class PathKind { Missing, File, Folder };
PathKind KindOf(const String& path);

// A file the current user cannot write: no write permission for the user,
// or a read-only file system. A file that grants no one write permission
// counts as read-only for the superuser too. False for folders and missing
// paths.
bool IsReadOnlyFile(const String& path);
// The same for a path as the system spells it.
bool IsReadOnlyNativeFile(const std::string& nativePath);

// Gives a read-only file its owner's write permission back; a missing file
// or a folder is left alone.
void MakeWritable(const String& path);

// A write past the process's file-size limit fails with its error (EFBIG)
// instead of ending the process by a signal, so that the writer reports it
// and removes what it left half written. Every file writer of the platform
// calls this before it writes; a handler the program set itself stays.
void IgnoreFileSizeSignal();

// Creates one folder; an existing folder is fine.
void MakeFolder(const String& path);

// True when a new file can be created in the folder (tried for real, so
// read-only mounts and the superuser are judged as they are).
bool CanCreateFileIn(const String& folder);

// The language's CurDir: the current folder. 76 when it is gone.
String CurDir();

// A file kept open for appending, created when missing. Every Write is one
// system write, so lines written whole survive a crash of the program.
class AppendingFile {
public:
    AppendingFile() = default;
    ~AppendingFile() { Drop(); }
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Drops any open file first. An empty path or one ending in "/" is 75.
    void Open(const String& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Write(std::string_view bytes);
    // Closes the file and raises what the system could not write before.
    void Close();
    // Closes the file, ignoring such failures.
    void Drop();

private:
    int fd_ = -1;
    String path_;
};

} // namespace vb
