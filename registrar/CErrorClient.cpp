#include "registrar/CErrorClient.h"

#include "registrar/FRegister.h"

void CErrorClient::NotifyError(const vb::String&, const vb::String&, const vb::String&,
                               std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               const vb::String& ErrorText, const vb::String&, std::int16_t&) {
    errorText_ = ErrorText;
}

void CErrorClient::GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                                vb::String& Notes) {
    clientkit::ErrorClient::GetErrorText(Error, Description, Suggestion, Notes);
    if (errorText_.empty()) return;
    Description = Description.empty() ? errorText_ : Description + ": " + errorText_;
    errorText_.clear();
}

void CErrorClient::EndApplication() {
    // Called from inside a handler's error block, perhaps the dialog's own:
    // the dialog hides now and goes once that handler has returned.
    FRegister::Unload();
}
