/*
 * Tests the handler's decision step: HandleError gets an error with its module, procedure,
 * boundary, severity and retry kind, and returns a result code. PropagateError then raises the
 * pending error, or nothing, depending on the caller's boundary. The HandlerTest fixture supplies
 * a scripted client, an error-window record and a services stub. These record client callbacks,
 * dialogs shown, sleeps and message boxes, and the tests check them along with the log text.
 * Setters such as SetSilent or SetUseMessageBox are called before Init. Configure without Init
 * leaves the handler uninitialized, and one test relies on that.
 */
#include "HandlerFixture.h"
#include "runtime/ErrorHandlerEvents.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

class DecisionTest : public HandlerTest {
protected:
    // The defaults stand for a plain procedure MMain.Load with Normal severity and Line retry; the
    // empty string passed on is the context.
    std::int16_t Handle(vb::ErrObject err, CorvaneBoundaryType boundary = cvnBoundaryNone,
                        CorvaneSeverityType severity = cvnSeverityNormal,
                        CorvaneRetryType retry = cvnRetryLine, const vb::String& module = "MMain",
                        const vb::String& procedure = "Load") {
        return h->HandleError(err, module, procedure, "", boundary, severity, retry);
    }
    std::int16_t Collapse(CorvaneBoundaryType boundary = cvnBoundaryNone,
                          CorvaneRetryType retry = cvnRetryLine) {
        // Feeds the handler the collapse error, number 32000 from source Corvane, as a caller sees
        // it after a callee has propagated.
        return Handle(Err(32000, "Corvane", "Collapsing Call Stack"), boundary, cvnSeverityNormal,
                      retry);
    }
    // The error PropagateError raises, or 0.
    vb::ErrObject Propagated(CorvaneBoundaryType boundary) {
        return Raised([&] { h->PropagateError(boundary); });
    }
};

TEST_F(DecisionTest, AnErrorReportChainInTheLog) {
    Init();
    client.action = 2;
    client.description = "Desc";
    client.suggestion = "Sugg";
    client.notes = "Notes";
    client.diagnostics = "diag line";
    vb::ErrObject err = Err(53, "App", "File not found", 120);
    EXPECT_EQ(h->HandleError(err, "MMain", "Load", "Reading", cvnBoundaryNone, cvnSeverityNormal,
                             cvnRetryLine),
              2);
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 32000);
    EXPECT_EQ(Handle(Err(32000, "Corvane", "Collapsing Call Stack"), cvnBoundaryVB,
                     cvnSeverityNormal, cvnRetryLine, "FMain", "cmdGo_Click"),
              2);
    // A VB boundary ends the collapse, so nothing is raised any further.
    EXPECT_EQ(Propagated(cvnBoundaryVB).Number, 0);

    client.action = 3;
    EXPECT_EQ(Handle(Err(70000, "Corvane", "Big number"), cvnBoundaryFirewall, cvnSeverityFatal,
                     cvnRetryLine, "FMain", "cmdEnd_Click"),
              3);
    // The whole log, report and collapse entries included, must match the stored golden file word
    // for word.
    EXPECT_EQ(LogText(), Golden("error_chain.log"));
    EXPECT_EQ(client.calls,
              (std::vector<std::string>{"NotifyError MMain.Load 53 line 120 source App",
                                        "GetErrorText 53", "GetDiagnostics",
                                        "NotifyError FMain.cmdEnd_Click 4464 line 0 source TestApp",
                                        "GetErrorText 4464", "GetDiagnostics", "EndApplication"}));
    // Every action here was a decision from 2 to 5, so no dialog was needed.
    EXPECT_TRUE(windows.record->shown.empty()) << "the client decided";
}

