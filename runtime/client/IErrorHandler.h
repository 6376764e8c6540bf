/*
 * Declares CErrorHandler's members as pure virtuals, so client code compiles against one interface
 * whichever build answers. Procedure in ErrorBlock.h reaches five of them through goErrorHandler:
 * TraceEnter before the body, HandleError on each caught error, DebugMode before a retry,
 * TraceExit on every way out, and PropagateError last when the handler chose to leave. The other
 * members are get/set settings and error helpers.
 */
#pragma once
// CErrorHandler as its clients see it, independent of which build of the
// library they talk to. The library's own class implements it directly; a
// client reaches a library loaded through COM through an adapter with the
// same members. Every member may raise vb::Error.
//
// Property get/let pairs are `Name()` / `SetName(value)`.

#include "platform/com/Variant.h"
#include "platform/exceptions/Exceptions.h"
#include "platform/vb/Error.h"
#include "runtime/client/Enums.h"
#include "runtime/client/IErrorClient.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

using OptionalLong = std::optional<std::int32_t>;

class IErrorHandler {
public:
    // Virtual, so the library's class or an adapter can be destroyed through this interface.
    virtual ~IErrorHandler() = default;

    // Callbacks
    virtual IErrorClient* ErrorClient() = 0;
    virtual void SetErrorClient(IErrorClient* client) = 0;

    // The error decision and its propagation
    virtual void Initialize() = 0;
    // Returns a HandleResult value. Procedure re-runs the unit on 4 (kRetry), skips it on 5
    // (kIgnore), and treats 0, 2, 3 or any other number as leaving the procedure.
    virtual std::int16_t HandleError(vb::ErrObject& ErrObject, const vb::String& Module,
                                     const vb::String& Procedure, const vb::String& Context,
                                     CorvaneBoundaryType Boundary, CorvaneSeverityType Severity,
                                     CorvaneRetryType Retry) = 0;
    // Procedure calls this after its clean-up and TraceExit, passing the boundary it was built
    // with unchanged.
    virtual void PropagateError(CorvaneBoundaryType Boundary) = 0;
    virtual void ForcePropagateError() = 0;
    virtual void ThrowError(std::int32_t Number, const vb::String& Source,
                            const vb::String& Description) = 0;

