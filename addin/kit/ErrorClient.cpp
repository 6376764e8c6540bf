/*
 * Forwards the runtime library's requests for error texts and diagnostics to the clientkit
 * functions of the same names; the other callbacks do nothing and leave their out parameters as
 * they came.
 */
#include "addin/kit/ErrorClient.h"

#include "addin/kit/Diagnostics.h"
#include "addin/kit/ErrorTexts.h"

namespace clientkit {

void ErrorClient::NotifyError(const vb::String&, const vb::String&, const vb::String&, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, const vb::String&,
                              const vb::String&, std::int16_t&) {}

void ErrorClient::GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                               vb::String& Notes) {
    clientkit::GetErrorText(Error, Description, Suggestion, Notes);
}

void ErrorClient::GetDiagnostics(vb::String&) {
    clientkit::GetDiagnostics();
}

void ErrorClient::CustomClick(std::int16_t&) {}

void ErrorClient::EndApplication() {}

} // namespace clientkit
