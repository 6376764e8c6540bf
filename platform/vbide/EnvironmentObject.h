#pragma once
// COM identity for objects the environment owns (the environment itself, an
// add-in's entry): they answer QueryInterface for IUnknown and their
// interface, and live as long as the environment, whatever references are
// held, as the environment's objects do for the add-ins it has connected.

#include "platform/com/Unknown.h"

namespace vbide {

template <class I> class EnvironmentObject : public I {
public:
    com::HRESULT QueryInterface(const com::IID& iid, void** object) override {
        if (!object) return com::E_POINTER;
        *object = nullptr;
        if (iid != com::IUnknown::iid && iid != I::iid) return com::E_NOINTERFACE;
        *object = static_cast<I*>(this);
        return com::S_OK;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
};

} // namespace vbide
