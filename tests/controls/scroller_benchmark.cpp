// Appending lines of 80 characters to a shown log pane, in runs of 1,000 to
// 100,000 lines: the time per line and the memory the process holds must not
// grow with the run, since the pane keeps at most 32,000 characters. "Batch"
// never returns to the event loop, as a batch of changes runs; "Interactive"
// turns the loop every 64 lines, which adds the drawing of each turn.

#include "controls/Scroller.h"
#include "forms/QtApp.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Resident memory of the process, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

void Add(benchmark::State& state, bool eventLoop) {
    TestApp();
    const std::string line(80, 'x');
    const long lines = state.range(0);
    long growth = 0;
    for (auto _ : state) {
        Scroller pane;
        pane.resize(600, 300);
        pane.show();
        long settled = 0;
        for (long i = 0; i < lines; ++i) {
            pane.Add(line);
            if (eventLoop && i % 64 == 0) QCoreApplication::processEvents();
            if (i == lines / 10) settled = ResidentKiB();
        }
        growth = ResidentKiB() - settled;
    }
    state.SetItemsProcessed(state.iterations() * lines);
    // What the process grew by after the first tenth of the run.
    state.counters["rss_growth_KiB"] = double(growth);
    state.SetLabel("items are lines");
}

void ScrollerAddBatch(benchmark::State& state) {
    Add(state, false);
}
void ScrollerAddInteractive(benchmark::State& state) {
    Add(state, true);
}
BENCHMARK(ScrollerAddBatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollerAddInteractive)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
