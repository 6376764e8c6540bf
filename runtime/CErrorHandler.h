#pragma once
// CErrorHandler: the runtime library's one public class. A client creates one
// instance, configures it through its properties, calls Initialize and from
// then on routes every error, trace line and log write of its procedures
// through it. One instance is used from the thread that created it only.
//
// The members are those of the library's COM interface, with its names and
// semantics; the members under "Inside the library" serve the library's own
// windows and the COM server and are not part of that interface.

#include "runtime/Tracer.h"
#include "runtime/client/IErrorHandler.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace corvane {

class IDiagsWindow;
class IErrorDialog;
class IErrorHandlerEvents;
struct ErrorPlace;

class CErrorHandler final : public IErrorHandler {
public:
    CErrorHandler();
    ~CErrorHandler() override;
    CErrorHandler(const CErrorHandler&) = delete;
    CErrorHandler& operator=(const CErrorHandler&) = delete;

    // Callbacks
    IErrorClient* ErrorClient() override { return errorClient_; }
    void SetErrorClient(IErrorClient* client) override { errorClient_ = client; }

    // The error decision and its propagation
    void Initialize() override;
    std::int16_t HandleError(vb::ErrObject& ErrObject, const vb::String& Module,
                             const vb::String& Procedure, const vb::String& Context,
                             CorvaneBoundaryType Boundary, CorvaneSeverityType Severity,
                             CorvaneRetryType Retry) override;
    void PropagateError(CorvaneBoundaryType Boundary) override;
    void ForcePropagateError() override;
    void ThrowError(std::int32_t Number, const vb::String& Source,
                    const vb::String& Description) override;

    // System-call, inline and exception errors
    void HandleAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                        std::int32_t ReturnValue) override;
    void CacheAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                       std::int32_t ReturnValue) override;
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

    // Log and trace
    void LogString(const vb::String& Log) override;
    void LogData(const std::vector<com::Variant>& Item) override;
    // In every procedure: the check for tracing off stays inline.
    void TraceEnter(const vb::String& Module, const vb::String& Procedure) override {
        if (!initialised_) RaiseOwnError(21);
        if (tracer_.On) tracer_.Enter(Module, Procedure);
    }
    void TraceExit(const vb::String& Module, const vb::String& Procedure) override {
        if (!initialised_) RaiseOwnError(21);
        if (tracer_.On) tracer_.Exit(Module, Procedure);
    }
    void TraceString(const vb::String& Trace) override;

    // Settings
    bool DebugMode() override { return debugMode_; }
    void SetDebugMode(bool value) override { debugMode_ = value; }
    bool AllowRetry() override { return allowRetry_; }
    void SetAllowRetry(bool value) override { allowRetry_ = value; }
    vb::String CustomFrameCaption() override;
    void SetCustomFrameCaption(const vb::String& value) override;
    vb::String CustomCaption(std::int16_t Index) override;
    void SetCustomCaption(std::int16_t Index, const vb::String& value) override;
    vb::String CustomToolTip(std::int16_t Index) override;
    void SetCustomToolTip(std::int16_t Index, const vb::String& value) override;
    bool ShowCustom() override;
    void SetShowCustom(bool value) override;
    bool AllowRemarks() override { return allowRemarks_; }
    void SetAllowRemarks(bool value) override { allowRemarks_ = value; }
    bool AutoRetry() override { return autoRetry_; }
    void SetAutoRetry(bool value) override { autoRetry_ = value; }
    std::int16_t RetryInterval() override { return retryInterval_; }
    void SetRetryInterval(std::int16_t value) override;
    std::int16_t RetryLimit() override { return retryLimit_; }
    void SetRetryLimit(std::int16_t value) override;
    vb::String ComponentName() override { return componentName_; }
    void SetComponentName(const vb::String& value) override;
    vb::String LogPath() override { return logPath_; }
    void SetLogPath(const vb::String& value) override;
    vb::String LogFile() override { return logFile_; }
    void SetLogFile(const vb::String& value) override;
    vb::String TracePath() override { return tracePath_; }
    void SetTracePath(const vb::String& value) override;
    vb::String TraceFile() override { return traceFile_; }
    void SetTraceFile(const vb::String& value) override;
    vb::String DefaultErrorDescription() override { return defaultErrorDescription_; }
    void SetDefaultErrorDescription(const vb::String& value) override {
        defaultErrorDescription_ = value;
    }
    vb::String DefaultErrorSuggestion() override { return defaultErrorSuggestion_; }
    void SetDefaultErrorSuggestion(const vb::String& value) override {
        defaultErrorSuggestion_ = value;
    }
    vb::String DefaultErrorNotes() override { return defaultErrorNotes_; }
    void SetDefaultErrorNotes(const vb::String& value) override { defaultErrorNotes_ = value; }
    bool Trace() override { return tracer_.On; }
    void SetTrace(bool value) override;
    bool TraceProcedures() override { return tracer_.Procedures; }
    void SetTraceProcedures(bool value) override { tracer_.Procedures = value; }
    vb::String TraceIndent() override { return tracer_.Indent; }
    void SetTraceIndent(const vb::String& value) override { tracer_.Indent = value; }
    vb::String TraceEnterPrefix() override { return tracer_.EnterPrefix; }
    void SetTraceEnterPrefix(const vb::String& value) override { tracer_.EnterPrefix = value; }
    vb::String TraceExitPrefix() override { return tracer_.ExitPrefix; }
    void SetTraceExitPrefix(const vb::String& value) override { tracer_.ExitPrefix = value; }
    bool Silent() override { return silent_; }
    void SetSilent(bool value) override;
    std::int32_t BaseErrorNumber() override { return baseErrorNumber_; }
    void SetBaseErrorNumber(std::int32_t value) override;
    bool UseMessageBox() override { return useMessageBox_; }
    void SetUseMessageBox(bool value) override { useMessageBox_ = value; }

    // Inside the library.

    // Events, raised while no ErrorClient is set; every sink gets each event.
    void AddEventSink(IErrorHandlerEvents* sink);
    void RemoveEventSink(IErrorHandlerEvents* sink);

    // One call per callback: never fails; a failing callback is reported and
    // whatever it set before failing stays set.
    void CallNotifyError(const vb::String& Module, const vb::String& Procedure,
                         const vb::String& Context, std::int32_t Boundary, std::int32_t Severity,
                         std::int32_t ErrorLine, std::int32_t ErrorNum, const vb::String& ErrorText,
                         const vb::String& ErrorSource, std::int16_t& Action);
    void CallGetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                          vb::String& Notes);
    void CallGetDiagnostics(vb::String& Diagnostics);
    void CallEndApplication();
    void CallCustomClick(std::int16_t Index);

    // The library's failure reports; none of them throws.
    void ReportInternalError(const vb::String& module, const vb::String& procedure,
                             const vb::ErrObject& err);
    void ReportLogFailure(const vb::ErrObject& err);
    void ReportCallbackError(const vb::String& callback, const vb::ErrObject& err);

    // Raises BaseErrorNumber + code with source "Corvane" and the code's text,
    // followed by a line end and `detail` when there is one.
    [[noreturn]] void RaiseOwnError(std::int32_t code, const vb::String& detail = {});
    // Writes the same text to the log.
    void LogOwnError(std::int32_t code, const vb::String& detail = {});

