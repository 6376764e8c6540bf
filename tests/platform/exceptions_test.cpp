/*
 * Tests the Windows-style exception layer: the single process-wide slot for the
 * unhandled-exception filter, RaiseException and RaiseExceptionRecord (which call the filter
 * before returning), and real hardware faults turned from signals into exception records. The
 * filters log each call into gSeen, so tests can check the code, flags, parameters, signal, nested
 * record chain, and whether ExceptionBeingFiltered named the same pointers. The fixture clears
 * gSeen and empties the slot before each test, then restores the old filter. Tests that need an
 * unclaimed exception run it in a death-test child, and real-fault tests skip under sanitizers.
 */
#include "platform/exceptions/Exceptions.h"
#include "platform/vb/Error.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/Faults.h"

#include <cfenv>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace win;

namespace {

// What the filter saw, one entry per call: each record of the chain.
struct Seen {
    // Code, flags and parameter count of the top record, followed by its first two information
    // words.
    std::uint32_t code, flags, parameters;
    ULONG_PTR info0, info1;
    // The signal from the context record; a raised exception shows 0.
    int signal;
    std::vector<std::uint32_t> chain; // codes of the nested records
    bool published;                   // ExceptionBeingFiltered() named these pointers
};
std::vector<Seen> gSeen;

// Copies the top record's fields, then follows the ExceptionRecord links starting from its first
// nested record, so chain never includes the top code.
Seen Record(EXCEPTION_POINTERS* p) {
    const EXCEPTION_RECORD& r = *p->ExceptionRecord;
    Seen s{r.ExceptionCode,
           r.ExceptionFlags,
           r.NumberParameters,
           r.ExceptionInformation[0],
           r.ExceptionInformation[1],
           p->ContextRecord->Signal,
           {},
           ExceptionBeingFiltered() == p};
    for (auto* n = r.ExceptionRecord; n; n = n->ExceptionRecord)
        s.chain.push_back(n->ExceptionCode);
    return s;
}

// Continues every exception except the record raised for a continued non-continuable one. That
// record is turned into a VB error, so the raiser gets out.
std::int32_t Answering(EXCEPTION_POINTERS* p) {
    gSeen.push_back(Record(p));
    if (p->ExceptionRecord->ExceptionCode == EXCEPTION_NONCONTINUABLE_EXCEPTION)
        vb::Raise(32008, "", "continued");
    return EXCEPTION_CONTINUE_EXECUTION;
}

// The filter the clients install: it raises the exception as a VB error.
std::int32_t Raising(EXCEPTION_POINTERS* p) {
    gSeen.push_back(Record(p));
    // vb::Raise throws, so the filter returns no value and the error travels out through the
    // raiser.
    vb::Raise(32008, "", "exception");
}

// Declines, leaving the exception unclaimed.
std::int32_t Other(EXCEPTION_POINTERS*) {
    return EXCEPTION_CONTINUE_SEARCH;
}

class ExceptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        // Setting nullptr returns the filter it replaces, and TearDown puts that filter back.
        saved_ = SetUnhandledExceptionFilter(nullptr);
    }
    void TearDown() override { SetUnhandledExceptionFilter(saved_); }
    LPTOP_LEVEL_EXCEPTION_FILTER saved_ = nullptr;
};

TEST_F(ExceptionsTest, FilterSlotReturnsWhatItReplaces) {
    // Each set returns the filter it replaces: nullptr first, then the one before.
    EXPECT_EQ(SetUnhandledExceptionFilter(Answering), nullptr);
    EXPECT_EQ(SetUnhandledExceptionFilter(Raising), Answering);
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), Raising);
}

TEST_F(ExceptionsTest, ScopedFilterPutsThePreviousOneBack) {
    SetUnhandledExceptionFilter(Other);
    {
        ScopedExceptionFilter mine;
        mine.Install(Answering);
        mine.Install(Raising); // re-installing keeps the first previous filter
        EXPECT_TRUE(mine.installed());
    } // the library is unloaded
    // Leaving scope restored Other, because the slot still held our filter.
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), Other);

    // A filter installed after ours keeps the slot when ours is removed.
    ScopedExceptionFilter mine;
    mine.Install(Answering);
    SetUnhandledExceptionFilter(Raising);
    mine.Remove();
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), Raising);
}

