#pragma once
// A client's IErrorClient as the COM object _IErrorClient of build B, which
// is what the library's ErrorClient takes. The client must outlive the
// handler it is handed to, as it does when it owns both.

#include "platform/com/Implements.h"
#include "runtime/client/ComCallbacks.h"
#include "runtime/client/IErrorClient.h"

namespace corvane {

template <class B>
class ErrorClientObject final : public com::Implements<ErrorClientObject<B>, _IErrorClient<B>> {
public:
    explicit ErrorClientObject(IErrorClient& client) : client_(client) {}
    IErrorClient& client() const { return client_; }

    HRESULT NotifyError(const vb::String& Module, const vb::String& Procedure,
                        const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                        std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                        const vb::String& ErrorSource, std::int16_t* Action) override {
        return this->Guard([&] {
            client_.NotifyError(Module, Procedure, Context, Boundary, Severity, ErrorLine, ErrorNum,
                                ErrorText, ErrorSource, *Action);
        });
    }
    HRESULT GetErrorText(std::int32_t Error, vb::String* Description, vb::String* Suggestion,
                         vb::String* Notes) override {
        return this->Guard([&] { client_.GetErrorText(Error, *Description, *Suggestion, *Notes); });
    }
    HRESULT GetDiagnostics(vb::String* Diagnostics) override {
        return this->Guard([&] { client_.GetDiagnostics(*Diagnostics); });
    }
    HRESULT CustomClick(std::int16_t* Index) override {
        return this->Guard([&] { client_.CustomClick(*Index); });
    }
    HRESULT EndApplication() override {
        return this->Guard([&] { client_.EndApplication(); });
    }

private:
    IErrorClient& client_;
};

} // namespace corvane
