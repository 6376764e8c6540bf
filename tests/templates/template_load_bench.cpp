// Loading a template file of many templates, its last check included
// (every template written into code, read back and removed again). Run by
// hand from build/bench/: the time per template should be the same from the
// smallest file to the largest. ReadTemplateFile reads the same file and
// splits it into lines, as the load begins: the baseline the load is
// compared with, measured in the same run.

#include "TemplateHarness.h"
#include "templates/CodeText.h"
#include "util/MXFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// The shipped template file followed by `lTemplates` copies of its
// procedure template "Standard", each under a name of its own.
std::string GenerateTemplateFile(std::int64_t lTemplates) {
    const std::string shipped = harness::ReadBytes(harness::SourceDir() / "templates/Template.dat");
    const std::string head = "<#Template name=Standard ";
    const std::size_t from = shipped.find(head) + head.size();
    const std::size_t to = shipped.find("<#End>", from) + 7;
    std::string text = shipped;
    for (std::int64_t i = 0; i < lTemplates; ++i)
        text += "\n<#Template name=Standard" + std::to_string(i) + " " +
                shipped.substr(from, to - from);
    return text;
}

// The heap keeps the pages it was given, and each benchmark reads or loads
// its file once before it measures: the first touch of fresh memory, costly
// on a virtual machine, would otherwise weigh only on the large files, which
// run once, and not on the small ones, which run many times.
void KeepHeapPages() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
}

void SetCounters(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_template"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadTemplateFile(benchmark::State& state) {
    KeepHeapPages();
    const harness::TempTemplateFile file(GenerateTemplateFile(state.range(0)));
    auto read = [&] {
        vb::String sData;
        MXFile::FileBinaryRead(file.path(), sData);
        MXString::TokenList asLines;
        codetext::SplitTemplateLines(sData, asLines);
        benchmark::DoNotOptimize(asLines);
    };
    read();
    for (auto _ : state)
        read();
    SetCounters(state);
}

void LoadTemplateFile(benchmark::State& state) {
    KeepHeapPages();
    const harness::TempTemplateFile file(GenerateTemplateFile(state.range(0)));
    // What a loaded file holds, measured on the first load, outside the timed ones.
    const auto before = mallinfo2().uordblks;
    auto oLoaded = std::make_unique<CTemplate>();
    oLoaded->LoadTemplateFile(file.path());
    state.counters["bytes_per_template"] =
        static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(state.range(0));
    if (oLoaded->LoadErrors() != 0) state.SkipWithError("the file did not load cleanly");
    oLoaded.reset();

    for (auto _ : state) {
        auto oTemplate = std::make_unique<CTemplate>();
        oTemplate->LoadTemplateFile(file.path());
        state.PauseTiming();
        oTemplate.reset();
        state.ResumeTiming();
    }
    SetCounters(state);
}

BENCHMARK(ReadTemplateFile)
    ->RangeMultiplier(2)
    ->Range(1250, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(LoadTemplateFile)
    ->RangeMultiplier(2)
    ->Range(1250, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
