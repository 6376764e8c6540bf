/*
 * Tests the Procedure error block against a ScriptedHandler installed as the global
 * goErrorHandler. The handler records "enter", "handle", "exit" and "propagate" calls and answers
 * each handled error with the next queued result. Run executes the body and then the clean-up.
 * Unit wraps one statement, so the result decides whether it runs again, is skipped past, or the
 * procedure leaves. With no handler installed, errors pass through and the clean-up does not run.
 */
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <gtest/gtest.h>
#include <new>

using corvane::Procedure;
using Calls = std::vector<std::string>;

namespace {

class ErrorBlockTest : public ::testing::Test {
protected:
    // Cleared again in TearDown, so the fixture-free test at the end sees a null handler.
    void SetUp() override { goErrorHandler = &handler; }
    void TearDown() override { goErrorHandler = nullptr; }
    ScriptedHandler handler;
};

// A callee that fails `failures` times, then succeeds.
struct Flaky {
    int failures = 0;
    int runs = 0;
    void operator()() {
        ++runs;
        // Post-decrement: Flaky{1} raises on the first run only and succeeds on the second.
        if (failures-- > 0) vb::Raise(5, "Test", "flaky");
    }
};

TEST_F(ErrorBlockTest, CleanBodyTracesAndNeverPropagates) {
    bool cleaned = false;
    Procedure p("M", "P");
    p.Run([] {}, [&] { cleaned = true; });
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(handler.calls, (Calls{"enter M.P", "exit M.P"}));
}

// A leaving procedure ends with "propagate 2", its VB boundary value. Retry and ignore finish
// without propagating.
TEST_F(ErrorBlockTest, ResultsDriveTheFailingUnit) {
    struct Case {
        std::int16_t result;
        int wantRuns;      // runs of the failing unit
        bool wantNextUnit; // did the statement after it run
        bool wantPropagate;
    } cases[] = {
        {4, 2, true, false}, // retry: re-run, then carry on
        {5, 1, true, false}, // ignore: resume after the unit
        {2, 1, false, true}, // cancel: leave through clean-up
        {3, 1, false, true}, // end application: leave too
        {0, 1, false, true}, // nothing decided: leave like cancel
    };
    for (const auto& c : cases) {
        handler.calls.clear();
        handler.results = {c.result};
        Flaky flaky{1};
        bool next = false, cleaned = false;
        Procedure p("M", "P", cvnBoundaryVB);
        p.Run(
            [&] {
                p.Unit(flaky);
                p.Unit([&] { next = true; });
            },
            [&] { cleaned = true; });
        SCOPED_TRACE(c.result);
        EXPECT_EQ(flaky.runs, c.wantRuns);
        EXPECT_EQ(next, c.wantNextUnit);
        EXPECT_TRUE(cleaned);
        const bool propagated = handler.calls.back() == "propagate 2";
        EXPECT_EQ(propagated, c.wantPropagate);
    }
}

// Inner's error 11 is handled, and each None procedure exits and propagates with boundary 1. Its
// caller then handles 32000, and the VB procedure's "propagate 2" ends the climb, so the code
// after outer.Run runs.
TEST_F(ErrorBlockTest, CollapseClimbsToTheFirstVBProcedure) {
    handler.results = {2, 2, 2};
    auto inner = [] {
        Procedure p("M", "Inner");
        p.Run([] { vb::Raise(11); });
    };
    auto middle = [&] {
        Procedure p("M", "Middle");
        p.Run([&] { inner(); });
    };
    bool outerCarriedOn = false;
    Procedure outer("M", "Outer", cvnBoundaryVB);
    outer.Run([&] { middle(); });
    outerCarriedOn = true;
    EXPECT_TRUE(outerCarriedOn);
    EXPECT_EQ(handler.calls,
              (Calls{"enter M.Outer", "enter M.Middle", "enter M.Inner", "handle M.Inner 11",
                     "exit M.Inner", "propagate 1", "handle M.Middle 32000", "exit M.Middle",
                     "propagate 1", "handle M.Outer 32000", "exit M.Outer", "propagate 2"}));
}

TEST_F(ErrorBlockTest, CallerRetriesTheCallOnProcedureRetry) {
    // The callee leaves (2); the caller's handler answers the collapse with 4.
    handler.results = {2, 4};
    Flaky flaky{1};
    auto callee = [&] {
        Procedure p("M", "Callee", cvnBoundaryNone, cvnSeverityNormal, cvnRetryProcedure);
        p.Run([&] { flaky(); });
    };
    Procedure caller("M", "Caller", cvnBoundaryVB);
    caller.Run([&] { callee(); });
    EXPECT_EQ(flaky.runs, 2);
}

// The context is passed by pointer, so each handled error sees its current value.
TEST_F(ErrorBlockTest, ALiveContextIsReadEachTimeAnErrorIsHandedOn) {
    vb::String context = "Loading";
    handler.results = {5, 5};
    Procedure p("M", "P", cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine, &context);
    p.Run([&] {
        p.Unit([] { vb::Raise(5); });
        context = "Saving";
        p.Unit([] { vb::Raise(5); });
    });
    EXPECT_EQ(handler.contexts, (Calls{"Loading", "Saving"}));
}

// calls[0] is the entry record. bad_alloc arrives as 7, out_of_range as 9 and any other exception
// as 5.
TEST_F(ErrorBlockTest, LibraryExceptionsReachTheHandlerAsVBErrors) {
    Procedure p("M", "P", cvnBoundaryVB);
    handler.results = {5, 5, 5};
    p.Run([&] {
        p.Unit([] { throw std::bad_alloc(); });
        p.Unit([] { throw std::out_of_range("x"); });
        p.Unit([] { throw std::runtime_error("x"); });
    });
    EXPECT_EQ(handler.calls[1], "handle M.P 7");
    EXPECT_EQ(handler.calls[2], "handle M.P 9");
    EXPECT_EQ(handler.calls[3], "handle M.P 5");
}

// Without the fixture goErrorHandler is null, so the raise leaves Run unhandled.
TEST(ErrorBlockWithoutHandler, ErrorsPassThrough) {
    ASSERT_EQ(goErrorHandler, nullptr);
    bool cleaned = false;
    Procedure p("M", "P");
    EXPECT_THROW(p.Run([] { vb::Raise(53); }, [&] { cleaned = true; }), vb::Error);
    EXPECT_FALSE(cleaned);
}

} // namespace
