/*
 * Checks the Tracer's outline output and the handler's trace members from end to end. TracerTest
 * turns tracing on and points the tracer at a PaneRecorder, so each Enter or Exit turns into lines
 * that the tests compare exactly. HandlerTraceTest drives the handler fixture's trace setters,
 * Initialize and Trace members, then compares the trace file and the recorded trace window. In the
 * handler tests the path, file and flag are set before Initialize, and each Trace member raises an
 * error until Initialize has run.
 */
#include "HandlerFixture.h"
#include "runtime/Tracer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using corvane::Tracer;
using Lines = std::vector<vb::String>;

namespace {

// Diagnostics window that keeps only trace lines, in the order they arrive; every other window
// call does nothing.
class PaneRecorder : public corvane::IDiagsWindow {
public:
    Lines lines;
    void SetComponentName(const vb::String&) override {}
    void Display() override {}
    void Hide() override {}
    void AddTrace(const vb::String& line) override { lines.push_back(line); }
    void AddDiags(const vb::String&, bool) override {}
};

class TracerTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts traced into the pane; tests that clear On or
    // Procedures do so after this.
    void SetUp() override {
        tracer.On = true;
        tracer.SetWindow(&pane);
    }
    Tracer tracer;
    PaneRecorder pane;
};

// Entering a new module writes a "Module.." line before "=>..Proc". One level down, each line gets
// the "    |" indent. Returning into the outer module writes a bare "MMain" line before its
// "<=..Main".
TEST_F(TracerTest, OutlinesCallsAndModuleChanges) {
    tracer.Enter("MMain", "Main");
    tracer.Enter("FMain", "Load");
    tracer.Exit("FMain", "Load");
    tracer.Exit("MMain", "Main");
    EXPECT_EQ(pane.lines, (Lines{"MMain..", "=>..Main", "    |FMain..", "    |=>..Load",
                                 "    |<=..Load", "MMain", "<=..Main"}));
    EXPECT_EQ(tracer.Depth(), 0);
}

// With Procedures off, only the module-change lines are left, but the depth is still counted and
// comes back to 0.
TEST_F(TracerTest, WithoutProceduresOnlyModulesAreTraced) {
    tracer.Procedures = false;
    tracer.Enter("MMain", "Main");
    tracer.Enter("FMain", "Load");
    tracer.Exit("FMain", "Load");
    tracer.Exit("MMain", "Main");
    EXPECT_EQ(pane.lines, (Lines{"MMain..", "FMain..", "MMain"}));
    EXPECT_EQ(tracer.Depth(), 0);
}

// The first Enter writes two lines and raises the depth to 1. Once On is false, Enter and Exit
// write nothing and leave the depth unchanged, even though the Exit names a different module.
TEST_F(TracerTest, OffTracesNothingAndKeepsTheDepth) {
    tracer.Enter("M", "A");
    tracer.On = false;
    tracer.Enter("M", "B");
    tracer.Exit("N", "B");
    EXPECT_EQ(tracer.Depth(), 1);
    EXPECT_EQ(pane.lines.size(), 2u);
}

// After 256 Enters the next Enter writes the warning and the count starts over. Both later calls
// print with no indent, and the depth ends at 1 instead of 258.
TEST_F(TracerTest, DepthResetsBeyond256) {
    for (int i = 0; i < 256; ++i)
        tracer.Enter("M", "P");
    pane.lines.clear();
    tracer.Enter("N", "Deep");
    tracer.Enter("N", "Deeper");
    EXPECT_EQ(pane.lines,
              (Lines{">>>>Trace Depth over 256 - Reseting", "N..", "=>..Deep", "=>..Deeper"}));
    EXPECT_EQ(tracer.Depth(), 1);
}

// An Exit at depth 0 does not go negative, so the next Enter prints with no indent.
TEST_F(TracerTest, AnExitWithoutEntryStaysAtDepthZero) {
    tracer.Exit("M", "P");
    EXPECT_EQ(tracer.Depth(), 0);
    tracer.Enter("M", "Q");
    EXPECT_EQ(pane.lines.back(), "=>..Q");
}

