#pragma once
// In-process servers. A server library describes itself in a TypeLib and
// exports the platform's four entry points with one line:
//
//     const com::TypeLib& Library();   // classes with com::FactoryOf<T>
//     CORVANE_COM_SERVER(Library, Main)  // Main: start-up routine or nullptr
//
// The start-up routine runs once per thread and load, before the first
// object is created; a failing start-up does not fail the creation. The
// library can be unloaded when none of its objects is alive.

#include "platform/com/Implements.h"

namespace com {

struct IClassFactory : IUnknown {
    static constexpr IID iid = Guid("{00000001-0000-0000-C000-000000000046}");

    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    // Keeps the library loaded without an object.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The entry points, as activation finds them.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID* clsid, const IID* iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

// The factory of a creatable class T, for ClassInfo::create.
template <class T> HRESULT FactoryOf(const IID& iid, void** object) {
    return Guard([&] { return Make<T>()->QueryInterface(iid, object); });
}

namespace detail {

using Startup = void (*)();

// Whether this thread has run the start-up routine of this library.
[[gnu::visibility("hidden")]] inline thread_local bool gStarted = false;

class ClassFactory : public Implements<ClassFactory, IClassFactory> {
public:
    ClassFactory(const ClassInfo& c, Startup startup) : class_(c), startup_(startup) {}

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        if (!gStarted) {
            gStarted = true;
            if (startup_) TakeErrorInfo(Guard(startup_)); // it reports its own failures
        }
        return class_.create(iid, object);
    }
    HRESULT LockServer(bool lock) override {
        if (lock)
            gModuleLocks.fetch_add(1);
        else
            gModuleLocks.fetch_sub(1);
        return S_OK;
    }

private:
    const ClassInfo& class_;
    Startup startup_;
};

inline HRESULT GetClassObject(const TypeLib& lib, Startup startup, const CLSID* clsid,
                              const IID* iid, void** object) {
    if (!clsid || !iid || !object) return E_POINTER;
    *object = nullptr;
    const ClassInfo* c = lib.FindClass(*clsid);
    if (!c || !c->create) return CLASS_E_CLASSNOTAVAILABLE;
    return Guard([&] { return Make<ClassFactory>(*c, startup)->QueryInterface(*iid, object); });
}

inline HRESULT CanUnloadNow() {
    return gModuleObjects.load() == 0 && gModuleLocks.load() == 0 ? S_OK : S_FALSE;
}

// Writes (removes) the registry keys of the library's creatable classes;
// `address` is any address inside the library, to find its file.
HRESULT RegisterServer(const TypeLib& lib, const void* address);
HRESULT UnregisterServer(const TypeLib& lib);

} // namespace detail

} // namespace com

#define CORVANE_COM_EXPORT extern "C" __attribute__((visibility("default")))

#define CORVANE_COM_SERVER(library, startup)                                                       \
    CORVANE_COM_EXPORT ::com::HRESULT DllGetClassObject(const ::com::CLSID* clsid,                 \
                                                        const ::com::IID* iid, void** object) {    \
        return ::com::detail::GetClassObject(library(), startup, clsid, iid, object);              \
    }                                                                                              \
    CORVANE_COM_EXPORT ::com::HRESULT DllCanUnloadNow() {                                          \
        return ::com::detail::CanUnloadNow();                                                      \
    }                                                                                              \
    CORVANE_COM_EXPORT ::com::HRESULT DllRegisterServer() {                                        \
        return ::com::detail::RegisterServer(library(),                                            \
                                             reinterpret_cast<const void*>(&DllRegisterServer));   \
    }                                                                                              \
    CORVANE_COM_EXPORT ::com::HRESULT DllUnregisterServer() {                                      \
        return ::com::detail::UnregisterServer(library());                                         \
    }
