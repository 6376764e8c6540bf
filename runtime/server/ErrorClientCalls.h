/*
 * Adapts a client's _IErrorClient to the handler's IErrorClient. Bind stores the client, and each
 * callback forwards its arguments to the client method of the same name. By-reference values are
 * passed as addresses so the client can change them, and every returned HRESULT goes through
 * com::Check. Bind must be given a non-null client before any callback, because no call checks
 * client_.
 */
#pragma once
// The client's _IErrorClient as the handler calls its callbacks: a failed
// call comes back as the client's raised error, which the handler reports
// as a callback error.

#include "runtime/client/ComCallbacks.h"
#include "runtime/client/IErrorClient.h"

namespace corvane::server {

template <class B> class ErrorClientCalls final : public IErrorClient {
public:
    _IErrorClient<B>* get() const { return client_.get(); }
    // A later Bind replaces the client held from an earlier one.
    void Bind(_IErrorClient<B>* client) { client_ = com::Ptr<_IErrorClient<B>>(client); }

    void NotifyError(const vb::String& Module, const vb::String& Procedure,
                     const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                     std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                     const vb::String& ErrorSource, std::int16_t& Action) override {
        com::Check(client_->NotifyError(Module, Procedure, Context, Boundary, Severity, ErrorLine,
                                        ErrorNum, ErrorText, ErrorSource, &Action));
    }
    void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                      vb::String& Notes) override {
        com::Check(client_->GetErrorText(Error, &Description, &Suggestion, &Notes));
    }
    void GetDiagnostics(vb::String& Diagnostics) override {
        com::Check(client_->GetDiagnostics(&Diagnostics));
    }
    void CustomClick(std::int16_t& Index) override { com::Check(client_->CustomClick(&Index)); }
    void EndApplication() override { com::Check(client_->EndApplication()); }

private:
    com::Ptr<_IErrorClient<B>> client_;
};

} // namespace corvane::server