// Client actions 2, 3, 4 and 5 are kept as the result, and any other value lets the dialog answer.
// For example, action 6 with a dialog answer of 2 gives 2 with a dialog shown. Cosmetic returns 5
// with no dialog, even when the client said 3.
TEST_F(DecisionTest, TheDialogDecidesWhatTheClientLeaves) {
    Init();
    const struct {
        std::int16_t action; // the client's
        std::int16_t answer; // the dialog's
        CorvaneSeverityType severity;
        std::int16_t want;
        bool shown;
    } cases[] = {
        {0, 4, cvnSeverityNormal, 4, true},
        {1, 3, cvnSeverityNormal, 3, true}, // not a decision: counts as 0
        {6, 2, cvnSeverityNormal, 2, true},
        {5, 2, cvnSeverityNormal, 5, false},
        {4, 2, cvnSeverityFatal, 4, false}, // a Fatal error still retries on the client's word
        {0, 2, cvnSeverityCosmetic, 5, false},
        {3, 2, cvnSeverityCosmetic, 5, false}, // Cosmetic always ignores
    };
    for (const auto& c : cases) {
        client.action = c.action;
        windows.answer(c.answer);
        // The shown list grows across cases, so a dialog is detected by comparing sizes rather
        // than by emptiness.
        const size_t before = windows.record->shown.size();
        EXPECT_EQ(Handle(Err(5), cvnBoundaryVB, c.severity), c.want) << c.action;
        EXPECT_EQ(windows.record->shown.size() > before, c.shown) << c.action;
        // Drops any answer left unused, so the next case's dialog reads only its own queued
        // answer.
        windows.record->answers.clear();
    }
}

// Retry is offered for Line and Procedure retry but not for None. A Fatal error offers neither
// retry nor cancel. The message-box choice set before Init reaches every dialog.
TEST_F(DecisionTest, WhatTheDialogOffers) {
    h->SetUseMessageBox(true);
    Init();
    client.description = "Desc";
    const struct {
        CorvaneSeverityType severity;
        CorvaneRetryType retry;
        bool allowRetry, allowCancel;
    } cases[] = {
        {cvnSeverityNormal, cvnRetryLine, true, true},
        {cvnSeverityNormal, cvnRetryProcedure, true, true},
        {cvnSeverityNormal, cvnRetryNone, false, true},
        {cvnSeverityFatal, cvnRetryLine, false, false},
    };
    for (const auto& c : cases) {
        Handle(Err(5), cvnBoundaryVB, c.severity, c.retry);
        const auto& shown = windows.record->shown.back();
        EXPECT_EQ(shown.allowRetry, c.allowRetry);
        EXPECT_EQ(shown.allowCancel, c.allowCancel);
        // The component is the name the fixture configured, not the error's source.
        EXPECT_EQ(shown.component, "TestApp");
        EXPECT_EQ(shown.text, "Desc");
        EXPECT_TRUE(shown.useMessageBox);
    }
}

// Defaults set before Init fill only the texts the client left empty; the client's own description
// still wins.
TEST_F(DecisionTest, DefaultTextsFillWhatTheClientLeavesEmpty) {
    h->SetDefaultErrorSuggestion("Try again later");
    h->SetDefaultErrorNotes("Call us");
    Init();
    client.description = "Own description";
    Handle(Err(5), cvnBoundaryVB);
    const auto& shown = windows.record->shown.back();
    EXPECT_EQ(shown.text, "Own description");
    EXPECT_EQ(shown.suggestion, "Try again later");
    EXPECT_EQ(shown.notes, "Call us");
}

// The dialog's second answer value becomes the remarks, logged under the padded "Remarks" key.
TEST_F(DecisionTest, RemarksAreLogged) {
    Init();
    windows.answer(2, "it broke twice");
    Handle(Err(5), cvnBoundaryVB);
    EXPECT_NE(LogText().find("\nRemarks          = it broke twice\n"), std::string::npos);
}

// Silent with automatic retry returns 4 without asking the client or a dialog, and sleeps 20000
// each time. The fourth retry of the same number inside the window gives 0. After the clock moves
// on 41000 the count starts again, and each number is counted separately.
TEST_F(DecisionTest, SilentAutomaticRetries) {
    h->SetSilent(true);
    h->SetAutoRetry(true);
    Init();
    client.action = 2; // not used while silent
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Handle(Err(5)), 4) << i;
    EXPECT_EQ(Handle(Err(5)), 0) << "the limit is reached";
    EXPECT_EQ(services.sleeps(), (std::vector<int>{20000, 20000, 20000}));
    services.advance(41000);
    EXPECT_EQ(Handle(Err(5)), 4) << "a quiet spell starts the count afresh";
    EXPECT_EQ(Handle(Err(6)), 4) << "another number counts on its own";
    EXPECT_TRUE(windows.record->shown.empty());
}

