// Opening a large project and listing every member of every module: the
// work the project model does when it loads a group. Reports the time per
// run, the source size and the heap the opened model holds per source byte.

#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace vbide;

namespace {

constexpr int kComponents = 200;
constexpr int kLinesPerComponent = 500;

// A class module of about kLinesPerComponent lines: declarations, properties
// with attributes and procedures with comments and bodies.
std::string MakeClass(int n) {
    std::string s = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                    "Attribute VB_Name = \"C" +
                    std::to_string(n) +
                    "\"\r\n"
                    "Attribute VB_Exposed = True\r\nOption Explicit\r\n\r\n";
    for (int v = 0; v < 10; ++v)
        s += "Private m" + std::to_string(v) + " As Long\r\n";
    int lines = 20;
    for (int p = 0; lines < kLinesPerComponent - 12; ++p) {
        std::string name = "Item" + std::to_string(p);
        s += "\r\n' Returns " + name + ".\r\n";
        s += "Public Property Get " + name + "() As Long\r\n";
        s += "Attribute " + name + ".VB_Description = \"The item.\"\r\n";
        s += "    " + name + " = m1 + " + std::to_string(p) + " ' sum\r\nEnd Property\r\n\r\n";
        s += "Public Sub Do" + name + "(ByVal x As Long, _\r\n    ByVal y As String)\r\n";
        s += "    Dim s As String: s = \"End Sub\"\r\n    If x > 0 Then m2 = x\r\nEnd Sub\r\n";
        lines += 13;
    }
    return s;
}

struct GeneratedProject {
    vbide_test::TempFolder dir;
    size_t bytes = 0;
    GeneratedProject() {
        std::string vbp = "Type=OleDll\r\nName=\"Big\"\r\n";
        for (int i = 0; i < kComponents; ++i) {
            std::string file = "C" + std::to_string(i) + ".cls";
            std::string code = MakeClass(i);
            bytes += code.size();
            dir.Write(file, code);
            vbp += "Class=C" + std::to_string(i) + "; " + file + "\r\n";
        }
        dir.Write("Big.vbp", vbp);
    }
};

GeneratedProject& Project() {
    static GeneratedProject project;
    return project;
}

void BM_OpenProjectAndListMembers(benchmark::State& state) {
    GeneratedProject& project = Project();
    size_t heap = 0;
    long members = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        Environment vbe;
        vbe.Open(project.dir / "Big.vbp");
        members = 0;
        auto& components = vbe.VBProjects().Item(1).VBComponents();
        for (int c = 1; c <= components.Count(); ++c) {
            CodeModule& m = components.Item(c).CodeModule();
            auto& list = m.Members();
            for (int i = 1; i <= list.Count(); ++i) {
                Member& member = list.Item(i);
                benchmark::DoNotOptimize(member.Name());
                benchmark::DoNotOptimize(member.CodeLocation());
                ++members;
            }
        }
        heap = mallinfo2().uordblks - before;
    }
    state.counters["source_MB"] = static_cast<double>(project.bytes) / 1e6;
    state.counters["heap_per_source_byte"] = static_cast<double>(heap) / project.bytes;
    state.counters["members"] = static_cast<double>(members);
}

// The floor the opening is measured against in the same run: every file of
// the project read once and split into lines.
void BM_ReadProjectFilesOnce(benchmark::State& state) {
    GeneratedProject& project = Project();
    for (auto _ : state) {
        size_t lines = 0;
        for (int i = 0; i < kComponents; ++i) {
            const std::string code =
                vbide_test::ReadFile(project.dir / ("C" + std::to_string(i) + ".cls"));
            for (size_t at = code.find('\n'); at != std::string::npos; at = code.find('\n', at + 1))
                ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}

} // namespace

BENCHMARK(BM_OpenProjectAndListMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectFilesOnce)->Unit(benchmark::kMillisecond);
