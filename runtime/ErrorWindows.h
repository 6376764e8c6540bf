#pragma once
// The windows a CErrorHandler owns, as the handler sees them: the error
// dialog (FError) and the trace and diagnostics window (FDiags).
//
// The runtime library itself shows no window. The library that implements
// the windows installs its factory once at start-up with
// SetErrorWindowFactory; a handler initialised without one creates no windows:
// trace and diagnostics lines go nowhere, and an error that needs the dialog
// fails like a call on an unset object (error 91), which HandleError reports
// as an internal error.
//
// Each handler asks the factory for one dialog (in Initialize, unless
// silent) and one trace window (in Initialize); a second Initialize
// replaces both. The handler destroys them when it ends, hiding the trace
// window first. All calls come from the handler's own thread.

#include "platform/vb/Error.h"

#include <cstdint>
#include <memory>

namespace corvane {

class CErrorHandler;

// FError: shows one error and returns the end user's choice.
class IErrorDialog {
public:
    virtual ~IErrorDialog() = default;

    // Modal. Returns through `onReturnValue` 2 (cancel), 3 (end the
    // application) or 4 (retry), and in dialog mode the trimmed remarks
    // through `osUserRemarks` (left as they came in message-box mode).
    // The arguments are those of the handler's decision; through the owner
    // given at creation the dialog reads AllowRetry, AutoRetry,
    // RetryInterval and AllowRemarks and calls CallCustomClick and
    // ReportInternalError. It handles its own failures and does not throw.
    virtual void Display(vb::String& isComponentName, vb::String& isErrorText,
                         vb::String& isErrorSuggestion, vb::String& isErrorNotes,
                         bool& ibAllowRetry, bool& ibAllowCancel, std::int16_t& onReturnValue,
                         vb::String& osUserRemarks, bool& bUseMessageBox) = 0;
};

// FDiags: the procedure trace and the clients' diagnostics, one window per
// handler. Its failures are its own: none of these throws.
class IDiagsWindow {
public:
    virtual ~IDiagsWindow() = default;

    // Prefixes the caption; set once, right after creation.
    virtual void SetComponentName(const vb::String& name) = 0;
    // Restores and shows the window, modeless and without an owner.
    virtual void Display() = 0;
    virtual void Hide() = 0;
    // Appends a line to the trace pane; never shows the window.
    virtual void AddTrace(const vb::String& Trace) = 0;
    // With bNew, empties the diagnostics pane and shows the window first;
    // then appends the text as a line.
    virtual void AddDiags(const vb::String& Diagnostics, bool bNew) = 0;
};

class IErrorWindowFactory {
public:
    virtual ~IErrorWindowFactory() = default;
    // `owner` outlives the dialog.
    virtual std::unique_ptr<IErrorDialog> CreateErrorDialog(CErrorHandler& owner) = 0;
    virtual std::unique_ptr<IDiagsWindow> CreateDiagsWindow() = 0;
};

// The factory every handler of this library asks when it is initialised from
// now on; nullptr removes it. The caller keeps ownership and keeps it alive
// while handlers use it. Returns the previous one.
IErrorWindowFactory* SetErrorWindowFactory(IErrorWindowFactory* factory);
IErrorWindowFactory* ErrorWindowFactory();

} // namespace corvane
