/*
 * Describes every member of _CErrorHandler once, as a macro that hands its argument the member's
 * kind, C++ name, VB name, VB declaration, C++ parameters and help text. An order header passes
 * CORVANE_SLOT to get pure virtual slots and CORVANE_ROW to get table rows, both through
 * CORVANE_INTERFACE_OF_ORDER. That macro also gives the interface template its build, its IID and
 * a table that is built on the first call to Info(). A row's kind names a builder in
 * corvane::detail: the com builders Get, Let, Set and Method, or one of two local ones.
 * UnlistedLet hides the ErrorClient let from the listing, and ExceptionMethod replaces how
 * HandleException is invoked late-bound. CORVANE_STORED_PROPERTIES lists the plain properties that
 * both sides forward without special handling.
 */
#pragma once
// Every member of _CErrorHandler, written once. The builds list them in two
// orders (ComCorvaneA.h, ComCorvane.h); an order is a list of these names,
// and the interface's virtual functions and its table are both made from it,
// so the slots and the table cannot disagree.
//
// CORVANE_MEMBER_<name>(X) expands to
//     X(kind, name, "VB name", "VB parameter declaration", (C++ parameters), "help")
// inside `template <class B>`, B being the build. A C++ parameter more than
// the declaration names receives the result.

#include "runtime/client/ComCallbacks.h"

#include <type_traits>
#include <vector>

namespace corvane::detail {

// The ErrorClient let that the type library does not list.
template <auto Pmf> com::MemberInfo UnlistedLet(std::string name, std::string_view declaration) {
    // Builds the ordinary let row, then marks it Unlisted, so it keeps its slot and row while
    // set_ErrorClient stays the listed way to assign the client.
    return com::Let<Pmf>(std::move(name), declaration).Unlisted();
}
// HandleException called late-bound: a Long argument cannot carry the
// address of the exception information, so the call passes none and the
// library takes the exception being filtered on the calling thread.
template <auto Pmf>
com::MemberInfo ExceptionMethod(std::string name, std::string_view declaration) {
    // Starts from the ordinary method row, so name, declaration and the help added later are kept;
    // only invoke is replaced.
    com::MemberInfo m = com::Method<Pmf>(std::move(name), declaration);
    // The late-bound arguments are ignored, so whatever value a late-bound caller passes for
    // ExceptionInfo never reaches the slot.
    m.invoke = [](void* self, const com::MemberInfo&, std::span<const com::Variant>,
                  com::Variant* result) -> com::HRESULT {
        using Interface = typename com::detail::Signature<decltype(Pmf)>::Interface;
        std::int32_t value = 0;
        // The null first argument is the missing exception address; value receives the slot's
        // result.
        const com::HRESULT hr = (static_cast<Interface*>(self)->*Pmf)(nullptr, &value);
        // result is written only when the slot succeeds and the caller asked for a value; the
        // HRESULT is returned either way.
        if (com::SUCCEEDED(hr) && result) *result = value;
        return hr;
    };
    return m;
}

using com::Get;
using com::Let;
using com::Method;
using com::Set;

} // namespace corvane::detail

namespace corvane {
// How a property's let takes its value: texts by reference, the rest by value.
template <class T>
using In = std::conditional_t<std::is_same_v<T, vb::String>, const vb::String&, T>;
} // namespace corvane

// The properties whose get returns what their let stored, with their C++
// type; the server and the client adapter forward these without more ado.
#define CORVANE_STORED_PROPERTIES(P)                                                               \
    P(DebugMode, bool)                                                                             \
    P(AllowRetry, bool)                                                                            \
    P(CustomFrameCaption, vb::String)                                                              \
    P(ShowCustom, bool)                                                                            \
    P(AllowRemarks, bool)                                                                          \
    P(AutoRetry, bool)                                                                             \
    P(RetryInterval, std::int16_t)                                                                 \
    P(RetryLimit, std::int16_t)                                                                    \
    P(ComponentName, vb::String)                                                                   \
    P(LogPath, vb::String)                                                                         \
    P(LogFile, vb::String)                                                                         \
    P(TracePath, vb::String)                                                                       \
    P(TraceFile, vb::String)                                                                       \
    P(DefaultErrorDescription, vb::String)                                                         \
    P(DefaultErrorSuggestion, vb::String)                                                          \
    P(DefaultErrorNotes, vb::String)                                                               \
    P(Trace, bool)                                                                                 \
    P(TraceProcedures, bool)                                                                       \
    P(TraceIndent, vb::String)                                                                     \
    P(TraceEnterPrefix, vb::String)                                                                \
    P(TraceExitPrefix, vb::String)                                                                 \
    P(Silent, bool)                                                                                \
    P(BaseErrorNumber, std::int32_t)