    // System-call, inline and exception errors
    virtual void HandleAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                                std::int32_t ReturnValue) = 0;
    // ReturnType decides whether ReturnValue is a failure. With cvnAPIBool or cvnAPIHandle a 0
    // fails, and with cvnAPILong any non-zero value fails, so 5 fails as cvnAPILong but passes as
    // cvnAPIBool. cvbAPIVoid fails on a non-zero last system error instead.
    virtual void CacheAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                               std::int32_t ReturnValue) = 0;
    // Only the first expected code is required. The next four default to empty optionals, so
    // CheckLastAPIError(2, 3) supplies two codes and leaves three unset. Default arguments on
    // virtuals come from the static type, so these defaults apply whenever the call goes through
    // an IErrorHandler.
    virtual void CheckLastAPIError(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                                   OptionalLong ExpectedError3 = {},
                                   OptionalLong ExpectedError4 = {},
                                   OptionalLong ExpectedError5 = {}) = 0;
    virtual void CheckAPIReturnValue(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                                     OptionalLong ExpectedError3 = {},
                                     OptionalLong ExpectedError4 = {},
                                     OptionalLong ExpectedError5 = {}) = 0;
    virtual void CacheInlineError(vb::ErrObject& ErrObject) = 0;
    virtual void CheckInlineError(std::int32_t ExpectedError1, OptionalLong ExpectedError2 = {},
                                  OptionalLong ExpectedError3 = {},
                                  OptionalLong ExpectedError4 = {},
                                  OptionalLong ExpectedError5 = {}) = 0;
    virtual std::int32_t InlineError() = 0;
    virtual std::int32_t LastAPIError() = 0;
    virtual std::int32_t LastExceptionCode() = 0;
    virtual std::int32_t APIReturnValue() = 0;
    // For a process's unhandled-exception filter: raises BaseErrorNumber + 8
    // named after the innermost record's code; never returns normally.
    virtual std::int32_t HandleException(win::EXCEPTION_POINTERS* ExceptionInfo) = 0;

    // Log and trace
    virtual void LogString(const vb::String& Log) = 0;
    // Describes each value in the log: its type and its value.
    virtual void LogData(const std::vector<com::Variant>& Item) = 0;
    // Procedure calls this only when its trace flag is on. The call runs inside a retry unit, so
    // an error it raises goes to HandleError like an error in the body.
    virtual void TraceEnter(const vb::String& Module, const vb::String& Procedure) = 0;
    // Called on every way out of Run, even after an error, and anything it raises is swallowed.
    virtual void TraceExit(const vb::String& Module, const vb::String& Procedure) = 0;
    virtual void TraceString(const vb::String& Trace) = 0;

    // Settings
    virtual bool DebugMode() = 0;
    // Decide reads DebugMode after each kRetry decision, so a change here applies from the next
    // error on.
    virtual void SetDebugMode(bool value) = 0;
    virtual bool AllowRetry() = 0;
    virtual void SetAllowRetry(bool value) = 0;
    virtual vb::String CustomFrameCaption() = 0;
    virtual void SetCustomFrameCaption(const vb::String& value) = 0;
    virtual vb::String CustomCaption(std::int16_t Index) = 0;
    virtual void SetCustomCaption(std::int16_t Index, const vb::String& value) = 0;
    virtual vb::String CustomToolTip(std::int16_t Index) = 0;
    virtual void SetCustomToolTip(std::int16_t Index, const vb::String& value) = 0;
    virtual bool ShowCustom() = 0;
    virtual void SetShowCustom(bool value) = 0;
    virtual bool AllowRemarks() = 0;
    virtual void SetAllowRemarks(bool value) = 0;
    virtual bool AutoRetry() = 0;
    virtual void SetAutoRetry(bool value) = 0;
    virtual std::int16_t RetryInterval() = 0;
    virtual void SetRetryInterval(std::int16_t value) = 0;
    virtual std::int16_t RetryLimit() = 0;
    virtual void SetRetryLimit(std::int16_t value) = 0;
    virtual vb::String ComponentName() = 0;
    virtual void SetComponentName(const vb::String& value) = 0;
    virtual vb::String LogPath() = 0;
    virtual void SetLogPath(const vb::String& value) = 0;
    virtual vb::String LogFile() = 0;
    virtual void SetLogFile(const vb::String& value) = 0;
    virtual vb::String TracePath() = 0;
    virtual void SetTracePath(const vb::String& value) = 0;
    virtual vb::String TraceFile() = 0;
    virtual void SetTraceFile(const vb::String& value) = 0;
    virtual vb::String DefaultErrorDescription() = 0;
    virtual void SetDefaultErrorDescription(const vb::String& value) = 0;
    virtual vb::String DefaultErrorSuggestion() = 0;
    virtual void SetDefaultErrorSuggestion(const vb::String& value) = 0;
    virtual vb::String DefaultErrorNotes() = 0;
    virtual void SetDefaultErrorNotes(const vb::String& value) = 0;
    // The procedure's own trace flag only decides whether TraceEnter and TraceExit are called at
    // all; this setting and TraceProcedures belong to the handler.
    virtual bool Trace() = 0;
    virtual void SetTrace(bool value) = 0;
    virtual bool TraceProcedures() = 0;
    virtual void SetTraceProcedures(bool value) = 0;
    virtual vb::String TraceIndent() = 0;
    virtual void SetTraceIndent(const vb::String& value) = 0;
    virtual vb::String TraceEnterPrefix() = 0;
    virtual void SetTraceEnterPrefix(const vb::String& value) = 0;
    virtual vb::String TraceExitPrefix() = 0;
    virtual void SetTraceExitPrefix(const vb::String& value) = 0;
    virtual bool Silent() = 0;
    virtual void SetSilent(bool value) = 0;
    // HandleException raises this base plus 8, so a base of 1000 gives 1008.
    virtual std::int32_t BaseErrorNumber() = 0;
    virtual void SetBaseErrorNumber(std::int32_t value) = 0;
    virtual bool UseMessageBox() = 0;
    virtual void SetUseMessageBox(bool value) = 0;
};

} // namespace corvane