private:
    struct ErrorRecord {
        std::int32_t number = 0;
        vb::String source;
        vb::String description;
    };
    struct RetryRecord {
        bool end = false;
        bool procedureRetry = false;
        std::int16_t count = 0;
        std::int32_t lastNumber = 0;
        double lastTime = 0; // the language's date value
    };
    struct ApiCache {
        std::int32_t lastError = 0;
        std::int32_t returnValue = 0;
        std::int32_t errorNumber = 0;
        vb::String text;
        vb::String source;
        bool raised = false;
    };
    struct InlineCache {
        std::int32_t number = 0;
        vb::String description;
        vb::String source;
        std::int32_t line = 0;
        bool raised = false;
    };
    struct ExceptionData {
        std::int32_t code = 0;
        vb::String name;
    };
    // A failure report and everything it sets off.
    struct ReportChain {
        int depth = 0;
        bool endApplicationCalled = false;
    };
    class ReportScope;

    void RequireInitialized();

    // Settings and Initialize
    bool PreparePath(vb::String& path, std::int32_t code);
    void ApplyLogPath();
    void ApplyTracePath();
    void ApplyLogFile();
    void ApplyTraceFile();
    void OpenTraceFile();
    vb::String ReadClientString(const vb::String& name, const vb::String& fallback);
    bool ClientValueExists(const vb::String& name);
    bool ClientValueIsEmpty(const vb::String& name);
    void WriteClientString(const vb::String& name, const vb::String& value);
    vb::String ClientKey() const;
    void CreateWindows();
    void DestroyWindows() noexcept;

    // The decision
    std::int16_t DecideRealError(ErrorRecord& err, const ErrorPlace& place, CorvaneRetryType Retry,
                                 bool& rootStored);
    std::int16_t DecideCollapse(const ErrorPlace& place, CorvaneRetryType Retry);
    void SetPendingByBoundary(CorvaneBoundaryType Boundary);
    bool AutoRetryNow(std::int32_t number);
    void CheckCachedCode(std::int32_t code, std::int32_t e1, OptionalLong e2, OptionalLong e3,
                         OptionalLong e4, OptionalLong e5);
    void ClearApiCache();
    void ClearInlineCache();

    // Log
    // Appends the text and a line end; a failure is reported unless a
    // report is already being made.
    void Log(const vb::String& text);
    void WriteLog(const vb::String& text);

    template <class Callback> void CallClient(const char* name, Callback&& call);
    // The critical message box of a report, unless the Silent lock is set.
    void ShowReport(const vb::String& headline, const vb::ErrObject& err,
                    std::initializer_list<const char*> causes, const char* logNote);

    IErrorClient* errorClient_ = nullptr;
    std::vector<IErrorHandlerEvents*> eventSinks_;

    bool debugMode_ = false;
    bool allowRetry_ = true;
    bool allowRemarks_ = false;
    bool autoRetry_ = false;
    std::int16_t retryInterval_ = 20;
    std::int16_t retryLimit_ = 3;
    vb::String componentName_;
    vb::String logPath_;
    vb::String logFile_;
    vb::String tracePath_;
    vb::String traceFile_;
    vb::String defaultErrorDescription_;
    vb::String defaultErrorSuggestion_;
    vb::String defaultErrorNotes_;
    bool silent_ = false;
    bool silentLock_ = false;
    std::int32_t baseErrorNumber_ = 0;
    bool useMessageBox_ = false;

    bool logPathLocked_ = false;
    bool logFileLocked_ = false;
    bool tracePathLocked_ = false;
    bool traceFileLocked_ = false;
    bool initialised_ = false;

    ErrorRecord pending_;
    ErrorRecord root_;
    ErrorRecord thrown_;
    ErrorRecord collapse_;
    RetryRecord retry_;
    ApiCache api_;
    InlineCache inline_;
    ExceptionData exception_;
    ReportChain reports_;

    Tracer tracer_;
    std::unique_ptr<IErrorDialog> dialog_;
    std::unique_ptr<IDiagsWindow> diags_;
};

} // namespace corvane