// An interval of 32767 gives sleeps of 32767000, a factor of 1000. The Cosmetic call returns 5 but
// still sleeps, which is why two sleeps are recorded.
TEST_F(DecisionTest, SilentRetryWaitsTheInterval) {
    h->SetSilent(true);
    h->SetAutoRetry(true);
    h->SetRetryInterval(32767);
    Init();
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone, cvnSeverityFatal, cvnRetryNone), 4)
        << "nothing but the limit restrains an automatic retry";
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone, cvnSeverityCosmetic), 5);
    EXPECT_EQ(services.sleeps(), (std::vector<int>{32767000, 32767000}));
}

// Without automatic retry a silent handler has no way to decide, so it returns 0 and never sleeps.
TEST_F(DecisionTest, SilentWithoutAutoRetryDecidesNothing) {
    h->SetSilent(true);
    Init();
    EXPECT_EQ(Handle(Err(5)), 0);
    EXPECT_TRUE(services.sleeps().empty());
}

// The callee's retry choice (4) under Procedure retry returns 2, so the callee leaves. The
// collapse then passes None and Procedure callers, each returning 2, until the first Line caller,
// which answers 4 once so that it calls again. A second collapse at that caller is only a cancel.
TEST_F(DecisionTest, ProcedureRetryIsCarriedOutByTheNearestLineCaller) {
    Init();
    windows.answer(4);
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone, cvnSeverityNormal, cvnRetryProcedure), 2);
    EXPECT_EQ(Collapse(cvnBoundaryNone, cvnRetryNone), 2) << "a None caller leaves";
    EXPECT_EQ(Collapse(cvnBoundaryNone, cvnRetryProcedure), 2);
    EXPECT_EQ(Collapse(cvnBoundaryVB, cvnRetryLine), 4) << "the Line caller retries the call";
    EXPECT_EQ(Collapse(cvnBoundaryVB, cvnRetryLine), 2) << "only once";
}

// 70000 is reported as 4464, its low 16 bits. 97536 (32000 + 65536) is reported as 32000 but still
// reaches NotifyError, so it is not taken for the collapse error, which asks no one.
TEST_F(DecisionTest, NumbersAreComparedByTheirLow16Bits) {
    Init();
    client.action = 5;
    Handle(Err(70000));
    EXPECT_EQ(client.calls[0], "NotifyError MMain.Load 4464 line 0 source App");
    // Only the exact number is the collapse error.
    client.calls.clear();
    Handle(Err(32000 + 65536));
    EXPECT_EQ(client.calls[0], "NotifyError MMain.Load 32000 line 0 source App");
}

// Each handled error makes three client calls, so calls[3] is the second NotifyError. Both the
// empty source and the library's own source are reported as the component name.
TEST_F(DecisionTest, SourcesAreTheComponentsWhenEmptyOrTheLibrarys) {
    Init();
    client.action = 5;
    Handle(Err(5, ""));
    Handle(Err(5, "Corvane"));
    EXPECT_EQ(client.calls[0], "NotifyError MMain.Load 5 line 0 source TestApp");
    EXPECT_EQ(client.calls[3], "NotifyError MMain.Load 5 line 0 source TestApp");
}

