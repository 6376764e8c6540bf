// The client callbacks, the events that stand in for them, and the library's
// failure reports and own errors.

#include "platform/vb/Services.h"
#include "runtime/CErrorHandler.h"
#include "runtime/ErrorHandlerEvents.h"
#include "runtime/LogBlocks.h"
#include "runtime/client/CaughtError.h"
#include "runtime/client/HelpFile.h"

#include <algorithm>
#include <initializer_list>

namespace corvane {

namespace {

// Builds the closing line of every critical report, pointing the user to the help file named by
// kHelpFile.
vb::String SupportLine() {
    return vb::String("Mirrowen Support: see the Corvane help file (") + kHelpFile +
           ") for how to reach us.";
}

// Maps the library's own error codes to fixed text; any other code yields an empty string.
vb::String OwnErrorText(std::int32_t code) {
    switch (code) {
    case 20:
        return "ComponentName Not Specified";
    case 21:
        return "Corvane Not Initialized";
    case 25:
        return "Unable to Establish LogPath";
    case 26:
        return "Unable to Establish TracePath";
    default:
        return {};
    }
}

// The detail goes on its own line only when it is non-empty, so code 21 with no detail gives just
// "Corvane Not Initialized"; an unlisted code with a detail gives a line break followed by the
// detail.
vb::String OwnErrorMessage(std::int32_t code, const vb::String& detail) {
    vb::String text = OwnErrorText(code);
    if (!detail.empty()) text.append(kCrLf).append(detail);
    return text;
}

// The text of the library's critical message boxes: a headline, the error,
// what probably caused it and a note on what could not be logged.
vb::String ReportMessage(const vb::String& headline, const vb::ErrObject& err,
                         std::initializer_list<const char*> causes, const char* logNote) {
    vb::String text = headline;
    // Each call starts a new line, so the headline stays alone on the first line and line("")
    // leaves a blank line.
    const auto line = [&text](std::string_view s) { text.append(kCrLf).append(s); };
    line("");
    line("Error=" + std::to_string(err.Number));
    line("Source=" + err.Source);
    line("Description=" + err.Description);
    line("");
    // Causes appear one per line, in the order given; an empty list adds nothing between the error
    // and the support advice.
    for (const char* cause : causes)
        line(cause);
    line("You should contact the Support Personel for the Application or System.");
    line("");
    line(logNote);
    line("You should therefore record these for diagnostic purposes by support personel.");
    line("");
    line(SupportLine());
    return text;
}

// The log note for callback and internal error reports; ReportLogFailure uses the firmer "is
// unable" wording because there the log itself has failed.
constexpr const char* kMayBeUnable =
    "Corvane may be unable to automatically log the above error details.";

} // namespace

// Marks a report being made, so that what it sets off starts no further
// report from a failing log write and asks the client to end only once.
class CErrorHandler::ReportScope {
public:
    // Only the outermost scope, taking depth from 0 to 1, clears endApplicationCalled, so every
    // nested report shares one flag and CallEndApplication reaches the client at most once per
    // outermost report.
    explicit ReportScope(CErrorHandler& handler) : chain_(handler.reports_) {
        if (chain_.depth++ == 0) chain_.endApplicationCalled = false;
    }
    // The destructor also runs when a report throws, so depth returns to its previous value before
    // the report's catch swallows the error.
    ~ReportScope() { --chain_.depth; }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

private:
    // Refers to the handler's reports_, so the handler must outlive the scope.
    ReportChain& chain_;
};

// ---- Events -------------------------------------------------------------------

void CErrorHandler::AddEventSink(IErrorHandlerEvents* sink) {
    // Null and already-registered sinks are ignored, so each sink receives each event once.
    if (sink && std::find(eventSinks_.begin(), eventSinks_.end(), sink) == eventSinks_.end())
        eventSinks_.push_back(sink);
}

void CErrorHandler::RemoveEventSink(IErrorHandlerEvents* sink) {
    // Removes every occurrence of the sink; an unregistered sink leaves the list unchanged.
    std::erase(eventSinks_, sink);
}

namespace {
// Raises an event to every sink with a shared Response; a Response left
// non-zero fails the callback with that error number.
template <class Event>
void RaiseEvent(const std::vector<IErrorHandlerEvents*>& sinks, Event&& event) {
    // One value is shared by all sinks in turn, so a later sink sees and can overwrite an earlier
    // one; if sink A sets 5 and sink B resets it to 0, the callback succeeds.
    std::int32_t response = 0;
    const std::vector<IErrorHandlerEvents*> copy = sinks; // a sink may disconnect itself
    for (IErrorHandlerEvents* sink : copy)
        event(*sink, response);
    // The raise happens inside the call that CallClient guards, so it is reported there as a
    // callback error rather than reaching the handler's caller.
    if (response != 0) vb::Raise(response);
}
} // namespace

// ---- Callbacks ------------------------------------------------------------------

template <class Callback> void CErrorHandler::CallClient(const char* name, Callback&& call) {
    // A failure in the client or a sink is reported and swallowed; the callback's output arguments
    // keep whatever they held when it failed.
    try {
        call();
    } catch (...) {
        // The callback's name becomes part of the report headline and the log block.
        ReportCallbackError(name, CaughtError());
    }
}

void CErrorHandler::CallNotifyError(const vb::String& Module, const vb::String& Procedure,
                                    const vb::String& Context, std::int32_t Boundary,
                                    std::int32_t Severity, std::int32_t ErrorLine,
                                    std::int32_t ErrorNum, const vb::String& ErrorText,
                                    const vb::String& ErrorSource, std::int16_t& Action) {
    // A set ErrorClient takes precedence; the events are raised only while none is set.
    CallClient("NotifyError", [&] {
        if (errorClient_) {
            errorClient_->NotifyError(Module, Procedure, Context, Boundary, Severity, ErrorLine,
                                      ErrorNum, ErrorText, ErrorSource, Action);
            return;
        }
        // With no client and no sinks, Action keeps the value the caller passed in.
        RaiseEvent(eventSinks_, [&](IErrorHandlerEvents& sink, std::int32_t& response) {
            sink.NotifyError(Module, Procedure, Context, Boundary, Severity, ErrorLine, ErrorNum,
                             ErrorText, ErrorSource, Action, response);
        });
    });
}

void CErrorHandler::CallGetErrorText(std::int32_t Error, vb::String& Description,
                                     vb::String& Suggestion, vb::String& Notes) {
    // Outputs nobody fills stay as passed; DecideRealError passes empty strings and replaces any
    // still empty with its defaults.
    CallClient("GetErrorText", [&] {
        if (errorClient_) {
            errorClient_->GetErrorText(Error, Description, Suggestion, Notes);
            return;
        }
        RaiseEvent(eventSinks_, [&](IErrorHandlerEvents& sink, std::int32_t& response) {
            sink.GetErrorText(Error, Description, Suggestion, Notes, response);
        });
    });
}

void CErrorHandler::CallGetDiagnostics(vb::String& Diagnostics) {
    CallClient("GetDiagnostics", [&] {
        if (errorClient_) {
            errorClient_->GetDiagnostics(Diagnostics);
            return;
        }
        RaiseEvent(eventSinks_, [&](IErrorHandlerEvents& sink, std::int32_t& response) {
            sink.GetDiagnostics(Diagnostics, response);
        });
    });
}

void CErrorHandler::CallEndApplication() {
    // Inside a report only the first end request goes out; outside any report every call reaches
    // the client.
    if (reports_.depth > 0) {
        if (reports_.endApplicationCalled) return;
        reports_.endApplicationCalled = true;
    }
    CallClient("EndApplication", [&] {
        if (errorClient_) {
            errorClient_->EndApplication();
            return;
        }
        RaiseEvent(eventSinks_, [&](IErrorHandlerEvents& sink, std::int32_t& response) {
            sink.EndApplication(response);
        });
    });
}

void CErrorHandler::CallCustomClick(std::int16_t Index) {
    CallClient("CustomClick", [&] {
        if (errorClient_) {
            // The client gets a copy it may change; that change is discarded.
            std::int16_t index = Index;
            errorClient_->CustomClick(index);
            return;
        }
        RaiseEvent(eventSinks_, [&](IErrorHandlerEvents& sink, std::int32_t& response) {
            sink.CustomClick(Index, response);
        });
    });
}

// ---- Reports --------------------------------------------------------------------

void CErrorHandler::ReportCallbackError(const vb::String& callback, const vb::ErrObject& err) {
    // Nothing escapes a report, including failures to log or to show the message box, so the
    // callback that failed does not fail its caller in turn.
    try {
        ReportScope scope(*this);
        // The error is written to the log before the message box is shown.
        Log(LogBlock("Corvane Callback Error")
                .Item("Callback", callback)
                .Item("Error", err.Number)
                .Item("Source", err.Source)
                .Item("Description", err.Description)
                .EmptyLine()
                .Text());
        ShowReport(componentName_ + " Error while processing Corvane " + callback + " Callback",
                   err,
                   {"This Error could affect the Stability of the Application.",
                    "It could also reduce the diagnostic information available through Corvane."},
                   kMayBeUnable);
    } catch (...) {
    }
}

void CErrorHandler::ReportInternalError(const vb::String& module, const vb::String& procedure,
                                        const vb::ErrObject& err) {
    try {
        ReportScope scope(*this);
        // Unlike the callback report, this one also records the procedure and the error's Erl
        // line.
        Log(LogBlock("Corvane Internal Error")
                .Item("Module", module)
                .Item("Procedure", procedure)
                .Item("Line", err.Erl)
                .Item("Error", err.Number)
                .Item("Source", err.Source)
                .Item("Description", err.Description)
                .EmptyLine()
                .Text());
        ShowReport("Unexpected Error in Corvane at " + module + "." + procedure, err,
                   {"Probable causes are problems in Application Configuration or System "
                    "Environment."},
                   kMayBeUnable);
        // An internal error ends the application; the scope limits this to one request per
        // outermost report.
        CallEndApplication();
    } catch (...) {
    }
}

void CErrorHandler::ReportLogFailure(const vb::ErrObject& err) {
    try {
        ReportScope scope(*this);
        // This report writes nothing to the log, because the log is what has just failed.
        ShowReport("Corvane is unable to access the Log File for this Application or System", err,
                   {"Probable causes are problems in the System Environment, the Disk may be Full "
                    "or Inaccessible."},
                   "Corvane is unable to automatically log the above error details.");
        CallEndApplication();
    } catch (...) {
    }
}

void CErrorHandler::ShowReport(const vb::String& headline, const vb::ErrObject& err,
                               std::initializer_list<const char*> causes, const char* logNote) {
    // silentLock_ suppresses only the message box; the callers' log writes still happen.
    if (silentLock_) return;
    vb::MsgBox(ReportMessage(headline, err, causes, logNote), vb::vbOKOnly | vb::vbCritical,
               "Corvane");
}

// ---- Own errors -----------------------------------------------------------------

void CErrorHandler::RaiseOwnError(std::int32_t code, const vb::String& detail) {
    // The number is offset from baseErrorNumber_: code 21 raises baseErrorNumber_ + 21 with the
    // text "Corvane Not Initialized".
    vb::Raise(baseErrorNumber_ + code, "Corvane", OwnErrorMessage(code, detail));
}

void CErrorHandler::LogOwnError(std::int32_t code, const vb::String& detail) {
    // The same text as RaiseOwnError, written to the log instead of raised.
    Log(OwnErrorMessage(code, detail));
}

} // namespace corvane
