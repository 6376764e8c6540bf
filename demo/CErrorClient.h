#pragma once
// The demo's answers to the runtime library's callbacks: a dialog of its
// own that can take the decision from the library, friendly texts for
// common errors, the custom buttons of the library's dialog (mail, web
// page, a mock help desk) and the end of the program on request. The
// diagnostics are those every program of the system logs.

#include "addin/kit/ErrorClient.h"

#include <memory>

class FError;

class CErrorClient final : public clientkit::ErrorClient {
public:
    CErrorClient();
    ~CErrorClient() override;

    // When set, NotifyError asks the user through the demo's replacement
    // dialog and hands the answer to the library as its decision.
    bool pbReplacementDialog = false;

    void NotifyError(const vb::String& Module, const vb::String& Procedure,
                     const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                     std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                     const vb::String& ErrorSource, std::int16_t& Action) override;
    void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                      vb::String& Notes) override;
    // 1 mails the support address, 2 opens the web page, 3 shows the mock
    // help desk; any other index does nothing.
    void CustomClick(std::int16_t& Index) override;
    // Releases the handler, which closes the library's log, trace file and
    // windows, and ends the program at once. Never returns.
    [[noreturn]] void EndApplication() override;

    // The replacement dialog, once it has been shown; it stays loaded and
    // hidden between errors.
    FError* ReplacementDialog() const { return moReplacement.get(); }

private:
    std::unique_ptr<FError> moReplacement;
};
