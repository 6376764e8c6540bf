// Replacing every procedure of a module through the code module, as the
// project model does when it applies settings: read the procedure's lines,
// delete them, insert them again with one more line. The time per procedure
// must not grow with the module: 1,000 and 10,000 lines are measured.

#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"

#include <benchmark/benchmark.h>

using namespace vbide;

namespace {

// A standard module of `lines` lines with `procs` procedures of equal size:
// a comment, a continued declaration, a body and the End line.
std::string MakeModule(int lines, int procs) {
    std::string s = "Attribute VB_Name = \"Big\"\r\nOption Explicit\r\nPrivate m As Long\r\n";
    const int each = (lines - 3) / procs;
    for (int p = 0; p < procs; ++p) {
        const std::string n = std::to_string(p);
        s += "\r\n' Item " + n + " of the list.\r\n";
        s += "Public Function Item" + n + "(ByVal lIndex As Long, _\r\n";
        s += "                      Optional ByVal bStrict As Boolean) As String\r\n";
        for (int body = 6; body < each; ++body)
            s += "    If lIndex > " + std::to_string(body) + " Then m = m + \": \" & lIndex\r\n";
        s += "End Function\r\n";
    }
    return s;
}

void BM_ReplaceEveryProcedure(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0)), procs = static_cast<int>(state.range(1));
    vbide_test::TempFolder dir;
    dir.Write("Big.bas", MakeModule(lines, procs));
    dir.Write("Big.vbp", "Type=Exe\r\nModule=Big; Big.bas\r\n");
    for (auto _ : state) {
        state.PauseTiming();
        Environment vbe;
        vbe.Open(dir / "Big.vbp");
        CodeModule& m = vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
        std::vector<vb::String> names;
        for (int i = 1; i <= m.Members().Count(); ++i)
            if (m.Members().Item(i).Type() == vbext_mt_Method)
                names.push_back(m.Members().Item(i).Name());
        state.ResumeTiming();
        for (const vb::String& name : names) {
            const int start = m.ProcStartLine(name, vbext_pk_Proc);
            const int count = m.ProcCountLines(name, vbext_pk_Proc);
            const vb::String code = m.Lines(start, count);
            m.DeleteLines(start, count);
            m.InsertLines(start, code + "\r\n' one more line");
        }
        benchmark::DoNotOptimize(m.CountOfLines());
    }
    state.SetItemsProcessed(state.iterations() * procs);
    state.counters["us_per_procedure"] = benchmark::Counter(
        static_cast<double>(state.iterations() * procs),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

} // namespace

BENCHMARK(BM_ReplaceEveryProcedure)
    ->Args({1000, 60})
    ->Args({10000, 600})
    ->Unit(benchmark::kMillisecond);