// ThrowError raises 32001 "Throwing Error" but keeps its own number, source and description. A
// None boundary raises 32001 again. An ActiveX boundary hands out 0x80040000 + 1234 = 0x800404D2
// with the kept source and text. A VB boundary ends it. Nothing reaches the client or the log.
TEST_F(DecisionTest, ThrownErrorsPassThroughByBoundary) {
    Init();
    try {
        h->ThrowError(1234, "Mine", "Thrown on purpose");
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32001);
        EXPECT_EQ(e.err().Source, "Corvane");
        EXPECT_EQ(e.err().Description, "Throwing Error");
    }
    // Built to match what a caller's error block receives after ThrowError.
    const vb::ErrObject thrown = Err(32001, "Corvane", "Throwing Error");

    EXPECT_EQ(Handle(thrown, cvnBoundaryNone), 0);
    vb::ErrObject err = Propagated(cvnBoundaryNone);
    EXPECT_EQ(err.Number, 32001);
    EXPECT_EQ(err.Description, "Throwing Error");

    EXPECT_EQ(Handle(thrown, cvnBoundaryActiveX), 0);
    err = Propagated(cvnBoundaryActiveX);
    EXPECT_EQ(static_cast<std::uint32_t>(err.Number), 0x800404D2u);
    EXPECT_EQ(err.Source, "Mine");
    EXPECT_EQ(err.Description, "Thrown on purpose");

    EXPECT_EQ(Handle(thrown, cvnBoundaryVB), 0);
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 0) << "ends silently at VB";

    EXPECT_TRUE(client.calls.empty());
    EXPECT_EQ(ReadLines(LogFile()), "");
}

// A None procedure cancels error 53. VB and Firewall callers raise nothing but leave it pending,
// so a later None caller raises 32000, and only once. At an ActiveX boundary, 53 goes out as
// 0x80040000 + 53 = 0x80040035 with its original source and description.
TEST_F(DecisionTest, PendingErrorsByBoundary) {
    Init();
    client.action = 2;
    Handle(Err(53, "App", "File not found"), cvnBoundaryNone);
    EXPECT_EQ(Propagated(cvnBoundaryVB).Number, 0) << "VB raises nothing and keeps it";
    EXPECT_EQ(Propagated(cvnBoundaryFirewall).Number, 0);
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 32000);
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 0) << "raised once";

    Handle(Err(53, "App", "File not found"), cvnBoundaryActiveX);
    vb::ErrObject err = Propagated(cvnBoundaryActiveX);
    EXPECT_EQ(static_cast<std::uint32_t>(err.Number), 0x80040035u);
    EXPECT_EQ(err.Source, "App");
    EXPECT_EQ(err.Description, "File not found");

    // A collapse reaching an ActiveX procedure hands on the error that started it.
    Handle(Err(53, "App", "File not found"), cvnBoundaryNone);
    Collapse(cvnBoundaryActiveX);
    EXPECT_EQ(static_cast<std::uint32_t>(Propagated(cvnBoundaryActiveX).Number), 0x80040035u);

    Handle(Err(53), cvnBoundaryNone);
    Handle(Err(54), static_cast<CorvaneBoundaryType>(5));
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 32000) << "an unknown boundary changes nothing";
}

// The client's end (3) at a None procedure is only remembered. The collapse passes the None caller
// with 2, and the Firewall caller carries out EndApplication. The flag ends the application again
// at a VB caller, until a real error with another decision clears it.
TEST_F(DecisionTest, EndingTheApplicationAtTheFirstVBOrFirewallProcedure) {
    Init();
    client.action = 3;
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone), 3);
    EXPECT_EQ(client.count("EndApplication"), 0);
    EXPECT_EQ(Collapse(cvnBoundaryNone), 2);
    EXPECT_EQ(Collapse(cvnBoundaryFirewall), 2);
    EXPECT_EQ(client.count("EndApplication"), 1);
    // The end flag stays until the next real error.
    Collapse(cvnBoundaryVB);
    EXPECT_EQ(client.count("EndApplication"), 2);
    client.action = 2;
    Handle(Err(5), cvnBoundaryVB);
    EXPECT_EQ(client.count("EndApplication"), 2);
}

// Without Initialize the handler reports its own failure in a message box, ends the application
// and returns 3. A pending error is still kept for propagation, for None and ActiveX callers
// alike.
TEST_F(DecisionTest, BeforeInitializeTheResultIsEnd) {
    Configure();
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone), 3);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"EndApplication"}));
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt.substr(0, 56),
              "Unexpected Error in Corvane at CErrorHandler.HandleError");
    // The caller still leaves with an error, not as if the call had worked.
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 32000);
    Handle(Err(53, "App", "File not found"), cvnBoundaryActiveX);
    EXPECT_EQ(static_cast<std::uint32_t>(Propagated(cvnBoundaryActiveX).Number), 0x80040035u);
}

