/*
 * Declares ComErrorHandler<I>, which holds a com::Ptr to one build's _CErrorHandler and implements
 * the IErrorHandler members it overrides by forwarding each to that interface. Most property pairs
 * are generated from CORVANE_STORED_PROPERTIES inline. Members whose slots take addresses,
 * optional arguments or a client wrapper are only declared here and are defined in
 * ComErrorHandler.cpp. The class also keeps the last IErrorClient handed to it, because the
 * library receives a wrapper rather than the client itself. Its members are compiled only for the
 * four builds listed at the end, and CreateErrorHandler builds an instance by ProgID or class
 * identifier.
 */
#pragma once
// CErrorHandler of one build, reached through COM, as the IErrorHandler that
// client code and the error-handling block use. Clients never link the
// library: they create it by ProgID or class identifier and talk to it
// through the interface of the build they were compiled against.
//
//     std::unique_ptr<corvane::IErrorHandler> handler =
//         corvane::CreateErrorHandler<corvane::CorvaneA::_CErrorHandler>();
//
// Failures of the library arrive as its raised vb::Error.

#include "runtime/client/ComCorvane.h"
#include "runtime/client/ComCorvaneA.h"
#include "runtime/client/ErrorClientObject.h"
#include "runtime/client/IErrorHandler.h"

#include <memory>
#include <string_view>

namespace corvane {

template <class I> class ComErrorHandler final : public IErrorHandler {
public:
    using Build = typename I::Build;

    // Takes the interface pointer by move; every member calls through p_.
    explicit ComErrorHandler(com::Ptr<I> handler) : p_(std::move(handler)) {}
    // The build's interface itself, for what IErrorHandler does not carry.
    const com::Ptr<I>& Interface() const { return p_; }

    IErrorClient* ErrorClient() override;
    void SetErrorClient(IErrorClient* client) override;

    void Initialize() override;
    std::int16_t HandleError(vb::ErrObject& ErrObject, const vb::String& Module,
                             const vb::String& Procedure, const vb::String& Context,
                             CorvaneBoundaryType Boundary, CorvaneSeverityType Severity,
                             CorvaneRetryType Retry) override;
    void PropagateError(CorvaneBoundaryType Boundary) override;
    void ForcePropagateError() override;
    void ThrowError(std::int32_t Number, const vb::String& Source,
                    const vb::String& Description) override;

    void HandleAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                        std::int32_t ReturnValue) override;
    void CacheAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                       std::int32_t ReturnValue) override;
    // An empty OptionalLong becomes a null pointer at the slot. Default arguments bind to the
    // static type, so a call through IErrorHandler uses that interface's defaults, not these.
    void CheckLastAPIError(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                           OptionalLong ExpectedError3 = {}, OptionalLong ExpectedError4 = {},
                           OptionalLong ExpectedError5 = {}) override;
    void CheckAPIReturnValue(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                             OptionalLong ExpectedError3 = {}, OptionalLong ExpectedError4 = {},
                             OptionalLong ExpectedError5 = {}) override;
    void CacheInlineError(vb::ErrObject& ErrObject) override;
    void CheckInlineError(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                          OptionalLong ExpectedError3 = {}, OptionalLong ExpectedError4 = {},
                          OptionalLong ExpectedError5 = {}) override;
    std::int32_t InlineError() override;
    std::int32_t LastAPIError() override;
    std::int32_t LastExceptionCode() override;
    std::int32_t APIReturnValue() override;
    std::int32_t HandleException(win::EXCEPTION_POINTERS* ExceptionInfo) override;

    void LogString(const vb::String& Log) override;
    void LogData(const std::vector<com::Variant>& Item) override;
    void TraceEnter(const vb::String& Module, const vb::String& Procedure) override;
    void TraceExit(const vb::String& Module, const vb::String& Procedure) override;
    void TraceString(const vb::String& Trace) override;

// The get value-initializes T and lets the slot fill it. The let passes In<T>, which is a const
// reference for vb::String and a copy otherwise, matching the by-value let slots made by
// CORVANE_PROPERTY_LET.
#define CORVANE_ADAPT_PROPERTY(Name, T)                                                            \
    T Name() override {                                                                            \
        T value{};                                                                                 \
        com::Check(p_->get_##Name(&value));                                                        \
        return value;                                                                              \
    }                                                                                              \
    void Set##Name(In<T> value) override {                                                         \
        com::Check(p_->let_##Name(value));                                                         \
    }
    // Expands to a get and a Set member for each of the 23 listed properties.
    CORVANE_STORED_PROPERTIES(CORVANE_ADAPT_PROPERTY)
#undef CORVANE_ADAPT_PROPERTY

    vb::String CustomCaption(std::int16_t Index) override;
    void SetCustomCaption(std::int16_t Index, const vb::String& value) override;
    vb::String CustomToolTip(std::int16_t Index) override;
    void SetCustomToolTip(std::int16_t Index, const vb::String& value) override;
    bool UseMessageBox() override;
    void SetUseMessageBox(bool value) override;

private:
    // The reference to the build's COM object; the adapter's only way to the library.
    com::Ptr<I> p_;
    // Not owned; null until SetErrorClient is called.
    IErrorClient* client_ = nullptr;
};

// Creates CErrorHandler of the build that I belongs to, by its ProgID or
// class identifier (the build's ProgID when none is given).
template <class I>
std::unique_ptr<ComErrorHandler<I>> CreateErrorHandler(std::string_view progIdOrClsid = {});

// Stops includers from instantiating these themselves; the definitions come from
// ComErrorHandler.cpp.
extern template class ComErrorHandler<CorvaneA::_CErrorHandler>;
extern template class ComErrorHandler<Corvane::_CErrorHandler>;
extern template class ComErrorHandler<Corvane5A::_CErrorHandler>;
extern template class ComErrorHandler<Corvane5::_CErrorHandler>;

} // namespace corvane
