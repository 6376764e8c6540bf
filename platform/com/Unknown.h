#pragma once
// The root of every interface: reference counting and asking an object for
// another of its interfaces by identifier. An interface is an abstract class
// whose virtual functions, in declaration order, are its slots; it names its
// identifier as `static constexpr IID iid`.

#include "platform/com/Guid.h"
#include "platform/com/Status.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace com {

struct IUnknown {
    static constexpr IID iid = Guid("{00000000-0000-0000-C000-000000000046}");

    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default; // objects end through Release only
};

// An owning reference to an object through interface I.
template <class I> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    // Shares `p`: takes a reference of its own.
    explicit Ptr(I* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    // Takes over a reference the caller already owns (an out parameter).
    static Ptr Attach(I* p) {
        Ptr r;
        r.p_ = p;
        return r;
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class J>
    requires std::is_convertible_v<J*, I*> Ptr(const Ptr<J>& o) : Ptr(static_cast<I*>(o.get())) {}
    template <class J>
    requires std::is_convertible_v<J*, I*> Ptr(Ptr<J>&& o)
    noexcept : p_(o.Detach()) {}
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Ptr() { reset(); }

    void reset() {
        if (I* p = std::exchange(p_, nullptr)) p->Release();
    }
    // Gives up ownership without releasing.
    I* Detach() { return std::exchange(p_, nullptr); }
    // For out parameters: drops the current object and lends the slot.
    I** Put() {
        reset();
        return &p_;
    }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    I& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const Ptr& a, const Ptr& b) { return a.p_ == b.p_; }

    // The object's interface J, or null when it has none.
    template <class J> Ptr<J> As() const {
        Ptr<J> r;
        if (p_) p_->QueryInterface(J::iid, reinterpret_cast<void**>(r.Put()));
        return r;
    }

private:
    I* p_ = nullptr;
};

} // namespace com
