#include "platform/vbide/model/FileIO.h"

#include "platform/vb/Descriptor.h"
#include "platform/vbide/model/PathResolver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vbide {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const char* what, int err) {
    vb::Raise(75, "VBIDE",
              "Could not save '" + AnsiPath(path) + "': " + what + " (" + std::strerror(err) + ")");
}

} // namespace

std::optional<vb::String> ReadWholeFile(const fs::path& path, std::size_t maxBytes,
                                        vb::String& error, FileStamp* stamp) {
    vb::String bytes;
    if (const vb::ReadFailure failure =
            vb::ReadRegularFile(path.string(), maxBytes, bytes, stamp)) {
        error = failure.Text();
        return std::nullopt;
    }
    return bytes;
}

std::optional<FileStamp> StampOf(const fs::path& path) {
    return vb::IdentityOfFile(path.string());
}

bool IsReadOnlyFile(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

void ReplaceFileContents(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target = fs::canonical(path, ec);
    if (ec) Fail(path, "the file cannot be found", ec.value());
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) Fail(path, "the file cannot be read", errno);

    vb::IgnoreFileSizeSignal();
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
    vb::Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) Fail(path, "no temporary file can be made beside it", errno);
    auto discard = [&](const char* what) {
        int err = errno;
        ::unlink(temp.c_str());
        Fail(path, what, err);
    };
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) discard("writing failed");
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd.get(), st.st_mode & 07777) != 0) discard("its permissions cannot be kept");
    if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
        discard("its owner cannot be kept");
    if (::fsync(fd.get()) != 0) discard("writing failed");
    if (::close(fd.release()) != 0) discard("writing failed");
    if (::rename(temp.c_str(), target.c_str()) != 0) discard("the new file cannot replace it");
}

} // namespace vbide
