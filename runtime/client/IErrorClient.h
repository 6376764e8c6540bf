/*
 * ErrorClientObject forwards each call of _IErrorClient to these members and dereferences the COM
 * out-pointers, so an implementation writes its results into plain references.
 */
#pragma once
// The callback interface a client implements and hands to
// CErrorHandler.ErrorClient. Members in their contract order.

#include "platform/vb/Error.h"

#include <cstdint>

namespace corvane {

class IErrorClient {
public:
    // Whatever value the implementation leaves in Action reaches the COM caller through its
    // pointer.
    virtual void NotifyError(const vb::String& Module, const vb::String& Procedure,
                             const vb::String& Context, std::int32_t Boundary,
                             std::int32_t Severity, std::int32_t ErrorLine, std::int32_t ErrorNum,
                             const vb::String& ErrorText, const vb::String& ErrorSource,
                             std::int16_t& Action) = 0;
    virtual void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                              vb::String& Notes) = 0;
    virtual void GetDiagnostics(vb::String& Diagnostics) = 0;
    virtual void CustomClick(std::int16_t& Index) = 0;
    virtual void EndApplication() = 0;

    // Virtual, so an implementation can be destroyed through this interface.
    virtual ~IErrorClient() = default;
};

} // namespace corvane
