/*
 * Describes and implements VB's error object for late binding. Info builds, once, the name table
 * that maps each member to an IErrObject accessor. ErrObjectImpl forwards every accessor to a
 * vb::ErrObject through `target_`, which points either at a caller's error or at the object's own
 * copy, and runs each access through Guard.
 */
#include "platform/com/ErrObject.h"

#include "platform/com/Implements.h"
#include "platform/com/Members.h"

namespace com {

const InterfaceInfo& IErrObject::Info() {
    using E = IErrObject;
    // Built once on first call. Number's get and let both carry Id 0, which is DISPID_VALUE, so it
    // is the default member: reading the object as a plain value yields the error number.
    static const InterfaceInfo info(
        "ErrObject", iid,
        {
            Get<&E::get_Number>("Number").Id(0).Help("The error's number."),
            Let<&E::let_Number>("Number").Id(0),
            Get<&E::get_Source>("Source").Help("The object or program that raised the error."),
            Let<&E::let_Source>("Source"),
            Get<&E::get_Description>("Description").Help("The error's text."),
            Let<&E::let_Description>("Description"),
            Get<&E::get_HelpFile>("HelpFile").Help("The help file of the error."),
            Let<&E::let_HelpFile>("HelpFile"),
            Get<&E::get_HelpContext>("HelpContext").Help("The help topic of the error."),
            Let<&E::let_HelpContext>("HelpContext"),
            Get<&E::get_LastDllError>("LastDllError").Help("The last system error code."),
            Get<&E::get_Erl>("Erl").Help("The line number of the failing statement."),
            Method<&E::Clear>("Clear").Help("Clears the error."),
        },
        "VB's error object.");
    return info;
}

namespace {

class ErrObjectImpl : public Implements<ErrObjectImpl, IErrObject> {
public:
    // Borrows the caller's error; writes through this object land there, so `target` must outlive
    // it.
    explicit ErrObjectImpl(vb::ErrObject* target) : target_(target) {}
    // own_ is declared before target_ and so is built first; target_ then points into this object
    // itself.
    explicit ErrObjectImpl(vb::ErrObject own) : own_(std::move(own)), target_(&own_) {}

    HRESULT get_Number(std::int32_t* r) override { return Read(r, &vb::ErrObject::Number); }
    HRESULT let_Number(std::int32_t v) override { return Write(v, &vb::ErrObject::Number); }
    HRESULT get_Source(vb::String* r) override { return Read(r, &vb::ErrObject::Source); }
    HRESULT let_Source(const vb::String& v) override { return Write(v, &vb::ErrObject::Source); }
    HRESULT get_Description(vb::String* r) override { return Read(r, &vb::ErrObject::Description); }
    HRESULT let_Description(const vb::String& v) override {
        return Write(v, &vb::ErrObject::Description);
    }
    HRESULT get_HelpFile(vb::String* r) override { return Read(r, &vb::ErrObject::HelpFile); }
    HRESULT let_HelpFile(const vb::String& v) override {
        return Write(v, &vb::ErrObject::HelpFile);
    }
    HRESULT get_HelpContext(std::int32_t* r) override {
        return Read(r, &vb::ErrObject::HelpContext);
    }
    HRESULT let_HelpContext(std::int32_t v) override {
        return Write(v, &vb::ErrObject::HelpContext);
    }
    HRESULT get_LastDllError(std::int32_t* r) override {
        return Read(r, &vb::ErrObject::LastDllError);
    }
    HRESULT get_Erl(std::int32_t* r) override { return Read(r, &vb::ErrObject::Erl); }
    HRESULT Clear() override {
        return Guard([&] { target_->Clear(); });
    }
    // Returns the same pointer the accessors use, so in-process callers see the late-bound writes.
    vb::ErrObject* Target() override { return target_; }

private:
    // One helper serves every field: the field is chosen by a pointer to a member of
    // vb::ErrObject.
    template <class T> HRESULT Read(T* result, T vb::ErrObject::*field) {
        return Guard([&] { *result = target_->*field; });
    }
    template <class T> HRESULT Write(const T& value, T vb::ErrObject::*field) {
        return Guard([&] { target_->*field = value; });
    }

    vb::ErrObject own_;
    vb::ErrObject* target_;
};

} // namespace

Ptr<IErrObject> ErrObjectFor(vb::ErrObject& err) {
    return Make<ErrObjectImpl>(&err);
}

Ptr<IErrObject> NewErrObject(vb::ErrObject err) {
    return Make<ErrObjectImpl>(std::move(err));
}

} // namespace com