// Indent takes the place of the per-level "    |" (depth 2 gives "...."), and the prefixes take
// the place of "=>.." and "<=..". The module line "M.." keeps its own "..". An Exit prints at the
// same indent as its Enter.
TEST_F(TracerTest, CustomIndentAndPrefixes) {
    tracer.Indent = "..";
    tracer.EnterPrefix = "> ";
    tracer.ExitPrefix = "< ";
    tracer.Enter("M", "A");
    tracer.Enter("M", "B");
    tracer.Enter("M", "C");
    tracer.Exit("M", "C");
    EXPECT_EQ(pane.lines, (Lines{"M..", "> A", "..> B", "....> C", "....< C"}));
}

// Through the handler: the trace file and the members' own rules.
class HandlerTraceTest : public HandlerTest {};

// The trace file is created under TracePath and gets every line, including the client's
// TraceString. The window shows the same four lines.
TEST_F(HandlerTraceTest, TraceFileInTracePathGetsEveryLine) {
    Configure();
    h->SetTracePath(dir.path() + "/traces");
    h->SetTraceFile("TestApp.trc");
    h->SetTrace(true);
    h->Initialize();
    h->TraceEnter("MMain", "Main");
    h->TraceString("a line of the client's own");
    h->TraceExit("MMain", "Main");
    EXPECT_EQ(ReadLines(dir.path() + "/traces/TestApp.trc"), Golden("trace_file.txt"));
    EXPECT_EQ(windows.record->trace,
              (Lines{"MMain..", "=>..Main", "a line of the client's own", "<=..Main"}));
}

// With tracing off, TraceEnter writes nothing anywhere. TraceString still goes into the file
// opened at Initialize, which is read from the fixture's folder, and the trace window stays empty.
TEST_F(HandlerTraceTest, TraceStringReachesAnOpenFileWhileTracingIsOff) {
    Configure();
    h->SetTraceFile("TestApp.trc");
    h->Initialize();
    h->TraceEnter("MMain", "Main");
    h->TraceString("kept");
    EXPECT_EQ(ReadLines(dir.file("TestApp.trc")), "kept\n");
    EXPECT_TRUE(windows.record->trace.empty());
}

// With no file name set, no ".trc" file appears in the folder, but the window still gets the
// Enter's module and procedure lines.
TEST_F(HandlerTraceTest, NoTraceFileWithoutAName) {
    h->SetTrace(true);
    Init();
    h->TraceEnter("MMain", "Main");
    struct stat st {};
    EXPECT_NE(::stat(dir.file(".trc").c_str(), &st), 0);
    EXPECT_EQ(windows.record->trace.size(), 2u);
}

// The existing file is made read-only (0444) before Initialize. The expected text keeps the old
// line and has the new one after it.
TEST_F(HandlerTraceTest, AReadOnlyTraceFileIsMadeWritableAndAppended) {
    {
        std::ofstream old(dir.file("TestApp.trc"), std::ios::binary);
        old << "old\r\n";
    }
    ::chmod(dir.file("TestApp.trc").c_str(), 0444);
    Configure();
    h->SetTraceFile("TestApp.trc");
    h->Initialize();
    h->TraceString("new");
    EXPECT_EQ(ReadLines(dir.file("TestApp.trc")), "old\nnew\n");
}

// Each of the three members is called after Configure but before Initialize and must raise 32021
// from "Corvane". A call that returns marks a failure, and the loop goes on to the next member.
TEST_F(HandlerTraceTest, MembersNeedInitialize) {
    Configure();
    const std::function<void()> calls[] = {
        [&] { h->TraceEnter("M", "P"); },
        [&] { h->TraceExit("M", "P"); },
        [&] { h->TraceString("x"); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 32021);
            EXPECT_EQ(e.err().Source, "Corvane");
            EXPECT_EQ(e.err().Description, "Corvane Not Initialized");
        }
    }
}

} // namespace
