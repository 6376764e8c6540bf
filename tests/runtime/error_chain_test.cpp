// The error-handling block with the real handler: how results drive a
// procedure and how errors travel up a chain of procedures.

#include "HandlerFixture.h"
#include "platform/exceptions/Exceptions.h"
#include "runtime/client/ErrorBlock.h"
#include "support/Faults.h"

#include <gtest/gtest.h>

using corvane::Procedure;

namespace {

class ErrorChainTest : public HandlerTest {
protected:
    // The real handler is initialized first and then installed as the global one that Procedure
    // reports to.
    void SetUp() override {
        Init();
        goErrorHandler = h.get();
    }
    void TearDown() override { goErrorHandler = nullptr; }

    // Counts matches that may overlap, by searching again one character past each match.
    int Count(const std::string& text) const {
        const std::string log = LogText();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

// A statement that fails `failures` times, then succeeds.
struct Flaky {
    int failures = 0;
    int runs = 0;
    void operator()() {
        ++runs;
        // Post-decrement: Flaky{1} fails once, and then later runs succeed.
        if (failures-- > 0) vb::Raise(53, "App", "File not found");
    }
};

// The client's action is the result. Work has the default None boundary, so a leaving result
// reaches the test as the thrown collapse error 32000.
TEST_F(ErrorChainTest, ResultsDriveTheFailingUnit) {
    const struct {
        std::int16_t result;
        int runs;       // of the failing unit
        bool nextUnit;  // did the statement after it run
        bool collapses; // does the caller see the collapse error
    } cases[] = {
        {4, 2, true, false}, // retry: re-run, then carry on
        {5, 1, true, false}, // ignore: resume after the unit
        {2, 1, false, true}, // cancel: leave through the clean-up
        {3, 1, false, true}, // end application: leave too
    };
    for (const auto& c : cases) {
        client.action = c.result;
        Flaky flaky{1};
        bool next = false, cleaned = false, collapsed = false;
        try {
            Procedure p("MMain", "Work");
            p.Run(
                [&] {
                    p.Unit(flaky);
                    p.Unit([&] { next = true; });
                },
                [&] { cleaned = true; });
        } catch (const vb::Error& e) {
            collapsed = e.number() == 32000;
        }
        SCOPED_TRACE(c.result);
        EXPECT_EQ(flaky.runs, c.runs);
        EXPECT_EQ(next, c.nextUnit);
        EXPECT_TRUE(cleaned);
        EXPECT_EQ(collapsed, c.collapses);
    }
}

// Silent without automatic retry returns 0. The VB boundary keeps it from throwing, yet the unit
// still leaves through the clean-up.
TEST_F(ErrorChainTest, NothingDecidedLeavesLikeACancel) {
    // Silent without automatic retry decides nothing.
    corvane::CErrorHandler silent;
    silent.SetComponentName("Quiet");
    silent.SetLogPath(dir.path());
    silent.SetSilent(true);
    silent.Initialize();
    goErrorHandler = &silent;
    bool next = false, cleaned = false;
    Procedure p("MMain", "Work", cvnBoundaryVB);
    p.Run(
        [&] {
            p.Unit([] { vb::Raise(5); });
            next = true;
        },
        [&] { cleaned = true; });
    EXPECT_FALSE(next);
    EXPECT_TRUE(cleaned);
}

// The clean-ups run innermost first. The error is reported once, and Middle and Outer each log a
// collapse entry without asking the client.
TEST_F(ErrorChainTest, TheCollapseClimbsToTheFirstVBProcedure) {
    client.action = 2;
    std::vector<std::string> cleaned;
    bool middleCarriedOn = false;
    auto inner = [&] {
        Procedure p("MWork", "Inner");
        p.Run([] { vb::Raise(11); }, [&] { cleaned.push_back("Inner"); });
    };
    auto middle = [&] {
        Procedure p("MWork", "Middle");
        p.Run(
            [&] {
                inner();
                middleCarriedOn = true;
            },
            [&] { cleaned.push_back("Middle"); });
    };
    Procedure outer("FMain", "cmdGo_Click", cvnBoundaryVB);
    outer.Run([&] { middle(); }, [&] { cleaned.push_back("Outer"); });

    EXPECT_FALSE(middleCarriedOn);
    EXPECT_EQ(cleaned, (std::vector<std::string>{"Inner", "Middle", "Outer"}));
    EXPECT_EQ(Count("Corvane Error Report"), 1);
    EXPECT_EQ(Count("Corvane Collapsing Call Stack"), 2);
    EXPECT_EQ(client.count("NotifyError"), 1) << "the collapse asks nobody";
}

// Work's end decision travels up as a collapse. The Fatal Firewall procedure carries out
// EndApplication once and swallows the error.
TEST_F(ErrorChainTest, AFirewallCarriesOutTheEndOfTheApplication) {
    client.action = 3;
    bool afterStartUp = false;
    {
        Procedure startUp("MMain", "StartUp", cvnBoundaryFirewall, cvnSeverityFatal);
        startUp.Run([&] {
            Procedure work("MMain", "Work");
            work.Run([] { vb::Raise(5); });
        });
        afterStartUp = true;
    }
    EXPECT_TRUE(afterStartUp) << "no error leaves a Firewall procedure";
    EXPECT_EQ(client.count("EndApplication"), 1);
    EXPECT_EQ(Count("Corvane Application End"), 1);
}

// Error 53 from the innermost procedure leaves the ActiveX entry as 0x80040035, with its source
// and description intact.
TEST_F(ErrorChainTest, AnActiveXProcedureHandsTheRootErrorToItsCaller) {
    client.action = 2;
    try {
        Procedure entry("CServer", "DoWork", cvnBoundaryActiveX);
        entry.Run([] {
            Procedure helper("CServer", "Helper");
            helper.Run([] { vb::Raise(53, "App", "File not found"); });
        });
        ADD_FAILURE() << "the COM caller got no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(static_cast<std::uint32_t>(e.number()), 0x80040035u);
        EXPECT_EQ(e.err().Source, "App");
        EXPECT_EQ(e.err().Description, "File not found");
    }
}

// The thrown 1234 becomes 0x800404D2 at the ActiveX entry without any client call. At a VB
// procedure a thrown error ends silently, leaving the log empty.
TEST_F(ErrorChainTest, AThrownErrorReachesTheComCallerUnreported) {
    try {
        Procedure entry("CServer", "DoWork", cvnBoundaryActiveX);
        entry.Run([] {
            Procedure helper("CServer", "Helper");
            helper.Run([] { goErrorHandler->ThrowError(1234, "CServer", "Not allowed"); });
        });
        ADD_FAILURE() << "the COM caller got no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(static_cast<std::uint32_t>(e.number()), 0x800404D2u);
        EXPECT_EQ(e.err().Description, "Not allowed");
    }
    EXPECT_TRUE(client.calls.empty());

    Procedure handler("FMain", "cmdGo_Click", cvnBoundaryVB);
    handler.Run([] { goErrorHandler->ThrowError(1, "F", "ends here"); });
    EXPECT_EQ(ReadLines(LogFile()), "");
}

// The dialog's 4 in the Procedure-retry callee makes it leave. Middle, with None retry, passes the
// collapse on, and the caller's Unit calls middle again. The flaky statement then succeeds, so
// only one dialog is shown.
TEST_F(ErrorChainTest, TheNearestLineCallerRetriesAProcedure) {
    windows.answer(4); // the end user chooses retry in the callee
    Flaky flaky{1};
    auto callee = [&] {
        Procedure p("MWork", "Callee", cvnBoundaryNone, cvnSeverityNormal, cvnRetryProcedure);
        p.Run([&] { flaky(); });
    };
    auto middle = [&] {
        Procedure p("MWork", "Middle", cvnBoundaryNone, cvnSeverityNormal, cvnRetryNone);
        p.Run([&] { callee(); });
    };
    bool done = false;
    Procedure caller("FMain", "cmdGo_Click", cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine);
    caller.Run([&] {
        caller.Unit(middle);
        done = true;
    });
    EXPECT_EQ(flaky.runs, 2) << "the call was made again";
    EXPECT_TRUE(done);
    EXPECT_EQ(windows.record->shown.size(), 1u);
}

// The procedure built with false as its last argument is not traced. Only Load's entry and exit
// appear after the module line.
TEST_F(ErrorChainTest, ProceduresTraceTheirEntryAndExit) {
    h->SetTrace(true);
    Procedure outer("FMain", "Load");
    outer.Run([] {
        Procedure untraced("MUtil", "Quiet", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine, "",
                           false);
        untraced.Run([] {});
    });
    EXPECT_EQ(windows.record->trace, (std::vector<vb::String>{"FMain..", "=>..Load", "<=..Load"}));
}

// ---- Processor exceptions (plain build only) -----------------------------------
std::int32_t ForwardToHandler(win::EXCEPTION_POINTERS* info) {
    // Hands each processor exception record to the global handler and returns its answer unchanged
    // to the installed filter.
    return goErrorHandler->HandleException(info);
}

// Skipped under sanitizers. Each fault is turned into an error in the running unit, and action 5
// resumes after it. The log names the exception and gives a code starting with &HC000, while the
// client sees number 32008.
TEST_F(ErrorChainTest, FaultsReachTheErrorBlockOfTheRunningProcedure) {
    SKIP_UNDER_SANITIZERS();
    win::ScopedExceptionFilter filter;
    filter.Install(ForwardToHandler);
    client.action = 5;
    const struct {
        void (*fault)();
        const char* name;
    } cases[] = {
        {DivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {WriteThroughNull, "EXCEPTION_ACCESS_VIOLATION"},
    };
    for (const auto& c : cases) {
        // Removing the log first means each case's LogText holds only that fault's report.
        std::filesystem::remove(LogFile());
        bool after = false;
        Procedure p("MDemo", "Crash", cvnBoundaryVB);
        p.Run([&] {
            p.Unit(c.fault);
            after = true;
        });
        EXPECT_TRUE(after) << c.name;
        const std::string log = LogText();
        EXPECT_NE(log.find(std::string("Exception Id     = ") + c.name + "\n"), std::string::npos)
            << log;
        EXPECT_NE(log.find("Exception Code   = &HC000"), std::string::npos);
    }
    EXPECT_EQ(client.calls[0].substr(0, 32), "NotifyError MDemo.Crash 32008 li");
}

} // namespace
