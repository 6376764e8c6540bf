// Writing, reading back and removing the default template on every
// procedure of a generated module, and reading back alone. Run by hand from build/bench/; the
// complexity line tells whether the time grows linearly with the module.

#include "TemplateHarness.h"
#include "templates/CProcSettings.h"
#include "templates/MRules.h"

#include <benchmark/benchmark.h>

namespace {

// A module of about `lLines` lines: procedures of twelve lines each.
std::vector<std::string> GenerateModule(std::int64_t lLines) {
    std::vector<std::string> procs;
    // Procedures are added until twelve times their count reaches lLines; for example, 2000 lines
    // gives 167 procedures (166 × 12 = 1992 < 2000).
    for (std::int64_t i = 0; static_cast<std::int64_t>(procs.size()) * 12 < lLines; ++i) {
        const std::string n = std::to_string(i);
        procs.push_back(harness::Lines({
            "' Works out item "
            "of the list.",
            ("Public Function Item" + n + "(ByVal lIndex As Long, _").c_str(),
            "                      Optional ByVal bStrict As Boolean) As String",
            "    Dim s As String",
            "    If lIndex < 1 Then Exit Function",
            "    For i = 1 To lIndex",
            "        s = s & \": \" & CStr(i): If bStrict Then Exit For",
            "    Next",
            ("    Item" + n + " = s ' Exit Function").c_str(),
            "    If Len(s) > 100 Then Exit Function Else Debug.Print s",
            "    Exit Function",
            "End Function",
        }));
    }
    return procs;
}

void InsertReadRemove(benchmark::State& state) {
    MRules::glLineNumberAction = lnaLeave;
    harness::UseEmptyTemplateTables();
    harness::Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    const auto procs = GenerateModule(state.range(0));
    for (auto _ : state) {
        for (const std::string& code : procs) {
            // Each pass works on a fresh copy, because Insert and Remove change the text in place.
            std::string text = code;
            bool bErrors = false;
            // 2 is the line of the declaration, which follows the single comment line of each
            // generated procedure.
            engine.oTemplate.InsertTemplate("Module1", "Item", "Function", text, 2, "Standard",
                                            false, "cvnBoundaryNone", "cvnSeverityNormal",
                                            "cvnRetryLine", true, lnaInsert, bErrors);
            CProcSettings settings;
            engine.oTemplate.ExtractProcSettings("Item", "Function", text, 2, settings);
            engine.oTemplate.RemoveTemplate("Module1", "Item", "Function", text, 2, "Standard",
                                            bErrors);
            // A template that fails to come off again ends the benchmark with an error instead of
            // timing broken work.
            if (bErrors) state.SkipWithError("the template did not come off again");
            benchmark::DoNotOptimize(text);
        }
    }
    // Items are procedures, so the reported rate is procedures per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(procs.size()));
    // N is the requested line count, so the oN fit relates time to module size.
    state.SetComplexityN(state.range(0));
    state.counters["procedures"] = static_cast<double>(procs.size());
}

// Reading the settings back alone, as a project's load does for every
// procedure: the block written once, read many times.
void ReadBack(benchmark::State& state) {
    MRules::glLineNumberAction = lnaLeave;
    harness::UseEmptyTemplateTables();
    harness::Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    std::vector<std::string> written;
    // The blocks are inserted once, outside the timed loop, so only extraction is measured.
    for (std::string text : GenerateModule(state.range(0))) {
        bool bErrors = false;
        engine.oTemplate.InsertTemplate("Module1", "Item", "Function", text, 2, "Standard", false,
                                        "cvnBoundaryNone", "cvnSeverityNormal", "cvnRetryLine",
                                        true, lnaInsert, bErrors);
        written.push_back(std::move(text));
    }
    for (auto _ : state) {
        for (const std::string& text : written) {
            CProcSettings settings;
            engine.oTemplate.ExtractProcSettings("Item", "Function", text, 2, settings);
            // A read that does not find the written retry setting ends the run, so a silent parse
            // failure cannot look fast.
            if (settings.eRetry() != 1) state.SkipWithError("the settings did not read back");
            benchmark::DoNotOptimize(settings);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(written.size()));
    state.SetComplexityN(state.range(0));
}

// No complexity fit is set here; this benchmark reports time per size only.
BENCHMARK(ReadBack)->RangeMultiplier(10)->Range(2000, 20000)->Unit(benchmark::kMillisecond);

// DenseRange adds four evenly spaced sizes to the Range sizes, giving the oN fit more points.
BENCHMARK(InsertReadRemove)
    ->RangeMultiplier(10)
    ->Range(2000, 20000)
    ->DenseRange(4000, 16000, 4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
