#pragma once
// The implementation side of objects:
//
//     class Widget : public com::Implements<Widget, IWidget, com::Events<DWidgetEvents>> {
//         HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* r) override {
//             return Guard([&] { *r = a + b; });
//         }
//     };
//     com::Ptr<Widget> w = com::Make<Widget>();
//
// Implements gives reference counting and QueryInterface over the listed
// interfaces, late binding through each interface's table (an interface with
// a static Info()), and counts the objects of its library so that the
// library knows when it may be unloaded. Member bodies run inside Guard,
// which turns a raised vb::Error into a failed status with error information.

#include "platform/com/Apartment.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/TypeInfo.h"

#include <atomic>

namespace com {

namespace detail {

// Objects and server locks alive in this library (or program). Hidden, so
// that every loaded library counts its own.
[[gnu::visibility("hidden")]] inline std::atomic<long> gModuleObjects{0};
[[gnu::visibility("hidden")]] inline std::atomic<long> gModuleLocks{0};

template <class I>
concept Described = requires {
    I::Info();
};

// Late binding for interface I through its table.
template <class Derived, class I> class DispatchFace : public I {
public:
    HRESULT GetTypeInfo(const InterfaceInfo** info) override {
        if (!info) return E_POINTER;
        *info = &I::Info();
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::string_view name, DISPID* id) override {
        if (!id) return E_POINTER;
        return I::Info().IdOfName(name, id);
    }
    HRESULT Invoke(DISPID id, InvokeFlags flags, std::span<const Variant> args,
                   Variant* result) override {
        if (!static_cast<Derived*>(this)->OnOwnerThread()) return RPC_E_WRONG_THREAD;
        return I::Info().Invoke(static_cast<I*>(this), id, flags, args, result);
    }
};

template <class Derived, class I> struct FaceOf { using type = I; };
template <class Derived, Described I> struct FaceOf<Derived, I> {
    using type = DispatchFace<Derived, I>;
};

template <class I>
concept DispatchInterface = std::is_base_of_v<IDispatch, I>;

} // namespace detail

template <class Derived, class... Interfaces>
class Implements : public detail::FaceOf<Derived, Interfaces>::type... {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!OnOwnerThread()) return RPC_E_WRONG_THREAD;
        void* found = nullptr;
        if (iid == IUnknown::iid)
            found = FirstInterface();
        else if (iid == IDispatch::iid)
            found = FirstDispatch<Interfaces...>();
        else
            ((found = found ? found : Match<Interfaces>(iid)), ...);
        if (!found) return E_NOINTERFACE;
        AddRef();
        *object = found;
        return S_OK;
    }
    std::uint32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        std::uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

    // Whether the caller runs on the thread that created the object (always
    // true where apartments are not checked).
    bool OnOwnerThread() const {
        return !ApartmentsChecked() || std::this_thread::get_id() == owner_;
    }

protected:
    Implements() { detail::gModuleObjects.fetch_add(1); }
    virtual ~Implements() { detail::gModuleObjects.fetch_sub(1); }

    // The body of a member called early-bound: checks the apartment and
    // turns a raised error into a status.
    template <class F> HRESULT Guard(F&& body) noexcept {
        if (!OnOwnerThread()) return RPC_E_WRONG_THREAD;
        return com::Guard(std::forward<F>(body));
    }

private:
    template <class I> void* Match(const IID& iid) {
        return iid == I::iid ? static_cast<I*>(this) : nullptr;
    }
    void* FirstInterface() {
        using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
        return static_cast<IUnknown*>(static_cast<First*>(this));
    }
    template <class I, class... Rest> void* FirstDispatch() {
        if constexpr (detail::DispatchInterface<I>)
            return static_cast<IDispatch*>(static_cast<I*>(this));
        else if constexpr (sizeof...(Rest) > 0)
            return FirstDispatch<Rest...>();
        else
            return nullptr;
    }

    std::atomic<std::uint32_t> refs_{0};
    std::thread::id owner_ = std::this_thread::get_id();
};

// A new object with its first reference.
template <class T, class... A> Ptr<T> Make(A&&... args) {
    return Ptr<T>(new T(std::forward<A>(args)...));
}

} // namespace com
