/*
 * Reads project files whole and replaces files on disk through a temporary file beside them.
 * ReplaceFileContents checks that the target is itself a regular file, writes the bytes to the
 * temporary and copies the mode and owner. It then syncs, records the temporary's identity, runs
 * the optional last check and renames the temporary over the target. Failures there raise error 75
 * through Fail. A process-wide hook lets tests act between the steps.
 */
#include "platform/vbide/model/FileIO.h"

#include "platform/vb/Descriptor.h"
#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/model/SaveTemporary.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vbide {

namespace fs = std::filesystem;

namespace {

// A function-local static, so every save in the process shares one hook and it is ready on first
// use.
std::function<void(SaveStep, const fs::path&)>& WhileSaving() {
    static std::function<void(SaveStep, const fs::path&)> action;
    return action;
}

[[noreturn]] void Fail(const fs::path& path, const char* what, int err = 0) {
    vb::String reason = what;
    // The system's text is added only for a nonzero code, giving for example "It cannot be found
    // (No such file or directory), so not saved".
    if (err != 0) reason += vb::String(" (") + std::strerror(err) + ")";
    vb::Raise(75, "VBIDE", AboutFile(reason + ", so not saved", path));
}

} // namespace

std::optional<vb::String> ReadWholeFile(const fs::path& path, std::size_t maxBytes,
                                        vb::String& error, FileStamp* stamp) {
    vb::String bytes;
    if (const vb::ReadFailure failure =
            vb::ReadRegularFile(path.string(), maxBytes, bytes, stamp)) {
        // error is written only on failure; on success it keeps whatever the caller put there.
        error = failure.Text();
        return std::nullopt;
    }
    return bytes;
}

std::optional<vb::String> WhyNotWritable(const fs::path& path) {
    if (vb::IsReadOnlyNativeFile(path.string())) return "Read-only";
    // The new file is made beside the old one and renamed over it.
    if (::access(path.parent_path().c_str(), W_OK | X_OK) != 0)
        return "In a folder that cannot be written";
    return std::nullopt;
}

bool NamesFile(const fs::path& name, const FileStamp& file) {
    struct stat st {};
    // lstat, not stat, so a symbolic link at name never counts as naming the file.
    return ::lstat(name.c_str(), &st) == 0 && st.st_dev == file.device && st.st_ino == file.inode;
}

void SetWhileSavingForTests(std::function<void(SaveStep, const fs::path&)> action) {
    WhileSaving() = std::move(action);
}

void WhileSavingForTests(SaveStep step, const fs::path& file) {
    if (WhileSaving()) WhileSaving()(step, file);
}

FileStamp ReplaceFileContents(const fs::path& path, std::string_view bytes,
                              const std::function<void()>& lastCheck) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at path fails the regular-file test below
    // instead of being written through.
    if (::lstat(path.c_str(), &st) != 0) Fail(path, "It cannot be found", errno);
    if (!S_ISREG(st.st_mode)) Fail(path, "It is no longer a regular file");

    vb::IgnoreFileSizeSignal();
    SaveTemporary temp(path);
    if (temp.Path().empty()) Fail(path, "No temporary file can be made beside it", errno);
    // The temporary goes with `temp` on the way out.
    auto fail = [&](const char* what) { Fail(path, what, errno); };
    const int fd = temp.Descriptor();
    // Loops because write may take fewer bytes than asked; a negative n other than EINTR raises
    // before done is advanced.
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is simply retried from the same offset.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Writing failed");
        done += static_cast<size_t>(n);
    }
    // Only the permission bits, 07777, of the old file's mode are copied.
    if (::fchmod(fd, st.st_mode & 07777) != 0) fail("Its permissions cannot be kept");
    // EPERM is tolerated so that a user who may not give the file away can still save. The new
    // file then keeps whatever owner it was created with.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 && errno != EPERM) fail("Its owner cannot be kept");
    if (::fsync(fd) != 0) fail("Writing failed");
    if (!temp.CloseDescriptor()) fail("Writing failed");
    // The renamed file keeps the temporary file's state.
    const auto written = vb::IdentityOfFile(temp.Path());
    if (!written) fail("Writing failed");
    WhileSavingForTests(SaveStep::TemporaryWritten, path);
    // Runs after the temporary is complete and identified, so anything it raises still leaves the
    // old file untouched.
    if (lastCheck) lastCheck();
    if (!temp.RenameOver(path)) fail("The new file cannot replace it");
    return *written;
}

void LinkAgain(const fs::path& file, const fs::path& name) {
    auto fail = [&](int err) {
        vb::Raise(75, "VBIDE",
                  AboutFile(vb::String("Saved under another name, but this one keeps the old "
                                       "contents (") +
                                std::strerror(err) + ")",
                            name));
    };
    // mkstemp finds a free name; the link takes its place.
    std::string temp = TemporaryNamePattern(name);
    // mkstemp only reserves a free name beside name; the file it creates is removed right away.
    vb::Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) fail(errno);
    ::unlink(temp.c_str());
    // The new hard link takes the reserved name, so file now has a second name in name's folder.
    if (::link(file.c_str(), temp.c_str()) != 0) fail(errno);
    // rename replaces name in one step, so name never goes missing even while the switch happens.
    if (::rename(temp.c_str(), name.c_str()) != 0) {
        // errno is saved before unlink can change it, and removing the extra link leaves name
        // holding the old file.
        const int err = errno;
        ::unlink(temp.c_str());
        fail(err);
    }
}

} // namespace vbide