TEST_F(ExceptionsTest, RaiseExceptionCallsTheFilterSynchronously) {
    SetUnhandledExceptionFilter(Answering);
    std::vector<ULONG_PTR> args(20);
    for (std::size_t i = 0; i < args.size(); ++i)
        args[i] = i + 100;
    // Twenty parameters go in, but the record keeps only EXCEPTION_MAXIMUM_PARAMETERS of them.
    // info1 is args[1], which is 101.
    RaiseException(0xE0000001, 0, 20, args.data()); // continued: returns here
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].code, 0xE0000001u);
    EXPECT_EQ(gSeen[0].parameters, EXCEPTION_MAXIMUM_PARAMETERS);
    EXPECT_EQ(gSeen[0].info1, 101u);
    EXPECT_EQ(gSeen[0].signal, 0);
    // ExceptionBeingFiltered names the pointers only during the filter call, so it is null again
    // afterwards.
    EXPECT_TRUE(gSeen[0].published);
    EXPECT_EQ(ExceptionBeingFiltered(), nullptr);

    // Continuing a non-continuable exception raises that fault once more,
    // with the first record nested.
    gSeen.clear();
    // Answering continues the access violation. Because it was raised non-continuable, a second
    // record follows with the violation nested, and Answering throws on that one.
    EXPECT_THROW(RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr),
                 vb::Error);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[1].code, EXCEPTION_NONCONTINUABLE_EXCEPTION);
    EXPECT_EQ(gSeen[1].chain, std::vector<std::uint32_t>{EXCEPTION_ACCESS_VIOLATION});
}

// The caller's nested records are kept, so the filter sees the middle code and then the inner one,
// and the filter's error comes out of RaiseExceptionRecord.
TEST_F(ExceptionsTest, WhatTheFilterRaisesReachesTheRaiser) {
    SetUnhandledExceptionFilter(Raising);
    EXCEPTION_RECORD inner, middle, outer;
    inner.ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
    middle.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    middle.ExceptionRecord = &inner;
    outer.ExceptionCode = 0xE0000002;
    outer.ExceptionRecord = &middle;
    try {
        RaiseExceptionRecord(outer);
        FAIL() << "the filter's error did not arrive";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32008);
    }
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].chain, (std::vector<std::uint32_t>{EXCEPTION_ACCESS_VIOLATION,
                                                          EXCEPTION_INT_DIVIDE_BY_ZERO}));
}

TEST_F(ExceptionsTest, UnclaimedRaisedExceptionEndsTheProcess) {
    // With no filter, the child prints the code and dies. A filter that declines ends it with
    // SIGABRT.
    EXPECT_DEATH(RaiseException(0xE0000003, 0, 0, nullptr), "Unhandled exception 0xE0000003");
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(Other);
            RaiseException(0xE0000003, 0, 0, nullptr);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

// ---- Real faults (plain build only) --------------------------------------
volatile double gZeroDouble = 0.0;
// The volatile zero and sink keep the division happening at run time.
volatile double gDoubleSink = 0.0;

void ReadThroughNull() {
    gSink = *gNull;
}
void IllegalInstruction() {
    __builtin_trap();
}
void DivideDoubleByZero() {
    gDoubleSink = 1.0 / gZeroDouble;
}

// Every fault reaches the filter as non-continuable and carries its signal. An access violation
// has two parameters: the access kind, then the faulting address, which is 0 here. Each case runs
// two rounds.
TEST_F(ExceptionsTest, FaultsReachTheFilterWithThePlatformsCodes) {
    SKIP_UNDER_SANITIZERS();
    SetUnhandledExceptionFilter(Raising);
    struct Case {
        const char* name;
        void (*fault)();
        std::uint32_t code;
        std::uint32_t parameters;
        ULONG_PTR kind; // access kind of an access violation
        int signal;
    } cases[] = {
        {"division", DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, SIGFPE},
        {"null write", WriteThroughNull, EXCEPTION_ACCESS_VIOLATION, 2, EXCEPTION_WRITE_FAULT,
         SIGSEGV},
        {"null read", ReadThroughNull, EXCEPTION_ACCESS_VIOLATION, 2, EXCEPTION_READ_FAULT,
         SIGSEGV},
        {"trap", IllegalInstruction, EXCEPTION_ILLEGAL_INSTRUCTION, 0, 0, SIGILL},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) { // the signal must not stay blocked
            gSeen.clear();
            try {
                c.fault();
                ADD_FAILURE() << c.name << ": no fault";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.number(), 32008) << c.name;
            }
            ASSERT_EQ(gSeen.size(), 1u) << c.name;
            EXPECT_EQ(gSeen[0].code, c.code) << c.name;
            EXPECT_EQ(gSeen[0].flags, EXCEPTION_NONCONTINUABLE) << c.name;
            EXPECT_EQ(gSeen[0].parameters, c.parameters) << c.name;
            EXPECT_EQ(gSeen[0].signal, c.signal) << c.name;
            EXPECT_TRUE(gSeen[0].published) << c.name;
            if (c.parameters) {
                EXPECT_EQ(gSeen[0].info0, c.kind) << c.name;
                EXPECT_EQ(gSeen[0].info1, 0u) << c.name; // the null address
            }
        }
    }
}

