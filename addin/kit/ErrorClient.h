#pragma once
// The error client every program of the system hands its runtime library:
// it takes no decision, answers with the friendly error texts and logs the
// diagnostics; custom buttons and the end of the application it leaves
// alone. The registration utility uses it as it is; a program that must
// end its work on request overrides EndApplication.

#include "runtime/client/IErrorClient.h"

namespace clientkit {

class ErrorClient : public corvane::IErrorClient {
public:
    void NotifyError(const vb::String& Module, const vb::String& Procedure,
                     const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                     std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                     const vb::String& ErrorSource, std::int16_t& Action) override;
    void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                      vb::String& Notes) override;
    // Writes the diagnostics to the log itself; Diagnostics stays as it came.
    void GetDiagnostics(vb::String& Diagnostics) override;
    void CustomClick(std::int16_t& Index) override;
    void EndApplication() override;
};

} // namespace clientkit
