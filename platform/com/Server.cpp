/*
 * Writes and removes the registry keys of a server library's classes, skipping any class without a
 * factory or a ProgID. Registration finds the library's own file by calling dladdr on an address
 * inside it, then realpath for an absolute path. A registry failure is reported as
 * SELFREG_E_CLASS, with the key and the system code in the description. Both loops stop at the
 * first failing class, so the classes before it stay written or removed.
 */
#include "platform/com/Server.h"

#include "platform/com/ClassRegistry.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace com::detail {

namespace {

HRESULT RegistryFailure(const char* what, const std::string& key, long rc) {
    vb::ErrObject err;
    err.Number = SELFREG_E_CLASS;
    err.Description = std::string("Cannot ") + what + " HKEY_CLASSES_ROOT\\" + key +
                      " (system error " + std::to_string(rc) + ")";
    return ReportError(err);
}

} // namespace

HRESULT RegisterServer(const TypeLib& lib, const void* address) {
    Dl_info info{};
    char path[PATH_MAX];
    if (!dladdr(address, &info) || !info.dli_fname || !realpath(info.dli_fname, path))
        return ReportError(SELFREG_E_CLASS, {}, "Cannot find the file of the library");
    for (const ClassInfo& c : lib.classes) {
        if (!c.create || c.progId.empty()) continue;
        std::string key;
        if (long rc = registry::WriteClass(c, lib.libid, path, key); rc != 0)
            return RegistryFailure("write", key, rc);
    }
    return S_OK;
}

HRESULT UnregisterServer(const TypeLib& lib) {
    for (const ClassInfo& c : lib.classes) {
        if (!c.create || c.progId.empty()) continue;
        std::string key;
        if (long rc = registry::DeleteClass(c, key); rc != 0)
            return RegistryFailure("remove", key, rc);
    }
    return S_OK;
}

} // namespace com::detail
