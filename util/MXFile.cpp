/*
 * Wraps the vb file queries, each in a corvane::Procedure named for this module. The three tests
 * start from False and set their result only inside the procedure's body, so False is what the
 * caller gets unless the query completes. FileExists and PathExists test the same path kind, so a
 * folder passes only PathExists.
 */
#include "util/MXFile.h"

#include "platform/vb/Files.h"
#include "runtime/client/ErrorBlock.h"

namespace MXFile {

namespace {

const char* const msModule = "MXFile";

} // namespace

void FileBinaryRead(const vb::String& sPath, vb::String& sData) {
    corvane::Procedure proc(msModule, "FileBinaryRead");
    proc.Run([&] { sData = vb::ReadAnsiFile(sPath); });
}

bool FileExists(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "FileExists");
    proc.Run([&] { result = vb::KindOf(sPath) == vb::PathKind::File; });
    return result;
}

bool PathExists(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "PathExists");
    proc.Run([&] { result = vb::KindOf(sPath) == vb::PathKind::Folder; });
    return result;
}

bool FileReadOnly(const vb::String& sPath) {
    bool result = false;
    corvane::Procedure proc(msModule, "FileReadOnly [Get]");
    proc.Run([&] { result = vb::IsReadOnlyFile(sPath); });
    return result;
}

} // namespace MXFile
