#pragma once
// VB's error object as an object: what a late-bound call passes for an
// `ErrObject` parameter. It refers to (or owns) a vb::ErrObject, so a server
// that changes the error changes the caller's. Early-bound members take a
// vb::ErrObject* instead.

#include "platform/com/Dispatch.h"
#include "platform/vb/Error.h"

namespace com {

struct IErrObject : IDispatch {
    static constexpr IID iid = Guid("{A4C466B8-499F-101B-BB78-00AA00383CBB}");
    static const InterfaceInfo& Info();

    virtual HRESULT get_Number(std::int32_t* result) = 0;
    virtual HRESULT let_Number(std::int32_t value) = 0;
    virtual HRESULT get_Source(vb::String* result) = 0;
    virtual HRESULT let_Source(const vb::String& value) = 0;
    virtual HRESULT get_Description(vb::String* result) = 0;
    virtual HRESULT let_Description(const vb::String& value) = 0;
    virtual HRESULT get_HelpFile(vb::String* result) = 0;
    virtual HRESULT let_HelpFile(const vb::String& value) = 0;
    virtual HRESULT get_HelpContext(std::int32_t* result) = 0;
    virtual HRESULT let_HelpContext(std::int32_t value) = 0;
    virtual HRESULT get_LastDllError(std::int32_t* result) = 0;
    virtual HRESULT get_Erl(std::int32_t* result) = 0;
    virtual HRESULT Clear() = 0;
    // In-process access to the error itself (no slot of the table).
    virtual vb::ErrObject* Target() = 0;

protected:
    ~IErrObject() = default;
};

// An error object for `err`, which must outlive the calls it is passed to.
Ptr<IErrObject> ErrObjectFor(vb::ErrObject& err);
// An error object holding its own copy of `err`.
Ptr<IErrObject> NewErrObject(vb::ErrObject err = {});

} // namespace com
