// corvane-regsvr [-u] library...
// Registers (with -u: unregisters) in-process servers by calling their
// self-registration entry points; reports each failure with the library's
// own error text. The store is the one CORVANE_REGISTRY names; a store that
// cannot be used is named, with the reason, before any library is loaded.

#include "platform/com/ErrorInfo.h"
#include "platform/com/Server.h"
#include "platform/registry/Registry.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <stdlib.h>
#include <string>

namespace {

// The failure of one library, or an empty text.
std::string Register(const char* library, bool unregister) {
    char path[PATH_MAX];
    if (!realpath(library, path)) return std::string(library) + ": " + std::strerror(errno);
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return dlerror();
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = reinterpret_cast<com::DllRegisterServerFunction>(dlsym(handle, entry));
    std::string failure;
    if (!call) {
        failure = std::string(path) + ": no entry point " + entry;
    } else if (com::HRESULT hr = call(); com::FAILED(hr)) {
        vb::ErrObject err = com::ErrorOfStatus(hr);
        failure = std::string(path) + ": " + err.Description + " (error " +
                  std::to_string(err.Number) + ")";
    }
    dlclose(handle);
    return failure;
}

} // namespace

int main(int argc, char** argv) {
    bool unregister = argc > 1 && std::strcmp(argv[1], "-u") == 0;
    int first = unregister ? 2 : 1;
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-u] library...\n", argv[0]);
        return 2;
    }
    if (const std::string problem = win::RegistryStoreProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
        return 1;
    }
    int failures = 0;
    for (int i = first; i < argc; ++i)
        if (std::string failure = Register(argv[i], unregister); !failure.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[0], failure.c_str());
            ++failures;
        }
    return failures ? 1 : 0;
}
