#pragma once
// Enlistor's error client: the programs' shared client, except that the
// error's own text follows the friendly description (each error of this
// program is about one file or key, and the user must learn which and why),
// and that the end of the application closes the registration dialog,
// which ends the program.

#include "addin/kit/ErrorClient.h"

class CErrorClient : public clientkit::ErrorClient {
public:
    // Keeps the error's own text for GetErrorText, which follows.
    void NotifyError(const vb::String& Module, const vb::String& Procedure,
                     const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                     std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                     const vb::String& ErrorSource, std::int16_t& Action) override;
    void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                      vb::String& Notes) override;
    void EndApplication() override;

private:
    vb::String errorText_;
};