// An interface's virtual function, and its row in the table.
#define CORVANE_SLOT(kind, name, vbName, declaration, params, help) virtual HRESULT name params = 0;
#define CORVANE_ROW(kind, name, vbName, declaration, params, help)                                 \
    ::corvane::detail::kind<&I::name>(vbName, declaration).Help(help),

// _CErrorHandler of build B with its members in ORDER: its slots, and its
// table made from the same list.
#define CORVANE_INTERFACE_OF_ORDER(Type, ORDER)                                                    \
    template <class B> struct Type : com::IDispatch {                                              \
        using Build = B;                                                                           \
        static constexpr com::IID iid = B::k_CErrorHandler;                                        \
        static const com::InterfaceInfo& Info() {                                                  \
            using I = Type<B>;                                                                     \
            static const com::InterfaceInfo info("_CErrorHandler", iid, {ORDER(CORVANE_ROW)});     \
            return info;                                                                           \
        }                                                                                          \
        ORDER(CORVANE_SLOT)                                                                        \
    protected:                                                                                     \
        ~Type() = default;                                                                         \
    };

// The names a client of one build writes: corvane::CorvaneA::_CErrorHandler.
#define CORVANE_BUILD_NAMESPACE(Build, Type)                                                       \
    namespace Build {                                                                              \
    using _CErrorHandler = Type<builds::Build>;                                                    \
    using _IErrorClient = corvane::_IErrorClient<builds::Build>;                                   \
    }

// Every check member takes five Long addresses. Only ExpectedError1 is required, and the other
// four arrive as null when left out. There is no result parameter, so the slot returns only its
// HRESULT. #name makes the VB name identical to the C++ name.
#define CORVANE_CHECKS(X, name, what)                                                              \
    X(Method, name, #name,                                                                         \
      "ExpectedError1 As Long, Optional ExpectedError2 As Long, Optional ExpectedError3 As Long, " \
      "Optional ExpectedError4 As Long, Optional ExpectedError5 As Long",                          \
      (std::int32_t * ExpectedError1, std::int32_t * ExpectedError2,                               \
       std::int32_t * ExpectedError3, std::int32_t * ExpectedError4,                               \
       std::int32_t * ExpectedError5),                                                             \
      what)