// The client decides nothing, so a dialog is needed. With no window factory that becomes an
// internal error, logged as error 91, which ends the application (3) and leaves the collapse
// pending.
TEST_F(DecisionTest, AnErrorThatNeedsAMissingDialogIsAnInternalError) {
    SetErrorWindowFactory(nullptr);
    Init();
    EXPECT_EQ(Handle(Err(5), cvnBoundaryNone), 3);
    EXPECT_NE(LogText().find("Error            = 91\n"), std::string::npos);
    EXPECT_EQ(Propagated(cvnBoundaryNone).Number, 32000);
}

// The internal-error report ends the application itself: an end left by an
// earlier error is not carried out a second time, now or by a later collapse.
TEST_F(DecisionTest, AnInternalFailureEndsTheApplicationOnce) {
    // No window factory, so the second error's dialog cannot be made.
    SetErrorWindowFactory(nullptr);
    Init();
    client.action = 3;
    EXPECT_EQ(Handle(Err(5), cvnBoundaryVB), 3);
    EXPECT_EQ(client.count("EndApplication"), 1);

    client.action = 0; // the dialog is needed, and there is none
    EXPECT_EQ(Handle(Err(6), cvnBoundaryVB), 3);
    EXPECT_EQ(client.count("EndApplication"), 2);
    Collapse(cvnBoundaryFirewall);
    EXPECT_EQ(client.count("EndApplication"), 2);

    const std::string log = LogText();
    // find equals rfind only when the application-end entry appears at most once in the log.
    EXPECT_EQ(log.find("Corvane Application End"), log.rfind("Corvane Application End"));
}

// Each failing callback is shown in its own message box, three in all, and logged by name. The
// action and description the client had set before failing are still used, and a callback failure
// alone does not end the application.
TEST_F(DecisionTest, FailingCallbacksAreReportedAndTheDecisionGoesOn) {
    Init();
    client.failing = {"NotifyError", "GetErrorText", "GetDiagnostics"};
    client.action = 5; // set before NotifyError failed: stays set
    client.description = "kept";
    EXPECT_EQ(Handle(Err(5)), 5);
    EXPECT_EQ(services.boxes().size(), 3u);
    const std::string log = LogText();
    for (const char* name : {"NotifyError", "GetErrorText", "GetDiagnostics"})
        EXPECT_NE(log.find(std::string("Callback         = ") + name + "\n"), std::string::npos);
    EXPECT_NE(log.find("Description      = kept\n"), std::string::npos);
    EXPECT_EQ(client.count("EndApplication"), 0) << "a callback error does not end";
}

// Silent mode suppresses the failure boxes but not the log entry.
TEST_F(DecisionTest, TheSilentLockHidesCallbackFailures) {
    h->SetSilent(true);
    Init();
    client.failing = {"NotifyError"};
    Handle(Err(5));
    EXPECT_TRUE(services.boxes().empty());
    EXPECT_NE(LogText().find("Callback         = NotifyError\n"), std::string::npos);
}

TEST_F(DecisionTest, InlineErrorsRefuseALineRetryAndReportTheirLine) {
    Init();
    vb::ErrObject statement = Err(76, "App", "Path not found", 120);
    h->CacheInlineError(statement);
    try {
        h->CheckInlineError(53);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 76);
        EXPECT_EQ(Handle(e.err(), cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine), 2);
    }
    EXPECT_FALSE(windows.record->shown.back().allowRetry);
    EXPECT_EQ(client.calls[0], "NotifyError MMain.Load 76 line 120 source App");
    EXPECT_NE(LogText().find("Erl              = 120\n"), std::string::npos);

    statement.Erl = 130;
    h->CacheInlineError(statement);
    try {
        h->CheckInlineError(0);
    } catch (const vb::Error& e) {
        Handle(e.err(), cvnBoundaryVB, cvnSeverityNormal, cvnRetryProcedure);
    }
    // Retry can be true here only if CheckInlineError(0) also threw, because the previous dialog
    // refused retry.
    EXPECT_TRUE(windows.record->shown.back().allowRetry);
}

