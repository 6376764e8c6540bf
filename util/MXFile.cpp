#include "util/MXFile.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/AnsiFile.h"
#include "runtime/client/ErrorBlock.h"

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace MXFile {

namespace {

const char* const msModule = "MXFile";

std::optional<struct stat> Attributes(const vb::String& sPath) {
    struct stat st {};
    if (sPath.empty() || stat(vb::ToNativePath(sPath).c_str(), &st) != 0) return std::nullopt;
    return st;
}

} // namespace

void FileBinaryRead(const vb::String& sPath, vb::String& sData) {
    corvane::Procedure proc(msModule, "FileBinaryRead");
    proc.Run([&] { sData = vb::ReadAnsiFile(sPath); });
}

bool FileExists(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "FileExists");
    proc.Run([&] {
        const auto st = Attributes(sPath);
        result = st && !S_ISDIR(st->st_mode);
    });
    return result;
}

bool PathExists(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "PathExists");
    proc.Run([&] {
        const auto st = Attributes(sPath);
        result = st && S_ISDIR(st->st_mode);
    });
    return result;
}

bool FileReadOnly(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "FileReadOnly [Get]");
    proc.Run([&] {
        const auto st = Attributes(sPath);
        if (!st || S_ISDIR(st->st_mode)) return;
        // The superuser may write anything the file system allows; a file
        // that no one may write is still meant to be read-only.
        result = access(vb::ToNativePath(sPath).c_str(), W_OK) != 0 ||
                 (geteuid() == 0 && (st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0);
    });
    return result;
}

} // namespace MXFile
