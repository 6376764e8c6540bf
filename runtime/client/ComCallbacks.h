/*
 * Declares the two callback interfaces as templates over a build type B, so each build gets its
 * own identifier from B while the member list is written once. _IErrorClient is an abstract
 * dispatch interface whose Info table pairs each virtual method with its VB signature and help
 * text. __CErrorHandler declares no methods and describes its events only in Info, each tied to a
 * fixed dispatch identifier from ErrorHandlerEventId. Each Info builds its table once, on its
 * first call.
 */
#pragma once
// The callback side of the runtime library's COM contract, the same in every
// build apart from the identifiers: _IErrorClient, which clients implement,
// and __CErrorHandler, the events raised instead while no ErrorClient is set.

#include "platform/com/Members.h"
#include "runtime/client/ComBuilds.h"

namespace corvane {

using com::HRESULT;

// Build exposes B to code that holds only the interface type.
template <class B> struct _IErrorClient : com::IDispatch {
    using Build = B;
    static constexpr com::IID iid = B::k_IErrorClient;
    static const com::InterfaceInfo& Info();

    // The parameters follow the order of the "NotifyError" signature in Info; Action is the only
    // out parameter.
    virtual HRESULT NotifyError(const vb::String& Module, const vb::String& Procedure,
                                const vb::String& Context, std::int32_t Boundary,
                                std::int32_t Severity, std::int32_t ErrorLine,
                                std::int32_t ErrorNum, const vb::String& ErrorText,
                                const vb::String& ErrorSource, std::int16_t* Action) = 0;
    // The three texts come back through pointers, matching their ByRef entries in Info.
    virtual HRESULT GetErrorText(std::int32_t Error, vb::String* Description,
                                 vb::String* Suggestion, vb::String* Notes) = 0;
    virtual HRESULT GetDiagnostics(vb::String* Diagnostics) = 0;
    virtual HRESULT CustomClick(std::int16_t* Index) = 0;
    virtual HRESULT EndApplication() = 0;

protected:
    // A protected destructor means code holding only this interface cannot delete the object
    // through it.
    ~_IErrorClient() = default;
};

// Events only: a sink receives them by dispatch identifier.
template <class B> struct __CErrorHandler : com::IDispatch {
    static constexpr com::IID iid = B::k__CErrorHandler;
    static const com::InterfaceInfo& Info();

protected:
    ~__CErrorHandler() = default;
};

// Dispatch identifiers of the events.
enum ErrorHandlerEventId : com::DISPID {
    // Sinks find events by these numbers, so changing a value would deliver the wrong event to
    // existing sinks; CustomClick keeps 5 although it comes before EndApplication in the
    // interface.
    kEventNotifyError = 1,
    kEventGetErrorText = 2,
    kEventGetDiagnostics = 3,
    kEventEndApplication = 4,
    kEventCustomClick = 5,
};

template <class B> const com::InterfaceInfo& _IErrorClient<B>::Info() {
    using I = _IErrorClient<B>;
    // A function-local static is built on the first call, and C++ makes that initialisation run
    // once even under concurrent calls.
    static const com::InterfaceInfo info(
        "_IErrorClient", iid,
        {
            com::Method<&I::NotifyError>(
                "NotifyError",
                "ByVal Module As String, ByVal Procedure As String, ByVal Context As String, "
                "ByVal Boundary As Long, ByVal Severity As Long, ByVal ErrorLine As Long, "
                "ByVal ErrorNum As Long, ByVal ErrorText As String, ByVal ErrorSource As String, "
                "ByRef Action As Integer")
                .Help("Called first for every error; an Action of 2 to 5 decides it without the "
                      "error dialog"),
            com::Method<&I::GetErrorText>("GetErrorText",
                                          "ByVal Error As Long, ByRef Description As String, "
                                          "ByRef Suggestion As String, ByRef Notes As String")
                .Help("Fills the description, suggestion and notes shown and logged for an error"),
            com::Method<&I::GetDiagnostics>("GetDiagnostics", "ByRef Diagnostics As String")
                .Help("Returns the client's diagnostics, logged after each error report"),
            com::Method<&I::CustomClick>("CustomClick", "ByRef Index As Integer")
                .Help("Custom action button 1 to 3 of the error dialog was pressed"),
            com::Method<&I::EndApplication>("EndApplication")
                .Help("The user chose to end the application; the client ends its work"),
        },
        "The IErrorClient Interface provides the preferred method of Callback to a Corvane "
        "Client Application or Component.");
    return info;
}

template <class B> const com::InterfaceInfo& __CErrorHandler<B>::Info() {
    static const com::InterfaceInfo info(
        "__CErrorHandler", iid,
        {
            com::Event("NotifyError",
                       "ByVal Module As String, ByVal Procedure As String, "
                       "ByVal Context As String, ByVal Boundary As Long, ByVal Severity As Long, "
                       "ByVal ErrorLine As Long, ByVal ErrorNum As Long, "
                       "ByVal ErrorText As String, ByVal ErrorSource As String, "
                       "ByRef Action As Integer, ByRef Response As Long")
                .Id(kEventNotifyError)
                .Help("Raised first for every error while no ErrorClient is set"),
            com::Event("GetErrorText", "ByVal Error As Long, ByRef Description As String, "
                                       "ByRef Suggestion As String, ByRef Notes As String, "
                                       "ByRef Response As Long")
                .Id(kEventGetErrorText)
                .Help("Asks for the texts of an error while no ErrorClient is set"),
            com::Event("GetDiagnostics", "ByRef Diagnostics As String, ByRef Response As Long")
                .Id(kEventGetDiagnostics)
                .Help("Asks for diagnostics to log while no ErrorClient is set"),
            com::Event("EndApplication", "ByRef Response As Long")
                .Id(kEventEndApplication)
                .Help("Asks the client to end while no ErrorClient is set"),
            com::Event("CustomClick", "ByVal Index As Integer, ByRef Response As Long")
                .Id(kEventCustomClick)
                .Help("A custom action button was pressed while no ErrorClient is set"),
        });
    return info;
}

} // namespace corvane
