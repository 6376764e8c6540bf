#pragma once
// Calls a server library's self-registration (or unregistration) entry
// point, as the registration program does, into the registry store in use.

#include "platform/com/Server.h"

#include <dlfcn.h>

namespace testing_support {

inline com::HRESULT RegisterServer(const char* library, bool unregister = false) {
    void* handle = dlopen(library, RTLD_NOW);
    if (!handle) return com::E_FAIL;
    auto entry = reinterpret_cast<com::DllRegisterServerFunction>(
        dlsym(handle, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    const com::HRESULT hr = entry ? entry() : com::E_FAIL;
    dlclose(handle);
    return hr;
}

} // namespace testing_support