// feenableexcept makes a double divide by zero raise SIGFPE. Both rounds must be caught, so the
// trap mask has to survive the first fault. The second record carries the floating-point code.
TEST_F(ExceptionsTest, FloatingPointTrapsStayEnabledAfterAFault) {
    SKIP_UNDER_SANITIZERS();
    SetUnhandledExceptionFilter(Raising);
    feenableexcept(FE_DIVBYZERO);
    int caught = 0;
    for (int round = 0; round < 2; ++round) {
        try {
            DivideDoubleByZero();
        } catch (const vb::Error&) {
            ++caught;
        }
    }
    // Traps are turned off again, so later tests divide by zero quietly.
    fedisableexcept(FE_DIVBYZERO);
    EXPECT_EQ(caught, 2);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[1].code, EXCEPTION_FLT_DIVIDE_BY_ZERO);
}

TEST_F(ExceptionsTest, AFaultReachesTheErrorBlockOfTheRunningProcedure) {
    SKIP_UNDER_SANITIZERS();
    // The fault inside the unit becomes error 32008 through Raising. The handler's answer lets the
    // rest of the body run, and the cleanup still runs.
    SetUnhandledExceptionFilter(Raising);
    ScriptedHandler handler;
    handler.results = {5}; // resume after the faulting unit
    goErrorHandler = &handler;
    bool after = false, cleaned = false;
    corvane::Procedure p("MDemo", "Divide");
    p.Run(
        [&] {
            p.Unit(DivideByZero);
            after = true;
        },
        [&] { cleaned = true; });
    // goErrorHandler is global, so it is cleared before the checks and can't be left pointing at
    // the local handler.
    goErrorHandler = nullptr;
    EXPECT_TRUE(after);
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"enter MDemo.Divide", "handle MDemo.Divide 32008",
                                        "exit MDemo.Divide"}));
}

// With no filter, or with a filter that declines, the signal's default action kills the child.
TEST_F(ExceptionsTest, UnclaimedFaultsTakeTheSignalsDefaultAction) {
    SKIP_UNDER_SANITIZERS();
    using ::testing::KilledBySignal;
    EXPECT_EXIT(WriteThroughNull(), KilledBySignal(SIGSEGV), ""); // no filter
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(Other); // declines
            DivideByZero();
        },
        KilledBySignal(SIGFPE), "");
    // A signal sent with kill is not a fault, so Raising never runs and the child dies by SIGSEGV
    // instead of reaching _Exit.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(Raising); // never sees a sent signal
            kill(getpid(), SIGSEGV);
            std::_Exit(gSeen.empty() ? 0 : 1);
        },
        KilledBySignal(SIGSEGV), "");
}

} // namespace
