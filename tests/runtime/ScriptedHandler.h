/*
 * Implements the handler interface with scripted results, so code carrying the error-handling
 * block can run on its own. HandleError records its module, procedure, number and context, returns
 * the next queued result, and by boundary sets a private pending number. PropagateError raises
 * that number once and clears it, except at VB and firewall boundaries, where it raises nothing
 * and leaves the number set. Since only HandleError sets the number, a PropagateError raises only
 * after an earlier HandleError. TraceEnter, TraceExit, DebugMode and BaseErrorNumber work on
 * public fields; the remaining members return empty or fixed values.
 */
#pragma once
// A handler whose answers are scripted, for testing code that carries the
// error-handling block without the real library. It keeps just enough of the
// real pending-error protocol for collapses to climb a call chain.

#include "runtime/client/IErrorHandler.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedHandler : public corvane::IErrorHandler {
public:
    // Results are used front first, one per HandleError call.
    std::deque<std::int16_t> results;  // next HandleError results; 2 when empty
    std::vector<std::string> calls;    // "enter M.P", "exit M.P", "handle M.P 5", "propagate 1"
    std::vector<std::string> contexts; // the context of each HandleError
    bool debugMode = false;
    // Number that HandleError sets as pending when the boundary is cvnBoundaryNone; it is read and
    // written through BaseErrorNumber and SetBaseErrorNumber.
    std::int32_t base = 32000;

    // The severity and retry arguments are ignored.
    std::int16_t HandleError(vb::ErrObject& e, const vb::String& m, const vb::String& p,
                             const vb::String& c, CorvaneBoundaryType b, CorvaneSeverityType,
                             CorvaneRetryType) override {
        calls.push_back("handle " + m + "." + p + " " + std::to_string(e.Number));
        contexts.push_back(c);
        // The default of 2 is returned whenever results is empty.
        std::int16_t r = 2;
        if (!results.empty()) {
            r = results.front();
            results.pop_front();
        }
        // With no boundary the pending number is base, not the error's own. With base 32000 and
        // error 53, the next propagate raises 32000. At an ActiveX boundary it raises 53. Any
        // other boundary leaves an earlier pending number untouched.
        if (b == cvnBoundaryNone) pending_ = base;
        if (b == cvnBoundaryActiveX) pending_ = e.Number;
        return r;
    }
    void PropagateError(CorvaneBoundaryType b) override {
        calls.push_back("propagate " + std::to_string(b));
        // These boundaries return before reading pending_, so a number set earlier stays for a
        // later propagate at another boundary.
        if (b == cvnBoundaryVB || b == cvnBoundaryFirewall) return;
        const std::int32_t n = pending_;
        // Cleared before raising, so a second propagate raises nothing unless HandleError sets a
        // number again. A pending value of 0 raises nothing at all.
        pending_ = 0;
        // The source and description are fixed, whatever the original error said.
        if (n != 0) vb::Raise(n, "Corvane", "Collapsing Call Stack");
    }
    void TraceEnter(const vb::String& m, const vb::String& p) override {
        calls.push_back("enter " + m + "." + p);
    }
    void TraceExit(const vb::String& m, const vb::String& p) override {
        calls.push_back("exit " + m + "." + p);
    }
    bool DebugMode() override { return debugMode; }

    // Everything else does nothing.
    corvane::IErrorClient* ErrorClient() override { return nullptr; }
    void SetErrorClient(corvane::IErrorClient*) override {}
    void Initialize() override {}
    void ForcePropagateError() override {}
    void ThrowError(std::int32_t, const vb::String&, const vb::String&) override {}
    void HandleAPIError(vb::ErrObject&, CorvaneAPIReturnType, std::int32_t) override {}
    void CacheAPIError(vb::ErrObject&, CorvaneAPIReturnType, std::int32_t) override {}
    void CheckLastAPIError(std::int32_t, corvane::OptionalLong, corvane::OptionalLong,
                           corvane::OptionalLong, corvane::OptionalLong) override {}
    void CheckAPIReturnValue(std::int32_t, corvane::OptionalLong, corvane::OptionalLong,
                             corvane::OptionalLong, corvane::OptionalLong) override {}
    void CacheInlineError(vb::ErrObject&) override {}
    void CheckInlineError(std::int32_t, corvane::OptionalLong, corvane::OptionalLong,
                          corvane::OptionalLong, corvane::OptionalLong) override {}
    std::int32_t InlineError() override { return 0; }
    std::int32_t LastAPIError() override { return 0; }
    std::int32_t LastExceptionCode() override { return 0; }
    std::int32_t APIReturnValue() override { return 0; }
    // Returns -1 without reading the pointers.
    std::int32_t HandleException(win::EXCEPTION_POINTERS*) override { return -1; }
    void LogString(const vb::String&) override {}
    void LogData(const std::vector<com::Variant>&) override {}
    void TraceString(const vb::String&) override {}
    // One of the few setters with an effect; DebugMode returns what was set here.
    void SetDebugMode(bool v) override { debugMode = v; }
    // Always reports true, and SetAllowRetry does not change that.
    bool AllowRetry() override { return true; }
    void SetAllowRetry(bool) override {}
    vb::String CustomFrameCaption() override { return {}; }
    void SetCustomFrameCaption(const vb::String&) override {}
    vb::String CustomCaption(std::int16_t) override { return {}; }
    void SetCustomCaption(std::int16_t, const vb::String&) override {}
    vb::String CustomToolTip(std::int16_t) override { return {}; }
    void SetCustomToolTip(std::int16_t, const vb::String&) override {}
    bool ShowCustom() override { return false; }
    void SetShowCustom(bool) override {}
    bool AllowRemarks() override { return false; }
    void SetAllowRemarks(bool) override {}
    bool AutoRetry() override { return false; }
    void SetAutoRetry(bool) override {}
    std::int16_t RetryInterval() override { return 0; }
    void SetRetryInterval(std::int16_t) override {}
    std::int16_t RetryLimit() override { return 0; }
    void SetRetryLimit(std::int16_t) override {}
    vb::String ComponentName() override { return {}; }
    void SetComponentName(const vb::String&) override {}
    vb::String LogPath() override { return {}; }
    void SetLogPath(const vb::String&) override {}
    vb::String LogFile() override { return {}; }
    void SetLogFile(const vb::String&) override {}
    vb::String TracePath() override { return {}; }
    void SetTracePath(const vb::String&) override {}
    vb::String TraceFile() override { return {}; }
    void SetTraceFile(const vb::String&) override {}
    vb::String DefaultErrorDescription() override { return {}; }
    void SetDefaultErrorDescription(const vb::String&) override {}
    vb::String DefaultErrorSuggestion() override { return {}; }
    void SetDefaultErrorSuggestion(const vb::String&) override {}
    vb::String DefaultErrorNotes() override { return {}; }
    void SetDefaultErrorNotes(const vb::String&) override {}
    bool Trace() override { return false; }
    void SetTrace(bool) override {}
    bool TraceProcedures() override { return false; }
    void SetTraceProcedures(bool) override {}
    vb::String TraceIndent() override { return {}; }
    void SetTraceIndent(const vb::String&) override {}
    vb::String TraceEnterPrefix() override { return {}; }
    void SetTraceEnterPrefix(const vb::String&) override {}
    vb::String TraceExitPrefix() override { return {}; }
    void SetTraceExitPrefix(const vb::String&) override {}
    bool Silent() override { return false; }
    void SetSilent(bool) override {}
    std::int32_t BaseErrorNumber() override { return base; }
    void SetBaseErrorNumber(std::int32_t v) override { base = v; }
    bool UseMessageBox() override { return false; }
    void SetUseMessageBox(bool) override {}

private:
    // Error number the next propagate at a non-VB, non-firewall boundary raises; 0 means none.
    std::int32_t pending_ = 0;
};