TEST_F(DecisionTest, AStaleInlineLineNeverReachesALaterReport) {
    Init();
    client.action = 2;
    // Cached and examined, but never raised by CheckInlineError.
    vb::ErrObject statement = Err(76, "App", "Path not found", 50);
    h->CacheInlineError(statement);
    Handle(Err(5, "App", "Other", 7));
    EXPECT_EQ(client.calls[0], "NotifyError MMain.Load 5 line 7 source App");
}

// Records each event. NotifyError is answered with action 2, and GetErrorText sets its Response to
// failGetErrorText. The log test below shows that a nonzero Response is logged as a failure of
// that callback.
class RecordingSink : public IErrorHandlerEvents {
public:
    std::vector<std::string> events;
    std::int32_t failGetErrorText = 0;
    void NotifyError(const vb::String&, const vb::String&, const vb::String&, std::int32_t,
                     std::int32_t, std::int32_t, std::int32_t number, const vb::String&,
                     const vb::String&, std::int16_t& Action, std::int32_t&) override {
        events.push_back("NotifyError " + std::to_string(number));
        Action = 2;
    }
    void GetErrorText(std::int32_t, vb::String& d, vb::String&, vb::String&,
                      std::int32_t& Response) override {
        events.push_back("GetErrorText");
        d = "from the sink";
        Response = failGetErrorText;
    }
    void GetDiagnostics(vb::String& d, std::int32_t&) override {
        events.push_back("GetDiagnostics");
        d = "sink diagnostics";
    }
    void EndApplication(std::int32_t&) override { events.push_back("EndApplication"); }
    void CustomClick(std::int16_t index, std::int32_t&) override {
        events.push_back("CustomClick " + std::to_string(index));
    }
};

// Init(false) leaves the handler with no client, so the registered sink receives the events,
// including the custom click and the end call. Setting a client afterwards stops them, and the
// sink is removed before the local object is destroyed.
TEST_F(DecisionTest, EventsStandInForAMissingClient) {
    RecordingSink sink;
    sink.failGetErrorText = 5;
    h->AddEventSink(&sink);
    Init(false);
    EXPECT_EQ(Handle(Err(53)), 2);
    h->CallCustomClick(2);
    h->CallEndApplication();
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"NotifyError 53", "GetErrorText", "GetDiagnostics",
                                        "CustomClick 2", "EndApplication"}));
    const std::string log = LogText();
    EXPECT_NE(log.find("Callback         = GetErrorText\nError            = 5\n"),
              std::string::npos);
    EXPECT_NE(log.find("Description      = from the sink\n"), std::string::npos);
    EXPECT_NE(log.find("sink diagnostics\n"), std::string::npos);

    h->SetErrorClient(&client);
    sink.events.clear();
    Handle(Err(53));
    EXPECT_TRUE(sink.events.empty()) << "a client set silences the events";
    h->RemoveEventSink(&sink);
}

// In debug mode each report also feeds the diagnostics pane. The error report comes first with its
// flag true and the client's diagnostics after a blank CRLF line, then the collapse with its flag
// false. rfind(prefix, 0) == 0 tests whether the text starts with the prefix.
TEST_F(DecisionTest, DebugModeFeedsTheDiagnosticsPane) {
    h->SetDebugMode(true);
    Init();
    client.action = 2;
    client.diagnostics = "the client's view";
    Handle(Err(53));
    Collapse(cvnBoundaryVB);
    const auto& diags = windows.record->diags;
    ASSERT_EQ(diags.size(), 2u);
    EXPECT_TRUE(diags[0].second);
    EXPECT_EQ(diags[0].first.rfind("Corvane Error Report\t\t", 0), 0u);
    EXPECT_NE(diags[0].first.find("\r\n\r\nthe client's view"), std::string::npos);
    EXPECT_FALSE(diags[1].second);
    EXPECT_EQ(diags[1].first.rfind("Corvane Collapsing Call Stack\t\t", 0), 0u);
}

} // namespace
