// Costs of the calls every procedure makes: trace entry and exit with
// tracing off and to a file (beside spdlog writing the same lines), the
// error-handling block around a clean body, and one logged error.

#include "runtime/CErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

namespace {

struct Sandbox {
    testing_support::TempDir dir;
    testing_support::TempRegistry registry;
    corvane::CErrorHandler handler;

    explicit Sandbox(bool trace) {
        handler.SetComponentName("Bench");
        handler.SetLogPath(dir.path());
        if (trace) handler.SetTraceFile("Bench.trc");
        handler.SetTrace(trace);
        handler.Initialize();
    }
};

const vb::String kModule = "FMain";
const vb::String kProcedure = "cmdApplyPending_Click";

// Called through the interface, as every procedure's block calls it.
void TraceEnterExitOff(benchmark::State& state) {
    Sandbox box(false);
    corvane::IErrorHandler* handler = &box.handler;
    for (auto _ : state) {
        benchmark::DoNotOptimize(handler);
        handler->TraceEnter(kModule, kProcedure);
        handler->TraceExit(kModule, kProcedure);
    }
    state.SetLabel("one pair per iteration");
}
BENCHMARK(TraceEnterExitOff);

// Alternating modules, so every call writes a module line and a procedure
// line: four lines per iteration, each handed to the system at once.
void TraceToFile(benchmark::State& state) {
    Sandbox box(true);
    const vb::String other = "MMain";
    for (auto _ : state) {
        box.handler.TraceEnter(kModule, kProcedure);
        box.handler.TraceExit(other, kProcedure);
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("items are lines");
}
BENCHMARK(TraceToFile);

// The same four lines through spdlog's basic file sink, flushed after each
// line as the trace is.
void SpdlogSameLines(benchmark::State& state) {
    testing_support::TempDir dir;
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(dir.file("spdlog.trc"));
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>(
        "%v", spdlog::pattern_time_type::local, "\r\n"));
    spdlog::logger logger("trace", sink);
    logger.flush_on(spdlog::level::trace);
    logger.set_level(spdlog::level::trace);
    const std::string lines[] = {"FMain..", "=>..cmdApplyPending_Click", "MMain",
                                 "<=..cmdApplyPending_Click"};
    for (auto _ : state)
        for (const std::string& line : lines)
            logger.trace(line);
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("items are lines");
}
BENCHMARK(SpdlogSameLines);

// The whole block around a body that does not fail, tracing off.
void ProcedureBlockTracingOff(benchmark::State& state) {
    Sandbox box(false);
    goErrorHandler = &box.handler;
    int work = 0;
    for (auto _ : state) {
        corvane::Procedure proc("FMain", "cmdApplyPending_Click");
        proc.Run([&] { benchmark::DoNotOptimize(++work); });
    }
    goErrorHandler = nullptr;
}
BENCHMARK(ProcedureBlockTracingOff);

class DecidingClient : public corvane::IErrorClient {
public:
    void NotifyError(const vb::String&, const vb::String&, const vb::String&, std::int32_t,
                     std::int32_t, std::int32_t, std::int32_t, const vb::String&, const vb::String&,
                     std::int16_t& Action) override {
        Action = corvane::kIgnore;
    }
    void GetErrorText(std::int32_t, vb::String& d, vb::String&, vb::String&) override {
        d = "The file could not be found";
    }
    void GetDiagnostics(vb::String& d) override { d = "Free memory: plenty"; }
    void CustomClick(std::int16_t&) override {}
    void EndApplication() override {}
};

// A real error: callbacks, an error report in the log, diagnostics.
void HandleErrorLogged(benchmark::State& state) {
    Sandbox box(false);
    DecidingClient client;
    box.handler.SetErrorClient(&client);
    vb::ErrObject err;
    err.Number = 53;
    err.Source = "Bench";
    err.Description = "File not found";
    for (auto _ : state) {
        vb::ErrObject e = err;
        benchmark::DoNotOptimize(box.handler.HandleError(e, kModule, kProcedure, "", cvnBoundaryVB,
                                                         cvnSeverityNormal, cvnRetryLine));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items are errors");
}
BENCHMARK(HandleErrorLogged);

} // namespace