// The get adds the result pointer that the empty declaration does not name; the VB name drops the
// get_ prefix.
#define CORVANE_PROPERTY_GET(X, name, type, help)                                                  \
    X(Get, get_##name, #name, "", (type * result), help)
// The value goes as whatever type is given: the string lets pass const vb::String&, the rest a
// plain value, which is what In<T> supplies.
#define CORVANE_PROPERTY_LET(X, name, type, help) X(Let, let_##name, #name, "", (type value), help)

// clang-format off
#define CORVANE_MEMBER_get_ErrorClient(X) X(Get, get_ErrorClient, "ErrorClient", "", (_IErrorClient<B>** result), "Returns or sets the client object whose IErrorClient callbacks Corvane calls")
// UnlistedLet rather than Let, so this slot is called by position but not shown among the
// interface's members.
#define CORVANE_MEMBER_let_ErrorClient(X) X(UnlistedLet, let_ErrorClient, "ErrorClient", "", (_IErrorClient<B>* value), "Sets the client object whose IErrorClient callbacks Corvane calls")
#define CORVANE_MEMBER_set_ErrorClient(X) X(Set, set_ErrorClient, "ErrorClient", "", (_IErrorClient<B>* value), "Returns or sets the client object whose IErrorClient callbacks Corvane calls")
#define CORVANE_MEMBER_let_DebugMode(X) CORVANE_PROPERTY_LET(X, DebugMode, bool, "Returns or sets whether the client runs in the development environment")
#define CORVANE_MEMBER_get_DebugMode(X) CORVANE_PROPERTY_GET(X, DebugMode, bool, "Returns or sets whether the client runs in the development environment")
#define CORVANE_MEMBER_let_AllowRetry(X) CORVANE_PROPERTY_LET(X, AllowRetry, bool, "Returns or sets whether the error dialog offers Retry and automatic retry")
#define CORVANE_MEMBER_get_AllowRetry(X) CORVANE_PROPERTY_GET(X, AllowRetry, bool, "Returns or sets whether the error dialog offers Retry and automatic retry")
// Takes the ErrObject by address, the ByRef form of the VB declaration.
#define CORVANE_MEMBER_CacheInlineError(X) X(Method, CacheInlineError, "CacheInlineError", "ErrObject As ErrObject", (vb::ErrObject* ErrObject), "Caches the error of a statement run in resume-next mode for inline handling")
#define CORVANE_MEMBER_Initialize(X) X(Method, Initialize, "Initialize", "", (), "Prepares error handling with the properties set so far")
#define CORVANE_MEMBER_PropagateError(X) X(Method, PropagateError, "PropagateError", "Boundary As CorvaneBoundaryType", (CorvaneBoundaryType* Boundary), "Raises the pending error into the caller; the last statement of every error handler's exit path")
#define CORVANE_MEMBER_ForcePropagateError(X) X(Method, ForcePropagateError, "ForcePropagateError", "", (), "Raises the collapse error so that the callers leave as after a handled error")
// The declaration names seven parameters and the C++ list has eight, so the eighth, an Integer
// pointer, receives the decision. The three enums are ByVal and go by value; the texts are ByRef
// and go by address.
#define CORVANE_MEMBER_HandleError(X) X(Method, HandleError, "HandleError", "ErrObject As ErrObject, Module As String, Procedure As String, Context As String, ByVal Boundary As CorvaneBoundaryType, ByVal Severity As CorvaneSeverityType, ByVal Retry As CorvaneRetryType", (vb::ErrObject* ErrObject, vb::String* Module, vb::String* Procedure, vb::String* Context, CorvaneBoundaryType Boundary, CorvaneSeverityType Severity, CorvaneRetryType Retry, std::int16_t* result), "Logs and reports an error and returns the decision: 2 cancel, 3 end application, 4 retry, 5 ignore")
// Without ByVal, ReturnType is passed by address; ReturnValue is declared ByVal and passed by
// value.
#define CORVANE_MEMBER_HandleAPIError(X) X(Method, HandleAPIError, "HandleAPIError", "ErrObject As ErrObject, ReturnType As CorvaneAPIReturnType, ByVal ReturnValue As Long", (vb::ErrObject* ErrObject, CorvaneAPIReturnType* ReturnType, std::int32_t ReturnValue), "Raises an API error when a system call failed by the rule of its return type")
#define CORVANE_MEMBER_CacheAPIError(X) X(Method, CacheAPIError, "CacheAPIError", "ErrObject As ErrObject, ReturnType As CorvaneAPIReturnType, ByVal ReturnValue As Long", (vb::ErrObject* ErrObject, CorvaneAPIReturnType* ReturnType, std::int32_t ReturnValue), "Caches the result and the last system error of a system call without raising")
// The three checks share one parameter list through CORVANE_CHECKS and differ only in name and
// help.
#define CORVANE_MEMBER_CheckLastAPIError(X) CORVANE_CHECKS(X, CheckLastAPIError, "Raises the cached system error unless it is 0 or one of the expected codes")
#define CORVANE_MEMBER_CheckAPIReturnValue(X) CORVANE_CHECKS(X, CheckAPIReturnValue, "Raises an error for the cached return value unless it is 0 or one of the expected codes")
#define CORVANE_MEMBER_CheckInlineError(X) CORVANE_CHECKS(X, CheckInlineError, "Raises the cached inline error unless it is 0 or one of the expected numbers")
// Declared as a method, not a property get. With an empty declaration, its single pointer
// parameter is the result.
#define CORVANE_MEMBER_InlineError(X) X(Method, InlineError, "InlineError", "", (std::int32_t* result), "Returns the error number cached by CacheInlineError")
#define CORVANE_MEMBER_LastAPIError(X) X(Method, LastAPIError, "LastAPIError", "", (std::int32_t* result), "Returns the system error code cached by the last API check")
#define CORVANE_MEMBER_LastExceptionCode(X) X(Method, LastExceptionCode, "LastExceptionCode", "", (std::int32_t* result), "Returns the code of the last exception passed to HandleException")
#define CORVANE_MEMBER_APIReturnValue(X) X(Method, APIReturnValue, "APIReturnValue", "", (std::int32_t* result), "Returns the return value cached by the last API check")
#define CORVANE_MEMBER_get_CustomFrameCaption(X) CORVANE_PROPERTY_GET(X, CustomFrameCaption, vb::String, "Returns or sets the caption of the error dialog's custom action frame")
// The string lets give const vb::String& as the type, so the slot takes a const reference,
// matching In<vb::String> in the adapter.
#define CORVANE_MEMBER_let_CustomFrameCaption(X) CORVANE_PROPERTY_LET(X, CustomFrameCaption, const vb::String&, "Returns or sets the caption of the error dialog's custom action frame")
// An indexed property: Index is ByRef and goes by address, and the second C++ parameter receives
// the text.
#define CORVANE_MEMBER_get_CustomCaption(X) X(Get, get_CustomCaption, "CustomCaption", "Index As Integer", (std::int16_t* Index, vb::String* result), "Returns or sets the caption of custom action button 1 to 3")
// The declaration names both Index and the ByVal value, so no parameter is left over for a result.
#define CORVANE_MEMBER_let_CustomCaption(X) X(Let, let_CustomCaption, "CustomCaption", "Index As Integer, ByVal value As String", (std::int16_t* Index, const vb::String& value), "Returns or sets the caption of custom action button 1 to 3")
#define CORVANE_MEMBER_get_CustomToolTip(X) X(Get, get_CustomToolTip, "CustomToolTip", "Index As Integer", (std::int16_t* Index, vb::String* result), "Returns or sets the tool tip of custom action button 1 to 3")
#define CORVANE_MEMBER_let_CustomToolTip(X) X(Let, let_CustomToolTip, "CustomToolTip", "Index As Integer, ByVal value As String", (std::int16_t* Index, const vb::String& value), "Returns or sets the tool tip of custom action button 1 to 3")
#define CORVANE_MEMBER_get_ShowCustom(X) CORVANE_PROPERTY_GET(X, ShowCustom, bool, "Returns or sets whether the error dialog shows the custom action buttons")
#define CORVANE_MEMBER_let_ShowCustom(X) CORVANE_PROPERTY_LET(X, ShowCustom, bool, "Returns or sets whether the error dialog shows the custom action buttons")
#define CORVANE_MEMBER_get_AllowRemarks(X) CORVANE_PROPERTY_GET(X, AllowRemarks, bool, "Returns or sets whether the error dialog takes the user's remarks, which are logged")
#define CORVANE_MEMBER_let_AllowRemarks(X) CORVANE_PROPERTY_LET(X, AllowRemarks, bool, "Returns or sets whether the error dialog takes the user's remarks, which are logged")
#define CORVANE_MEMBER_get_AutoRetry(X) CORVANE_PROPERTY_GET(X, AutoRetry, bool, "Returns or sets whether the error dialog retries by itself after RetryInterval seconds")
#define CORVANE_MEMBER_let_AutoRetry(X) CORVANE_PROPERTY_LET(X, AutoRetry, bool, "Returns or sets whether the error dialog retries by itself after RetryInterval seconds")
#define CORVANE_MEMBER_get_RetryInterval(X) CORVANE_PROPERTY_GET(X, RetryInterval, std::int16_t, "Returns or sets the seconds before an automatic retry")
#define CORVANE_MEMBER_let_RetryInterval(X) CORVANE_PROPERTY_LET(X, RetryInterval, std::int16_t, "Returns or sets the seconds before an automatic retry")
#define CORVANE_MEMBER_get_RetryLimit(X) CORVANE_PROPERTY_GET(X, RetryLimit, std::int16_t, "Returns or sets how many silent automatic retries are made for one error")
#define CORVANE_MEMBER_let_RetryLimit(X) CORVANE_PROPERTY_LET(X, RetryLimit, std::int16_t, "Returns or sets how many silent automatic retries are made for one error")
#define CORVANE_MEMBER_get_ComponentName(X) CORVANE_PROPERTY_GET(X, ComponentName, vb::String, "Returns or sets the client's name, which names its log file and registry key")
#define CORVANE_MEMBER_let_ComponentName(X) CORVANE_PROPERTY_LET(X, ComponentName, const vb::String&, "Returns or sets the client's name, which names its log file and registry key")
#define CORVANE_MEMBER_get_LogPath(X) CORVANE_PROPERTY_GET(X, LogPath, vb::String, "Returns or sets the folder of the log file")
#define CORVANE_MEMBER_let_LogPath(X) CORVANE_PROPERTY_LET(X, LogPath, const vb::String&, "Returns or sets the folder of the log file")
#define CORVANE_MEMBER_get_LogFile(X) CORVANE_PROPERTY_GET(X, LogFile, vb::String, "Returns or sets the name of the log file")
#define CORVANE_MEMBER_let_LogFile(X) CORVANE_PROPERTY_LET(X, LogFile, const vb::String&, "Returns or sets the name of the log file")
#define CORVANE_MEMBER_get_TracePath(X) CORVANE_PROPERTY_GET(X, TracePath, vb::String, "Returns or sets the folder of the trace file")
#define CORVANE_MEMBER_let_TracePath(X) CORVANE_PROPERTY_LET(X, TracePath, const vb::String&, "Returns or sets the folder of the trace file")
#define CORVANE_MEMBER_get_TraceFile(X) CORVANE_PROPERTY_GET(X, TraceFile, vb::String, "Returns or sets the name of the trace file")
#define CORVANE_MEMBER_let_TraceFile(X) CORVANE_PROPERTY_LET(X, TraceFile, const vb::String&, "Returns or sets the name of the trace file")
#define CORVANE_MEMBER_get_DefaultErrorDescription(X) CORVANE_PROPERTY_GET(X, DefaultErrorDescription, vb::String, "Returns or sets the description shown when the client gives none")
#define CORVANE_MEMBER_let_DefaultErrorDescription(X) CORVANE_PROPERTY_LET(X, DefaultErrorDescription, const vb::String&, "Returns or sets the description shown when the client gives none")
#define CORVANE_MEMBER_get_DefaultErrorSuggestion(X) CORVANE_PROPERTY_GET(X, DefaultErrorSuggestion, vb::String, "Returns or sets the suggestion shown when the client gives none")
#define CORVANE_MEMBER_let_DefaultErrorSuggestion(X) CORVANE_PROPERTY_LET(X, DefaultErrorSuggestion, const vb::String&, "Returns or sets the suggestion shown when the client gives none")
#define CORVANE_MEMBER_get_DefaultErrorNotes(X) CORVANE_PROPERTY_GET(X, DefaultErrorNotes, vb::String, "Returns or sets the notes shown when the client gives none")
#define CORVANE_MEMBER_let_DefaultErrorNotes(X) CORVANE_PROPERTY_LET(X, DefaultErrorNotes, const vb::String&, "Returns or sets the notes shown when the client gives none")
#define CORVANE_MEMBER_TraceExit(X) X(Method, TraceExit, "TraceExit", "Module As String, Procedure As String", (vb::String* Module, vb::String* Procedure), "Writes a procedure's exit to the trace while tracing")
#define CORVANE_MEMBER_TraceEnter(X) X(Method, TraceEnter, "TraceEnter", "Module As String, Procedure As String", (vb::String* Module, vb::String* Procedure), "Writes a procedure's entry to the trace while tracing")
#define CORVANE_MEMBER_TraceString(X) X(Method, TraceString, "TraceString", "Trace As String", (vb::String* Trace), "Writes a line of text to the trace")
#define CORVANE_MEMBER_get_Trace(X) CORVANE_PROPERTY_GET(X, Trace, bool, "Returns or sets whether procedure calls are traced")
#define CORVANE_MEMBER_let_Trace(X) CORVANE_PROPERTY_LET(X, Trace, bool, "Returns or sets whether procedure calls are traced")
#define CORVANE_MEMBER_get_TraceProcedures(X) CORVANE_PROPERTY_GET(X, TraceProcedures, bool, "Returns or sets whether procedure entries and exits go to the trace")
#define CORVANE_MEMBER_let_TraceProcedures(X) CORVANE_PROPERTY_LET(X, TraceProcedures, bool, "Returns or sets whether procedure entries and exits go to the trace")
#define CORVANE_MEMBER_get_TraceIndent(X) CORVANE_PROPERTY_GET(X, TraceIndent, vb::String, "Returns or sets the text that indents each call level of the trace")
#define CORVANE_MEMBER_let_TraceIndent(X) CORVANE_PROPERTY_LET(X, TraceIndent, const vb::String&, "Returns or sets the text that indents each call level of the trace")
#define CORVANE_MEMBER_get_TraceEnterPrefix(X) CORVANE_PROPERTY_GET(X, TraceEnterPrefix, vb::String, "Returns or sets the text before a procedure's entry in the trace")
#define CORVANE_MEMBER_let_TraceEnterPrefix(X) CORVANE_PROPERTY_LET(X, TraceEnterPrefix, const vb::String&, "Returns or sets the text before a procedure's entry in the trace")
#define CORVANE_MEMBER_get_TraceExitPrefix(X) CORVANE_PROPERTY_GET(X, TraceExitPrefix, vb::String, "Returns or sets the text before a procedure's exit in the trace")
#define CORVANE_MEMBER_let_TraceExitPrefix(X) CORVANE_PROPERTY_LET(X, TraceExitPrefix, const vb::String&, "Returns or sets the text before a procedure's exit in the trace")
#define CORVANE_MEMBER_LogString(X) X(Method, LogString, "LogString", "Log As String", (vb::String* Log), "Appends a text to the log file")
#define CORVANE_MEMBER_get_Silent(X) CORVANE_PROPERTY_GET(X, Silent, bool, "Returns or sets whether every dialog and message box is suppressed; errors are still logged")
#define CORVANE_MEMBER_let_Silent(X) CORVANE_PROPERTY_LET(X, Silent, bool, "Returns or sets whether every dialog and message box is suppressed; errors are still logged")
// The 512 to 32768 range is part of the help text only; neither the get nor the let shown here
// checks it.
#define CORVANE_MEMBER_get_BaseErrorNumber(X) CORVANE_PROPERTY_GET(X, BaseErrorNumber, std::int32_t, "Returns or sets the number Corvane's own error numbers count from (512 to 32768)")
#define CORVANE_MEMBER_let_BaseErrorNumber(X) CORVANE_PROPERTY_LET(X, BaseErrorNumber, std::int32_t, "Returns or sets the number Corvane's own error numbers count from (512 to 32768)")
#define CORVANE_MEMBER_ThrowError(X) X(Method, ThrowError, "ThrowError", "Number As Long, Source As String, Description As String", (std::int32_t* Number, vb::String* Source, vb::String* Description), "Hands an error of the caller's choice to the COM caller of the nearest ActiveX procedure")
#define CORVANE_MEMBER_get_UseMessageBox(X) CORVANE_PROPERTY_GET(X, UseMessageBox, bool, "Returns or sets whether a standard message box replaces the error dialog")
// Unlike the other lets, the value is ByRef and arrives as a bool pointer, so UseMessageBox cannot
// follow the stored-property pattern.
#define CORVANE_MEMBER_let_UseMessageBox(X) X(Let, let_UseMessageBox, "UseMessageBox", "ByRef value As Boolean", (bool* value), "Returns or sets whether a standard message box replaces the error dialog")
// The ParamArray arrives as a const vector of Variants, one element per argument given.
#define CORVANE_MEMBER_LogData(X) X(Method, LogData, "LogData", "ParamArray Item()", (const std::vector<com::Variant>& Item), "Writes the type and value of each argument to the log")
// The declaration names one parameter and the C++ list has two, so result receives the return
// value. ExceptionMethod decides what the late-bound call passes for ExceptionInfo.
#define CORVANE_MEMBER_HandleException(X) X(ExceptionMethod, HandleException, "HandleException", "ExceptionInfo As Long", (std::int32_t* ExceptionInfo, std::int32_t* result), "Raises a processor exception as an error; called by the client's unhandled-exception filter with the exception information")
// clang-format on
