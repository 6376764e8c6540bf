#pragma once
// Activation: creating objects of classes registered in the registry store.
// The class's library is loaded on first use and stays loaded while any of
// its objects lives; FreeUnusedLibraries unloads those that say they can go.
//
// The status forms (CoCreateInstance, ...) report failures as statuses; the
// client forms (CreateObject, CreateInstance) raise them as VB errors: 429
// "ActiveX component can't create object" with the reason and the library's
// path in the description (the store's file and error when the registry
// store cannot be used), or the server's own error.

#include "platform/com/Object.h"

#include <string_view>

namespace com {

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object);
HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** object);
// Unloads every loaded server library whose objects are all gone.
void CoFreeUnusedLibraries();

// A ProgID, or a class identifier in registry form.
CLSID ClassOf(std::string_view progIdOrClsid);

// VB's CreateObject: a new object of the class, late-bound.
Object CreateObject(std::string_view progIdOrClsid);

template <class I> Ptr<I> CreateInstance(const CLSID& clsid, const IID& iid = I::iid) {
    Ptr<I> p;
    Check(CoCreateInstance(clsid, iid, reinterpret_cast<void**>(p.Put())));
    return p;
}
template <class I> Ptr<I> CreateInstance(std::string_view progIdOrClsid, const IID& iid = I::iid) {
    return CreateInstance<I>(ClassOf(progIdOrClsid), iid);
}

} // namespace com
