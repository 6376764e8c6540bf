// The whole apply and remove of the default template over a generated
// project, the way the add-in goes about it: each procedure is read
// through the development environment's model, written by the template
// engine and put back in its place (its attributes saved and restored),
// and the project is saved; then each is read back, its block removed and
// put back, and the project saved again. Compared with reading and writing
// the same files' bytes once.

#include "TemplateHarness.h"
#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"
#include "templates/MRules.h"

#include <benchmark/benchmark.h>

using namespace vbide;

namespace {

// These two constants size the project and give the item count of both benchmarks: 40 × 60 = 2,400
// procedures an iteration, so the two rates can be compared.
constexpr int kModules = 40;
constexpr int kProceduresPerModule = 60; // about 1,000 lines a module

// Builds class module n's file with CR LF line ends: a class header, VB_Name "C<n>", a
// module-level counter, then the functions.
std::string MakeClass(int n) {
    std::string s = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                    "Attribute VB_Name = \"C" +
                    std::to_string(n) + "\"\r\nOption Explicit\r\nPrivate mlCount As Long\r\n";
    for (int p = 0; p < kProceduresPerModule; ++p) {
        const std::string name = "Item" + std::to_string(p);
        s += "\r\n' Works out item " + std::to_string(p) + " of the list.\r\n";
        // Each declaration is continued onto a second line by " _", and an Attribute line follows
        // it.
        s += "Public Function " + name + "(ByVal lIndex As Long, _\r\n";
        s += "                      Optional ByVal bStrict As Boolean) As String\r\n";
        s += "Attribute " + name + ".VB_Description = \"One item.\"\r\n";
        s += "    Dim s As String, i As Long\r\n";
        s += "    If lIndex < 1 Then Exit Function\r\n";
        s += "    For i = 1 To lIndex\r\n";
        // A string holding ": " sits on the same line as a real statement separator.
        s += "        s = s & \": \" & CStr(i): If bStrict Then Exit For\r\n";
        s += "    Next\r\n";
        // Here "Exit Function" stands in a comment after code, not as a statement; the next line
        // has it in a single-line If with an Else.
        s += "    " + name + " = s ' Exit Function\r\n";
        s += "    If Len(s) > 100 Then Exit Function Else Debug.Print s\r\n";
        s += "    mlCount = mlCount + 1\r\n";
        s += "End Function\r\n";
    }
    return s;
}

// `files` keeps each class module's generated bytes so Restore can put them back. `bytes` totals
// those files alone, leaving out the .vbp, and feeds SetBytesProcessed.
struct GeneratedProject {
    vbide_test::TempFolder dir;
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
    size_t bytes = 0;
    GeneratedProject() {
        // Each class is listed in the project file as "Class=Cn; Cn.cls", in the same order as
        // `files`.
        std::string vbp = "Type=OleDll\r\nName=\"Big\"\r\n";
        for (int i = 0; i < kModules; ++i) {
            const std::string name = "C" + std::to_string(i) + ".cls";
            files.emplace_back(name, MakeClass(i));
            bytes += files.back().second.size();
            vbp += "Class=C" + std::to_string(i) + "; " + name + "\r\n";
        }
        dir.Write("Big.vbp", vbp);
        Restore();
    }
    void Restore() const {
        for (const auto& [name, text] : files)
            dir.Write(name, text);
    }
};

// A function-local static, so the project is generated and written once, on first use, and both
// benchmarks share it.
GeneratedProject& Project() {
    static GeneratedProject project;
    return project;
}

// Every procedure of every module, changed by `change` (false: leave it).
void ForEachProcedure(Environment& vbe,
                      const std::function<bool(const vb::String& module, const vb::String& name,
                                               vb::String& code, int bodyLine)>& change) {
    // Only the first project is walked; components and members are counted from 1.
    auto& components = vbe.VBProjects().Item(1).VBComponents();
    for (int c = 1; c <= components.Count(); ++c) {
        CodeModule& m = components.Item(c).CodeModule();
        const vb::String module = components.Item(c).Name();
        for (int i = 1; i <= m.Members().Count(); ++i) {
            Member& member = m.Members().Item(i);
            if (member.Type() != vbext_mt_Method) continue;
            const vb::String name = member.Name();
            const int start = m.ProcStartLine(name, vbext_pk_Proc);
            const int bodyLine = m.ProcBodyLine(name, vbext_pk_Proc) - start + 1;
            vb::String code = m.Lines(start, m.ProcCountLines(name, vbext_pk_Proc));
            // When `change` returns false the procedure is left as it stands. Otherwise
            // ReplaceProcedure puts `code` in its place, and its callback ignores the old text.
            if (!change(module, name, code, bodyLine)) continue;
            vbide_test::ReplaceProcedure(m, member, vbext_pk_Proc,
                                         [&](const vb::String&) { return code; });
        }
    }
}

void BM_ApplyAndRemoveTheDefaultTemplate(benchmark::State& state) {
    const GeneratedProject& project = Project();
    // The line number action is set to lnaLeave in the rules as well as passed with each
    // InsertTemplate call.
    MRules::glLineNumberAction = lnaLeave;
    harness::UseEmptyTemplateTables();
    // The engine loads the source tree's Template.dat once, outside the timed loop; each call asks
    // for its "Standard" template.
    harness::Engine engine((harness::SourceDir() / "templates/Template.dat").string());
    long failures = 0;
    for (auto _ : state) {
        // Restoring the files is left out of the timing so each iteration starts from the
        // generated bytes; opening the project is timed.
        state.PauseTiming();
        project.Restore();
        state.ResumeTiming();
        Environment vbe;
        vbe.Open(project.dir / "Big.vbp");
        ForEachProcedure(vbe, [&](const vb::String& module, const vb::String& name,
                                  vb::String& code, int bodyLine) {
            bool bErrors = false;
            // The block is written unlocked, with no boundary, normal severity, retry by line and
            // tracing on.
            engine.oTemplate.InsertTemplate(module, name, "Function", code, bodyLine, "Standard",
                                            false, "cvnBoundaryNone", "cvnSeverityNormal",
                                            "cvnRetryLine", true, lnaLeave, bErrors);
            // A failure is counted instead of stopping the loop, and that procedure keeps its
            // text.
            failures += bErrors;
            return !bErrors;
        });
        // A non-empty result from SaveChanges is taken as a failed save, and the run is marked
        // with an error.
        if (!vbe.SaveChanges().empty()) state.SkipWithError("not saved");
        ForEachProcedure(vbe, [&](const vb::String& module, const vb::String& name,
                                  vb::String& code, int bodyLine) {
            bool bErrors = false;
            // The removal reads each procedure back from the model after the save, with the same
            // template name.
            engine.oTemplate.RemoveTemplate(module, name, "Function", code, bodyLine, "Standard",
                                            bErrors);
            failures += bErrors;
            return !bErrors;
        });
        if (!vbe.SaveChanges().empty()) state.SkipWithError("not saved");
    }
    // Any failed procedure marks the whole run with an error once the loop is done.
    if (failures) state.SkipWithError("a procedure failed");
    // Both benchmarks report 2,400 items and the class files' total bytes an iteration, though
    // this one writes every procedure twice, so their rates line up.
    state.SetItemsProcessed(state.iterations() * kModules * kProceduresPerModule);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(project.bytes));
}

// The floor: every file's bytes read and written once.
void BM_ReadAndWriteTheSameBytes(benchmark::State& state) {
    const GeneratedProject& project = Project();
    for (auto _ : state) {
        // Writing back the bytes just read leaves the files unchanged, so this benchmark needs no
        // Restore.
        for (const auto& [name, text] : project.files)
            project.dir.Write(name, project.dir.Read(name));
    }
    state.SetItemsProcessed(state.iterations() * kModules * kProceduresPerModule);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(project.bytes));
}

} // namespace

BENCHMARK(BM_ApplyAndRemoveTheDefaultTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWriteTheSameBytes)->Unit(benchmark::kMillisecond);
