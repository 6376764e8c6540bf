/*
 * Serves CErrorHandler through COM. Each interface method runs one call to the private
 * CErrorHandler inside Guard, dereferencing the pointer arguments and writing the handler's result
 * through the out-pointer, and returns what Guard returns. The object registers itself as the
 * handler's event sink when built and removes itself when destroyed. set_ErrorClient either binds
 * a client into client_ and hands the handler its address, or passes null so the handler's
 * callbacks reach the private IErrorHandlerEvents methods, which raise the events with Response
 * appended.
 */
#pragma once
// CErrorHandler as a COM object: the library's handler behind the
// _CErrorHandler interface I of build B. The same object serves both member
// orders; only the interface it derives from decides the slots. While no
// ErrorClient is set, the handler's callbacks leave as the events of
// __CErrorHandler.

#include "platform/com/Events.h"
#include "runtime/CErrorHandler.h"
#include "runtime/ErrorHandlerEvents.h"
#include "runtime/client/ComErrorHandlerMembers.h"
#include "runtime/server/ErrorClientCalls.h"

namespace corvane::server {

template <class B, class I>
class ErrorHandlerObject final
    : public com::Implements<ErrorHandlerObject<B, I>, I, com::Events<__CErrorHandler<B>>>,
      private IErrorHandlerEvents {
public:
    // Registering in the constructor makes events available from the first call; the destructor
    // removes this sink before handler_ is destroyed.
    ErrorHandlerObject() { handler_.AddEventSink(this); }
    ~ErrorHandlerObject() override { handler_.RemoveEventSink(this); }

// For each property that CORVANE_STORED_PROPERTIES lists, generates a get_ that reads
// handler_.Name() and a let_ that calls handler_.SetName; the macro is undefined right after so
// its name does not leak.
#define CORVANE_SERVE_PROPERTY(Name, T)                                                            \
    HRESULT get_##Name(T* result) override {                                                       \
        return this->Guard([&] { *result = handler_.Name(); });                                    \
    }                                                                                              \
    HRESULT let_##Name(In<T> value) override {                                                     \
        return this->Guard([&] { handler_.Set##Name(value); });                                    \
    }
    CORVANE_STORED_PROPERTIES(CORVANE_SERVE_PROPERTY)
#undef CORVANE_SERVE_PROPERTY

    HRESULT get_ErrorClient(_IErrorClient<B>** result) override {
        // Hands the caller the client last given to set_ErrorClient, taken from client_ rather
        // than from the handler.
        return this->Guard([&] { *result = com::Ptr<_IErrorClient<B>>(client_.get()).Detach(); });
    }
    HRESULT let_ErrorClient(_IErrorClient<B>* value) override {
        // Let and Set of this property do the same work: both rebind the client.
        return set_ErrorClient(value);
    }
    HRESULT set_ErrorClient(_IErrorClient<B>* value) override {
        return this->Guard([&] {
            // Binding first and then passing &client_ keeps the handler pointing at the adapter,
            // which forwards to the new client; a null value clears the handler's client, so its
            // callbacks leave as events again.
            client_.Bind(value);
            handler_.SetErrorClient(value ? &client_ : nullptr);
        });
    }

    HRESULT Initialize() override {
        return this->Guard([&] { handler_.Initialize(); });
    }
    HRESULT HandleError(vb::ErrObject* ErrObject, vb::String* Module, vb::String* Procedure,
                        vb::String* Context, CorvaneBoundaryType Boundary,
                        CorvaneSeverityType Severity, CorvaneRetryType Retry,
                        std::int16_t* result) override {
        return this->Guard([&] {
            *result = handler_.HandleError(*ErrObject, *Module, *Procedure, *Context, Boundary,
                                           Severity, Retry);
        });
    }
    HRESULT PropagateError(CorvaneBoundaryType* Boundary) override {
        return this->Guard([&] { handler_.PropagateError(*Boundary); });
    }
    HRESULT ForcePropagateError() override {
        return this->Guard([&] { handler_.ForcePropagateError(); });
    }
    HRESULT ThrowError(std::int32_t* Number, vb::String* Source, vb::String* Description) override {
        return this->Guard([&] { handler_.ThrowError(*Number, *Source, *Description); });
    }

    HRESULT HandleAPIError(vb::ErrObject* ErrObject, CorvaneAPIReturnType* ReturnType,
                           std::int32_t ReturnValue) override {
        return this->Guard([&] { handler_.HandleAPIError(*ErrObject, *ReturnType, ReturnValue); });
    }
    HRESULT CacheAPIError(vb::ErrObject* ErrObject, CorvaneAPIReturnType* ReturnType,
                          std::int32_t ReturnValue) override {
        return this->Guard([&] { handler_.CacheAPIError(*ErrObject, *ReturnType, ReturnValue); });
    }
    HRESULT CheckLastAPIError(std::int32_t* E1, std::int32_t* E2, std::int32_t* E3,
                              std::int32_t* E4, std::int32_t* E5) override {
        return this->Guard([&] {
            // *E1 is read unconditionally; E2 to E5 may be null and then reach the handler as
            // empty OptionalLong values, so a caller can pass one to five numbers.
            handler_.CheckLastAPIError(*E1, Optional(E2), Optional(E3), Optional(E4), Optional(E5));
        });
    }
    HRESULT CheckAPIReturnValue(std::int32_t* E1, std::int32_t* E2, std::int32_t* E3,
                                std::int32_t* E4, std::int32_t* E5) override {
        return this->Guard([&] {
            handler_.CheckAPIReturnValue(*E1, Optional(E2), Optional(E3), Optional(E4),
                                         Optional(E5));
        });
    }
    HRESULT CacheInlineError(vb::ErrObject* ErrObject) override {
        return this->Guard([&] { handler_.CacheInlineError(*ErrObject); });
    }
    HRESULT CheckInlineError(std::int32_t* E1, std::int32_t* E2, std::int32_t* E3, std::int32_t* E4,
                             std::int32_t* E5) override {
        return this->Guard([&] {
            handler_.CheckInlineError(*E1, Optional(E2), Optional(E3), Optional(E4), Optional(E5));
        });
    }
    HRESULT InlineError(std::int32_t* result) override {
        return this->Guard([&] { *result = handler_.InlineError(); });
    }
    HRESULT LastAPIError(std::int32_t* result) override {
        return this->Guard([&] { *result = handler_.LastAPIError(); });
    }
    HRESULT LastExceptionCode(std::int32_t* result) override {
        return this->Guard([&] { *result = handler_.LastExceptionCode(); });
    }
    HRESULT APIReturnValue(std::int32_t* result) override {
        return this->Guard([&] { *result = handler_.APIReturnValue(); });
    }
    // `ExceptionInfo` is the filter's exception pointers, passed as the
    // address of a Long the way a filter receives them; null stands for the
    // exception being filtered on this thread (all a late-bound caller has).
    HRESULT HandleException(std::int32_t* ExceptionInfo, std::int32_t* result) override {
        return this->Guard([&] {
            // A non-null ExceptionInfo is itself reinterpreted as the EXCEPTION_POINTERS address;
            // the Long it points at is not read as a number.
            auto* pointers = ExceptionInfo
                                 ? reinterpret_cast<win::EXCEPTION_POINTERS*>(ExceptionInfo)
                                 : win::ExceptionBeingFiltered();
            // With no pointer given and none being filtered, error 5 is raised and the handler is
            // never called.
            if (!pointers) vb::Raise(5);
            *result = handler_.HandleException(pointers);
        });
    }

    HRESULT get_CustomCaption(std::int16_t* Index, vb::String* result) override {
        // Index is read through its pointer, and the caption or tooltip for that index comes
        // straight from the handler.
        return this->Guard([&] { *result = handler_.CustomCaption(*Index); });
    }
    HRESULT let_CustomCaption(std::int16_t* Index, const vb::String& value) override {
        return this->Guard([&] { handler_.SetCustomCaption(*Index, value); });
    }
    HRESULT get_CustomToolTip(std::int16_t* Index, vb::String* result) override {
        return this->Guard([&] { *result = handler_.CustomToolTip(*Index); });
    }
    HRESULT let_CustomToolTip(std::int16_t* Index, const vb::String& value) override {
        return this->Guard([&] { handler_.SetCustomToolTip(*Index, value); });
    }
    HRESULT get_UseMessageBox(bool* result) override {
        return this->Guard([&] { *result = handler_.UseMessageBox(); });
    }
    HRESULT let_UseMessageBox(bool* value) override {
        return this->Guard([&] { handler_.SetUseMessageBox(*value); });
    }

    HRESULT TraceEnter(vb::String* Module, vb::String* Procedure) override {
        return this->Guard([&] { handler_.TraceEnter(*Module, *Procedure); });
    }
    HRESULT TraceExit(vb::String* Module, vb::String* Procedure) override {
        return this->Guard([&] { handler_.TraceExit(*Module, *Procedure); });
    }
    HRESULT TraceString(vb::String* Trace) override {
        return this->Guard([&] { handler_.TraceString(*Trace); });
    }
    HRESULT LogString(vb::String* Log) override {
        return this->Guard([&] { handler_.LogString(*Log); });
    }
    HRESULT LogData(const std::vector<com::Variant>& Item) override {
        return this->Guard([&] { handler_.LogData(Item); });
    }

private:
    static OptionalLong Optional(const std::int32_t* value) {
        return value ? OptionalLong(*value) : OptionalLong();
    }

    // The events. Whatever a sink set stays set, also when it failed; the
    // handler treats a failure, or a Response that is not 0, as a failed
    // callback.
    void NotifyError(const vb::String& Module, const vb::String& Procedure,
                     const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                     std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                     const vb::String& ErrorSource, std::int16_t& Action,
                     std::int32_t& Response) override {
        // Action goes out as a by-reference Variant so a sink can change it, and it is copied back
        // before com::Check so a value a sink set survives a failed raise: Action 0 in, and a sink
        // setting 3, leaves Action at 3 even when hr is a failure.
        com::Variant action = Action;
        const HRESULT hr =
            RaiseWith(Response, kEventNotifyError, Module, Procedure, Context, Boundary, Severity,
                      ErrorLine, ErrorNum, ErrorText, ErrorSource, com::Variant::Ref(&action));
        Action = action.ToInteger();
        com::Check(hr);
    }
    void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                      vb::String& Notes, std::int32_t& Response) override {
        // All three texts travel as by-reference Variants and are read back as strings whatever hr
        // is.
        com::Variant d = Description, s = Suggestion, n = Notes;
        const HRESULT hr = RaiseWith(Response, kEventGetErrorText, Error, com::Variant::Ref(&d),
                                     com::Variant::Ref(&s), com::Variant::Ref(&n));
        Description = d.ToString();
        Suggestion = s.ToString();
        Notes = n.ToString();
        com::Check(hr);
    }
    void GetDiagnostics(vb::String& Diagnostics, std::int32_t& Response) override {
        com::Variant d = Diagnostics;
        const HRESULT hr = RaiseWith(Response, kEventGetDiagnostics, com::Variant::Ref(&d));
        Diagnostics = d.ToString();
        com::Check(hr);
    }
    // These two carry nothing back but Response, which RaiseWith writes back before Check runs.
    void EndApplication(std::int32_t& Response) override {
        com::Check(RaiseWith(Response, kEventEndApplication));
    }
    void CustomClick(std::int16_t Index, std::int32_t& Response) override {
        com::Check(RaiseWith(Response, kEventCustomClick, Index));
    }

    // Raises one event to every sink with Response as its last argument.
    template <class... A>
    HRESULT RaiseWith(std::int32_t& Response, ErrorHandlerEventId id, A&&... args) {
        // Response is wrapped in a Variant passed by reference after the event's own arguments and
        // read back with ToLong; hr is returned unchecked so each caller can copy its other
        // outputs first.
        com::Variant response = Response;
        const HRESULT hr =
            this->RaiseEvent(id, std::forward<A>(args)..., com::Variant::Ref(&response));
        Response = response.ToLong();
        return hr;
    }

    CErrorHandler handler_;
    // The handler is given &client_ rather than the raw client, so every callback it makes to a
    // client passes through com::Check.
    ErrorClientCalls<B> client_;
};

} // namespace corvane::server
