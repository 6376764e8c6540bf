// The HandleError decision and the protocol by which an error leaves a
// procedure: PropagateError, ForcePropagateError and ThrowError.

#include "platform/vb/Services.h"
#include "runtime/CErrorHandler.h"
#include "runtime/ErrorWindows.h"
#include "runtime/LogBlocks.h"
#include "runtime/client/CaughtError.h"

#include <cmath>
#include <cstdio>

namespace corvane {

namespace {

// The error number a COM caller receives for an error leaving an ActiveX
// boundary.
std::int32_t ForComCaller(std::int32_t number) {
    // ORs the bits in, so 5 becomes 0x80040005; a number that already carries them is unchanged.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) | 0x80040000u);
}

std::int64_t WholeSeconds(double date) {
    // The date counts days, so 0.5 becomes 43200 seconds; rounding lets two dates be compared in
    // whole seconds.
    return std::llround(date * 86400.0);
}

vb::String HexCode(std::int32_t code) {
    char text[16];
    // Eight uppercase hex digits with the "&H" prefix; a negative code shows its two's-complement
    // bits, so -1 gives "&HFFFFFFFF".
    std::snprintf(text, sizeof text, "&H%08X", static_cast<std::uint32_t>(code));
    return text;
}

bool IsDecision(std::int16_t action) {
    // Only 2 to 5 from NotifyError count as the client's decision; any other value is treated as
    // none.
    return action >= 2 && action <= 5;
}

} // namespace

std::int16_t CErrorHandler::HandleError(vb::ErrObject& ErrObject, const vb::String& Module,
                                        const vb::String& Procedure, const vb::String& Context,
                                        CorvaneBoundaryType Boundary, CorvaneSeverityType Severity,
                                        CorvaneRetryType Retry) {
    // The handler works on a copy, so normalising the source and number leaves the caller's
    // ErrObject unchanged.
    ErrorRecord err{ErrObject.Number, ErrObject.Source, ErrObject.Description};
    std::int32_t line = ErrObject.Erl;
    std::int16_t result = kNothingDecided;
    bool isCollapse = false;
    bool rootStored = false;

    try {
        RequireInitialized();

        // ThrowError raised this number and kept the real error in thrown_, so nothing is logged
        // or decided here.
        if (err.number == baseErrorNumber_ + 1) {
            // A thrown error passes through silently.
            switch (Boundary) {
            case cvnBoundaryActiveX:
                pending_ = {ForComCaller(thrown_.number), thrown_.source, thrown_.description};
                break;
            case cvnBoundaryVB:
                pending_ = {};
                break;
            // At other boundaries the throw marker stays pending, so the caller's own HandleError
            // sees it again.
            default:
                pending_ = {baseErrorNumber_ + 1, "Corvane", "Throwing Error"};
                break;
            }
            // Returning here skips SetPendingByBoundary, which would overwrite pending_ with root_
            // or collapse_.
            return kNothingDecided;
        }

        // Only the error CheckInlineError raised has its line in the cache.
        if (inline_.raised && inline_.line != 0) line = inline_.line;

        const ErrorPlace place{componentName_, Module,   Procedure, Context,
                               Boundary,       Severity, line};
        // collapse_ is the error that ForcePropagateError raises and SetPendingByBoundary leaves
        // pending, so seeing its number means the stack is unwinding after an earlier decision.
        isCollapse = err.number == collapse_.number;
        if (isCollapse) {
            result = DecideCollapse(place, Retry);
        } else {
            result = DecideRealError(err, place, Retry, rootStored);
        }
    } catch (...) {
        ReportInternalError("CErrorHandler", "HandleError", CaughtError());
        result = kEndApplication;
        // The report has ended the application; an end left by an earlier
        // error must not be carried out again here or by a later collapse.
        retry_.end = false;
        // The caller still leaves with an error: the one being handled when
        // the decision failed before it was recorded.
        if (!isCollapse && !rootStored) root_ = {err.number & 0xFFFF, err.source, err.description};
    }

    // This runs after a failed decision as well, so the caller still gets its pending error by
    // boundary.
    SetPendingByBoundary(Boundary);
    return result;
}

std::int16_t CErrorHandler::DecideCollapse(const ErrorPlace& place, CorvaneRetryType Retry) {
    // A collapse is only logged: it makes no callbacks and shows no dialog.
    LogBlock block("Corvane Collapsing Call Stack");
    block.Items(place).EmptyLine();
    Log(block.Text());
    if (debugMode_ && diags_) diags_->AddDiags(block.Text(), false);

    // A procedure retry chosen in DecideRealError is carried out once, at the first collapsing
    // call that accepts a line retry; the flag is then cleared.
    if (retry_.procedureRetry && Retry == cvnRetryLine) {
        retry_.procedureRetry = false;
        return kRetry;
    }
    return kCancel;
}

std::int16_t CErrorHandler::DecideRealError(ErrorRecord& err, const ErrorPlace& place,
                                            CorvaneRetryType Retry, bool& rootStored) {
    const auto Severity = static_cast<CorvaneSeverityType>(place.severity);

    // Errors from the library, or errors with no source, are attributed to the component.
    if (err.source == "Corvane" || err.source.empty()) err.source = componentName_;
    // Keeps the low 16 bits, so the COM-form 0x80040005 is recorded as 5.
    err.number &= 0xFFFF;
    // root_ is set before any callback runs, so a failure later in the decision still leaves this
    // error to propagate.
    root_ = err;
    rootStored = true;

    // Automatic retries are counted per error number, afresh after a quiet
    // spell of twice the retry interval.
    if (err.number != retry_.lastNumber ||
        WholeSeconds(vb::Now().value) - WholeSeconds(retry_.lastTime) > 2 * retryInterval_)
        retry_.count = 0;

    std::int16_t action = 0;
    CallNotifyError(place.module, place.procedure, place.context, place.boundary, place.severity,
                    place.line, err.number, err.description, err.source, action);
    // A value outside 2 to 5 from the client is discarded, leaving the dialog or silent mode to
    // decide.
    if (!IsDecision(action)) action = 0;

    vb::String description, suggestion, notes;
    CallGetErrorText(err.number, description, suggestion, notes);
    if (description.empty()) description = defaultErrorDescription_;
    if (suggestion.empty()) suggestion = defaultErrorSuggestion_;
    if (notes.empty()) notes = defaultErrorNotes_;

    LogBlock report("Corvane Error Report");
    report.Items(place);
    // API details are logged only when the cached API error is the very error being handled.
    if (api_.errorNumber != 0 && api_.errorNumber == err.number) {
        report.Item("API Return Value", api_.returnValue)
            .Item("Err.LastDllError", api_.lastError)
            .Item("FormatMessage", api_.text)
            .EmptyLine();
    } else if (err.number == baseErrorNumber_ + 8) {
        report.Item("Exception Code", HexCode(exception_.code))
            .Item("Exception Id", err.description)
            .Item("Source", err.source)
            .EmptyLine();
    } else {
        report.Item("Err.Number", err.number)
            .Item("Err.Description", err.description)
            .Item("Err.Source", err.source);
    }
    report.Item("Description", description).Item("Suggestion", suggestion).Item("Notes", notes);
    Log(report.Text());

    // Errors raised by the API or inline checks allow a retry only of the whole procedure; for
    // example, an inline error handled with cvnRetryLine offers no retry. A fatal error never
    // allows one.
    bool allowRetry = (!(api_.raised || inline_.raised) || Retry == cvnRetryProcedure) &&
                      Severity != cvnSeverityFatal;
    if (Retry == cvnRetryNone) allowRetry = false;
    bool allowCancel = Severity != cvnSeverityFatal;

    std::int16_t result = kNothingDecided;
    vb::String remarks;
    if (silent_) {
        // In silent mode neither the client's action nor the dialog is used; the result stays
        // undecided unless an automatic retry is due.
        if (AutoRetryNow(err.number)) result = kRetry;
    } else if (action != 0) {
        result = action;
    } else if (Severity != cvnSeverityCosmetic) {
        // Without a dialog this fails like a call on an unset object, and HandleError reports it
        // as an internal error.
        if (!dialog_) vb::Raise(91);
        // Display takes non-const references, so it is given copies of the handler's fields.
        vb::String component = componentName_;
        bool useMessageBox = useMessageBox_;
        dialog_->Display(component, description, suggestion, notes, allowRetry, allowCancel, result,
                         remarks, useMessageBox);
    }
    // A cosmetic error is always ignored, overriding any client action or silent retry.
    if (Severity == cvnSeverityCosmetic) result = kIgnore;

    if (!remarks.empty()) Log(LogLine("Remarks", remarks));

    vb::String diagnostics;
    CallGetDiagnostics(diagnostics);
    Log(diagnostics + vb::String(kCrLf));
    if (debugMode_ && diags_)
        diags_->AddDiags(report.Text() + vb::String(kCrLf) + diagnostics, true);

    // A procedure retry becomes a cancel, so the stack collapses; DecideCollapse then performs the
    // retry at the procedure that accepts it.
    if (result == kRetry && Retry == cvnRetryProcedure) {
        result = kCancel;
        retry_.procedureRetry = true;
    }
    // SetPendingByBoundary reads this flag to end the application at a VB or firewall boundary.
    retry_.end = result == kEndApplication;

    // The caches are cleared so that the next error cannot reuse this error's API, inline or
    // exception details.
    ClearApiCache();
    ClearInlineCache();
    exception_ = {};
    return result;
}

// Silent mode: retry on its own, after a wait, up to RetryLimit times per
// error number.
bool CErrorHandler::AutoRetryNow(std::int32_t number) {
    // The count is reset in DecideRealError when the number changes or after a quiet spell. With a
    // limit of 3, the fourth consecutive error of one number returns false.
    if (!autoRetry_ || retry_.count >= retryLimit_) return false;
    retry_.lastNumber = number;
    retry_.lastTime = vb::Now().value;
    ++retry_.count;
    // retryInterval_ counts seconds, matching the whole-second quiet-spell test in
    // DecideRealError.
    vb::services().sleep(retryInterval_ * 1000);
    return true;
}

void CErrorHandler::SetPendingByBoundary(CorvaneBoundaryType Boundary) {
    switch (Boundary) {
    case cvnBoundaryActiveX:
        // An ActiveX caller receives the root error in COM form.
        pending_ = {ForComCaller(root_.number), root_.source, root_.description};
        break;
    case cvnBoundaryVB:
    case cvnBoundaryFirewall:
        // At these boundaries PropagateError raises nothing; only an end decided by the last real
        // error is carried out here.
        pending_ = collapse_;
        if (retry_.end) {
            Log(LogBlock("Corvane Application End").EmptyLine().Text());
            CallEndApplication();
        }
        break;
    case cvnBoundaryNone:
        pending_ = collapse_;
        break;
    default:
        break;
    }
}

void CErrorHandler::PropagateError(CorvaneBoundaryType Boundary) {
    // VB and firewall boundaries never raise, so the error stops at that procedure.
    if (Boundary == cvnBoundaryVB || Boundary == cvnBoundaryFirewall) return;
    const std::int32_t number = pending_.number;
    // The number is cleared before raising, so a second call raises nothing.
    pending_.number = 0;
    if (number != 0) vb::Raise(number, pending_.source, pending_.description);
}

void CErrorHandler::ForcePropagateError() {
    // Raises collapse_ whatever the boundary or pending_ holds.
    vb::Raise(collapse_.number, collapse_.source, collapse_.description);
}

void CErrorHandler::ThrowError(std::int32_t Number, const vb::String& Source,
                               const vb::String& Description) {
    // The real error is stored first; HandleError recognises the base + 1 marker and passes
    // thrown_ on at an ActiveX boundary.
    thrown_ = {Number, Source, Description};
    vb::Raise(baseErrorNumber_ + 1, "Corvane", "Throwing Error");
}

} // namespace corvane
