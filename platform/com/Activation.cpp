/*
 * Loads in-process servers with dlopen and creates their objects, in the manner of COM activation.
 * A program ID or class is resolved through the registry to a library path. Each library is loaded
 * once and cached with its two exported entry points, and its class factory then creates the
 * object. CoFreeUnusedLibraries closes each cached library that reports it can unload.
 */
#include "platform/com/Activation.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/Server.h"
#include "platform/registry/Registry.h"

#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace com {

namespace {

// A loaded server: its path, which is the cache key, its dlopen handle, and the two exports that
// every accepted library must have.
struct Library {
    std::string path;
    void* handle;
    DllGetClassObjectFunction getClassObject;
    DllCanUnloadNowFunction canUnloadNow;
};

// Held while a library is found or loaded and its object is created: a
// server's start-up may itself create objects, so it is re-entrant.
std::recursive_mutex gMutex;
std::vector<Library> gLibraries;

// Records an error 429 whose description ends with the reason, then returns the status it was
// given so callers can return the call directly.
HRESULT CannotCreate(HRESULT status, const std::string& reason) {
    vb::ErrObject err;
    err.Number = 429;
    err.Description = vb::ErrorText(429) + ": " + reason;
    SetErrorInfo(status, err);
    return status;
}

// A lookup that failed: when the store itself cannot be used, that is the
// reason, with the store's file; otherwise the class is not registered.
HRESULT LookupFailed(long rc, HRESULT notRegistered, const std::string& reason) {
    // An empty problem text means the store itself could be read, so the failure is reported as
    // the class not being registered.
    const std::string problem = win::RegistryStoreProblem(rc);
    return problem.empty() ? CannotCreate(notRegistered, reason)
                           : CannotCreate(REGDB_E_READREGDB, problem);
}

HRESULT Load(const std::string& path, Library* out) {
    // Linear search by exact path text. A hit copies the cached entry and skips dlopen.
    for (const auto& lib : gLibraries)
        if (lib.path == path) {
            *out = lib;
            return S_OK;
        }
    // RTLD_NOW resolves every symbol at load, so a library with missing symbols fails here.
    // RTLD_LOCAL keeps its symbols from resolving other libraries' references.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return CannotCreate(CO_E_DLLNOTFOUND, reason ? reason : "cannot load " + path);
    }
    auto get = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    auto can = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    // A library that lacks either export is closed again and never cached.
    if (!get || !can) {
        dlclose(handle);
        return CannotCreate(CO_E_ERRORINDLL, path + " is no in-process server");
    }
    *out = {path, handle, get, can};
    gLibraries.push_back(*out);
    return S_OK;
}

} // namespace

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
    if (!clsid) return E_POINTER;
    if (const long rc = registry::ClassOfProgId(progId, *clsid); rc != 0)
        return LookupFailed(rc, CO_E_CLASSSTRING,
                            "'" + std::string(progId) + "' is not registered");
    return S_OK;
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Taken before the registry lookup, so the cache is read and extended under one lock.
    std::lock_guard lock(gMutex);
    std::string path;
    if (const long rc = registry::LibraryOfClass(clsid, path); rc != 0)
        return LookupFailed(rc, REGDB_E_CLASSNOTREG,
                            "class " + clsid.ToString() + " is not registered");
    Library lib;
    if (HRESULT hr = Load(path, &lib); FAILED(hr)) return hr;
    HRESULT hr = lib.getClassObject(&clsid, &iid, object);
    // Only this status gets a reason text; any other result passes through unchanged.
    if (hr == CLASS_E_CLASSNOTAVAILABLE)
        return CannotCreate(hr, path + " does not serve class " + clsid.ToString());
    return hr;
}

HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // CoGetClassObject locks again; the recursive mutex permits that.
    std::lock_guard lock(gMutex);
    Ptr<IClassFactory> factory;
    if (HRESULT hr =
            CoGetClassObject(clsid, IClassFactory::iid, reinterpret_cast<void**>(factory.Put()));
        FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, iid, object);
}

void CoFreeUnusedLibraries() {
    // Unloading a library may release the last object of another one.
    for (bool unloaded = true; unloaded;) {
        unloaded = false;
        void* handle = nullptr;
        {
            std::lock_guard lock(gMutex);
            // At most one library is erased per pass, because erasing invalidates the iterator.
            // The outer loop repeats until a pass unloads nothing.
            for (auto it = gLibraries.begin(); it != gLibraries.end(); ++it)
                if (it->canUnloadNow() == S_OK) {
                    handle = it->handle;
                    gLibraries.erase(it);
                    break;
                }
        }
        if (handle) {
            dlclose(handle); // outside the lock: the library's own clean-up may call back
            unloaded = true;
        }
    }
}

CLSID ClassOf(std::string_view progIdOrClsid) {
    // A text that parses as a GUID is used directly. Anything else is looked up as a program ID,
    // and its status goes to Check.
    if (auto clsid = GUID::Parse(progIdOrClsid)) return *clsid;
    CLSID clsid;
    Check(CLSIDFromProgID(progIdOrClsid, &clsid));
    return clsid;
}

Object CreateObject(std::string_view progIdOrClsid) {
    return Object(CreateInstance<IDispatch>(progIdOrClsid));
}

} // namespace com
