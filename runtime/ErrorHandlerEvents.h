#pragma once
// The events of CErrorHandler: the five callbacks of IErrorClient, raised
// instead of calling it while no ErrorClient is set. Each carries a trailing
// Response that the sink leaves at 0 for success; any other value makes the
// callback count as failed with that error number.

#include "platform/vb/Error.h"

#include <cstdint>

namespace corvane {

class IErrorHandlerEvents {
public:
    virtual ~IErrorHandlerEvents() = default;

    // Dispatch identifier 1.
    virtual void NotifyError(const vb::String& Module, const vb::String& Procedure,
                             const vb::String& Context, std::int32_t Boundary,
                             std::int32_t Severity, std::int32_t ErrorLine, std::int32_t ErrorNum,
                             const vb::String& ErrorText, const vb::String& ErrorSource,
                             std::int16_t& Action, std::int32_t& Response) = 0;
    // 2
    virtual void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                              vb::String& Notes, std::int32_t& Response) = 0;
    // 3
    virtual void GetDiagnostics(vb::String& Diagnostics, std::int32_t& Response) = 0;
    // 4
    virtual void EndApplication(std::int32_t& Response) = 0;
    // 5
    virtual void CustomClick(std::int16_t Index, std::int32_t& Response) = 0;
};

} // namespace corvane
