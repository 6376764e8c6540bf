// Tracing to the file alone, and to the file with the trace window open.
// The window gathers its lines and draws them once per turn of the event
// loop; here the loop turns every 64 iterations, as a busy client's would.

#include "forms/QtApp.h"
#include "runtime/CErrorHandler.h"
#include "runtime/ui/QtErrorWindows.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

void Trace(benchmark::State& state, bool window) {
    TestApp();
    testing_support::TempDir dir;
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    corvane::QtErrorWindows windows({"Corvane", "Copyright"});
    corvane::IErrorWindowFactory* previous =
        corvane::SetErrorWindowFactory(window ? &windows : nullptr);
    {
        corvane::CErrorHandler handler;
        handler.SetComponentName("Bench");
        handler.SetLogPath(dir.path());
        handler.SetTraceFile("Bench.trc");
        handler.SetTrace(true);
        handler.Initialize();
        const vb::String module = "FMain", other = "MMain", procedure = "cmdApply_Click";
        std::int64_t n = 0;
        for (auto _ : state) {
            handler.TraceEnter(module, procedure);
            handler.TraceExit(other, procedure);
            if (++n % 64 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        state.SetItemsProcessed(state.iterations() * 4);
        state.SetLabel("items are lines");
    }
    corvane::SetErrorWindowFactory(previous);
}

void TraceToFileOnly(benchmark::State& state) {
    Trace(state, false);
}
void TraceToFileAndWindow(benchmark::State& state) {
    Trace(state, true);
}
BENCHMARK(TraceToFileOnly);
BENCHMARK(TraceToFileAndWindow);

} // namespace
