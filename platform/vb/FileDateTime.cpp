/*
 * Reads a file's modification time with stat and turns it through the local time zone into a Date
 * in whole seconds.
 */
#include "platform/vb/FileDateTime.h"

#include "platform/vb/Ansi.h"

#include <ctime>
#include <sys/stat.h>

namespace vb {

Date FileDateTime(const String& path) {
    struct stat st {};
    // An empty path raises 53 without calling stat, and so does any stat failure.
    if (path.empty() || ::stat(ToNativePath(path).c_str(), &st) != 0)
        Raise(53, {}, "File not found: '" + path + "'");
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return MakeDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec});
}

} // namespace vb
