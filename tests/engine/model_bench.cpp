// Applying the default procedure template to every procedure of a generated
// project through the project model, and removing it again, and the same on
// one module of many procedures; beside them the template engine alone on
// the same procedures, and the files read and written once. Run by hand
// from build/bench/; the complexity lines tell whether the time grows
// linearly with the project or the module.

#include "HeapPeak.h"
#include "ModelHarness.h"
#include "platform/vbide/model/FileIO.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kLinesPerComponent = 500;
constexpr int kLinesPerProcedure = 12;

// One procedure of twelve lines, as the template engine's benchmark has it.
std::string Procedure(const std::string& n) {
    return "' Works out item of the list.\r\n"
           "Public Function Item" +
           n +
           "(ByVal lIndex As Long, _\r\n"
           "                      Optional ByVal bStrict As Boolean) As String\r\n"
           "    Dim s As String\r\n"
           "    If lIndex < 1 Then Exit Function\r\n"
           "    For i = 1 To lIndex\r\n"
           "        s = s & \": \" & CStr(i): If bStrict Then Exit For\r\n"
           "    Next\r\n"
           "    Item" +
           n +
           " = s ' Exit Function\r\n"
           "    If Len(s) > 100 Then Exit Function Else Debug.Print s\r\n"
           "    Exit Function\r\n"
           "End Function\r\n";
}

// A project of `components` standard modules of about 500 lines each, or
// of `procedures` procedures each. Each module holds the block the shipped
// module template writes, as after the add-in's first session: the
// procedures' blocks use the names it declares.
void GenerateProject(const fs::path& dir, int components,
                     int procedures = (kLinesPerComponent - 1) / kLinesPerProcedure) {
    std::string vbp = "Type=Exe\r\n";
    for (int c = 1; c <= components; ++c) {
        const std::string name = "mod" + std::to_string(c);
        vbp += "Module=" + name + "; " + name + ".bas\r\n";
        std::string code = "Attribute VB_Name = \"" + name +
                           "\"\r\nOption Explicit\r\n    ' Corvane: Module\r\n"
                           "Private Const msModule As String = \"" +
                           name +
                           "\"\r\nPrivate Const meBoundary As Long = cvnBoundaryNone\r\n"
                           "Private Const meSeverity As Long = cvnSeverityNormal\r\n"
                           "Private Const meRetry As Long = cvnRetryLine\r\n";
        for (int p = 1; p <= procedures; ++p)
            code += "\r\n" + Procedure(std::to_string(p));
        model_test::WriteFile(dir / (name + ".bas"), code);
    }
    model_test::WriteFile(dir / "Gen.vbp", vbp + "Name=\"Gen\"\r\n");
}

// Microseconds a procedure, from the time of every iteration.
benchmark::Counter PerProcedure(const benchmark::State& state, std::int64_t procedures) {
    return benchmark::Counter(static_cast<double>(state.iterations() * procedures),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                              benchmark::Counter::kIs1000);
}

fs::path TemplateFile() {
    return model_test::SourceDir() / "templates/Template.dat";
}

// A generated project opened with the default template file and a model
// to work on it, not yet given the projects; the batch's failures counted.
struct OpenedProject {
    std::shared_ptr<CTemplate> oTemplate = std::make_shared<CTemplate>();
    vbide::Environment vbe;
    CIDEHandler model;
    std::int32_t lFailures = 0;

    explicit OpenedProject(const fs::path& dir) {
        model_test::UseDefaultRules();
        MRules::glLineNumberAction = lnaLeave;
        MRizovar::Initialize();
        oTemplate->LoadTemplateFile(TemplateFile().string());
        model_test::FillTemplateTables(*oTemplate);
        vbe.Open(dir / "Gen.vbp");
        model.oTemplate = oTemplate;
        oTemplate->ReportError.Connect([this](const vb::String& s) {
            if (s.rfind("    ", 0) == 0) ++lFailures;
        });
    }
};

// The model over a generated project, loaded, with the default template file.
struct LoadedModel : OpenedProject {
    LoadedModel(const fs::path& dir, int components) : OpenedProject(dir) {
        model.LoadProjects(vbe);
        model.ApplyCurrentSettings(0, 0, 0, true); // loads nothing
        for (std::int32_t h = 1; h <= components; ++h)
            model.LoadComponent(h);
    }

    // Every procedure record but the declarations (which have no member to
    // give details of).
    std::vector<std::int32_t> Procedures() {
        std::vector<std::int32_t> procedures;
        for (std::int32_t h = 1;; ++h) {
            try {
                vb::String sModule, sProc, sType;
                model.GetProcDetails(h, sModule, sProc, sType);
                procedures.push_back(h);
            } catch (const vb::Error& e) {
                if (e.number() == 9) break;
            }
        }
        return procedures;
    }

    // Writes the template into every procedure, or takes it out again.
    void Apply(const std::vector<std::int32_t>& procedures, const vb::String& sTemplate) {
        for (std::int32_t h : procedures)
            model.ProcTemplate(h, sTemplate);
        model.ApplyPendingSettings(0, 0, 0, true);
    }

    // The timed loop: the template written into every procedure and taken
    // out again; a run in which anything failed is no measure.
    void ApplyAndRemoveEach(benchmark::State& state, const std::vector<std::int32_t>& procedures) {
        for (auto _ : state) {
            Apply(procedures, "Standard");
            Apply(procedures, "");
        }
        if (lFailures != 0 || model.GroupIsDirty()) state.SkipWithError("procedures failed");
    }
};

void ApplyAndRemove(benchmark::State& state) {
    testing_support::TempDir dir;
    GenerateProject(dir.path(), static_cast<int>(state.range(0)));
    LoadedModel loaded(dir.path(), static_cast<int>(state.range(0)));
    const std::vector<std::int32_t> procedures = loaded.Procedures();
    loaded.ApplyAndRemoveEach(state, procedures);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(procedures.size()));
    state.SetComplexityN(state.range(0));
    state.counters["procedures"] = static_cast<double>(procedures.size());
}

// The main window's procedure list: the rows the enumeration gives, the
// declarations left out (the templates below are procedure templates).
struct ProcedureList : CIDEHandlerEvents {
    std::vector<std::int32_t> rows;

    void EnumProceduresProc(std::int32_t hProcedure, bool, const vb::String& sPROCEDURE,
                            const vb::String&, std::int32_t, const CProcSettings&) override {
        if (sPROCEDURE != "(declarations)") rows.push_back(hProcedure);
    }
};

// One session of the add-in on the generated module, the way a user goes
// it: the project opened, the module clicked (loaded and its procedures
// listed), every row selected (their settings read for the property page),
// one template chosen for all of them ("(none)" takes it out), applied
// through the batch row by row, and the module saved.
struct AddInSession : OpenedProject {
    ProcedureList list;

    explicit AddInSession(const fs::path& dir) : OpenedProject(dir) {
        model.Subscribe(list);
        model.LoadProjects(vbe);
    }
    ~AddInSession() { model.Unsubscribe(list); }

    void ListModule() {
        list.rows.clear();
        model.LoadComponent(1);
        model.EnumProcedures(1);
    }

    // The property page of a selection: every row's three settings.
    void SelectAll() {
        CProcSettings P, C, S;
        for (std::int32_t h : list.rows) {
            CProcSettings pending, current, suggested;
            model.GetPendingSettings(h, pending);
            model.GetCurrentSettings(h, current);
            model.GetSuggestSettings(h, suggested);
            P.Aggregate(pending);
            C.Aggregate(current);
            S.Aggregate(suggested);
        }
        benchmark::DoNotOptimize(P);
    }

    void ChooseTemplate(const vb::String& sTemplate) {
        for (std::int32_t h : list.rows)
            model.ProcTemplate(h, sTemplate == "(none)" ? vb::String() : sTemplate);
    }

    void ApplyRows() {
        oTemplate->BatchStart();
        for (std::int32_t h : list.rows)
            model.ApplyPendingSettings(h);
        oTemplate->BatchSummary();
    }

    // Chooses the template for every listed row, applies it and saves;
    // false when a procedure failed or the file was not saved.
    bool ApplyAndSave(const vb::String& sTemplate) {
        SelectAll();
        ChooseTemplate(sTemplate);
        ApplyRows();
        return lFailures == 0 && !model.GroupIsDirty() && vbe.SaveChanges().empty();
    }
};

// What one session cost in a process of its own, so that nothing an
// earlier session left behind counts for it. As in the add-in, an error
// handler is installed, here the tests' scripted one: it keeps a line for
// every procedure entry and exit, so a session that runs through more
// traced procedures than it needs peaks higher.
struct SessionCost {
    double peakMB = 0;
    double seconds = 0;
    double listedSeconds = 0; // of them, until the module's rows were listed
    bool ok = false;
};

SessionCost RunInOwnProcess(const fs::path& dir, const vb::String& sTemplate) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        SessionCost cost;
        {
            const HeapPeak peak;
            const auto start = std::chrono::steady_clock::now();
            const auto elapsed = [&] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                    .count();
            };
            {
                ScriptedHandler handler;
                goErrorHandler = &handler;
                AddInSession session(dir);
                session.ListModule();
                cost.listedSeconds = elapsed();
                cost.ok = session.ApplyAndSave(sTemplate);
                goErrorHandler = nullptr;
            }
            cost.seconds = elapsed();
            cost.peakMB = peak.Megabytes();
        }
        const bool written = write(channel[1], &cost, sizeof cost) == sizeof cost;
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    SessionCost cost;
    if (child < 0 || read(channel[0], &cost, sizeof cost) != sizeof cost) cost = {};
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return cost;
}

// One module of state.range(0) procedures. The memory and time of the two
// sessions a user has with it, each in a process of its own: one that
// applies the template to every procedure and saves, and a later one that
// opens the saved module and takes every block out again ("(none)") and
// saves. Timed: the template applied to every procedure and removed again
// in one loaded model; the time a procedure takes stays the same from
// 1,000 procedures to 40,000.
void ApplyToOneModule(benchmark::State& state) {
    testing_support::TempDir dir;
    GenerateProject(dir.path(), 1, static_cast<int>(state.range(0)));
    const fs::path module = fs::path(dir.path()) / "mod1.bas";
    const std::string generated = model_test::ReadFile(module);
    const SessionCost apply = RunInOwnProcess(dir.path(), "Standard");
    const SessionCost removal = RunInOwnProcess(dir.path(), "(none)");
    if (!apply.ok || !removal.ok) state.SkipWithError("a session failed");
    if (model_test::ReadFile(module) != generated) state.SkipWithError("the module changed");
    state.counters["apply_peak_MB"] = apply.peakMB;
    state.counters["removal_peak_MB"] = removal.peakMB;
    state.counters["removal_to_apply"] = removal.peakMB / apply.peakMB;
    state.counters["apply_s"] = apply.seconds;
    state.counters["removal_s"] = removal.seconds;
    state.counters["apply_listed_s"] = apply.listedSeconds;
    state.counters["removal_listed_s"] = removal.listedSeconds;
    LoadedModel loaded(dir.path(), 1);
    const std::vector<std::int32_t> procedures = loaded.Procedures();
    loaded.ApplyAndRemoveEach(state, procedures);
    state.SetComplexityN(state.range(0));
    state.counters["us_per_procedure"] =
        PerProcedure(state, static_cast<std::int64_t>(procedures.size()));
}

// Its floor: the same module's bytes read and written once.
void ReadAndWriteOneModuleOnce(benchmark::State& state) {
    testing_support::TempDir dir;
    GenerateProject(dir.path(), 1, static_cast<int>(state.range(0)));
    const fs::path file = fs::path(dir.path()) / "mod1.bas";
    for (auto _ : state)
        model_test::WriteFile(file, model_test::ReadFile(file));
    state.counters["us_per_procedure"] = PerProcedure(state, state.range(0));
}

// The whole way, as the add-in goes it on a project it has not opened yet:
// open and load the project, apply, save, remove, save.
void OpenApplySaveRemoveSave(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    testing_support::TempDir dir;
    std::int64_t procedures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GenerateProject(dir.path(), components);
        state.ResumeTiming();
        LoadedModel loaded(dir.path(), components);
        const std::vector<std::int32_t> handles = loaded.Procedures();
        procedures = static_cast<std::int64_t>(handles.size());
        loaded.Apply(handles, "Standard");
        if (!loaded.vbe.SaveChanges().empty()) state.SkipWithError("not saved");
        loaded.Apply(handles, "");
        if (!loaded.vbe.SaveChanges().empty()) state.SkipWithError("not saved");
        if (loaded.lFailures != 0) state.SkipWithError("procedures failed");
    }
    state.SetItemsProcessed(state.iterations() * procedures);
}

// The files of a project generated into `dir`.
std::vector<fs::path> GeneratedFiles(const fs::path& dir, int components) {
    GenerateProject(dir, components);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path());
    return files;
}

// The floor: the same project's files read and written once each.
void ReadAndWriteOnce(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto files = GeneratedFiles(dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const fs::path& file : files)
            model_test::WriteFile(file, model_test::ReadFile(file));
    }
}

// The floor with the promise that no file is damaged kept: the same files
// read once and then saved twice as the environment saves a module (the
// file read back to see that no other program changed it, the new bytes
// written to a file beside it and flushed to disk, the file read back once
// more and the new one renamed into place).
void ReadAndSaveSafelyTwice(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto files = GeneratedFiles(dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const fs::path& file : files) {
            const std::string bytes = model_test::ReadFile(file);
            for (int save = 0; save < 2; ++save) {
                benchmark::DoNotOptimize(model_test::ReadFile(file));
                vbide::ReplaceFileContents(
                    file, bytes, [&] { benchmark::DoNotOptimize(model_test::ReadFile(file)); });
            }
        }
    }
}

// The template engine alone: the same procedures written and removed, with
// the settings the model hands it.
void EngineAlone(benchmark::State& state) {
    model_test::UseDefaultRules();
    MRules::glLineNumberAction = lnaLeave;
    CTemplate oTemplate;
    oTemplate.LoadTemplateFile(TemplateFile().string());
    model_test::FillTemplateTables(oTemplate);
    const int lProcedures =
        static_cast<int>(state.range(0)) * ((kLinesPerComponent - 1) / kLinesPerProcedure);
    std::vector<std::string> codes;
    for (int p = 1; p <= lProcedures; ++p) {
        std::string code = Procedure(std::to_string(p));
        codes.push_back(code.substr(0, code.size() - 2));
    }
    for (auto _ : state) {
        for (const std::string& code : codes) {
            std::string text = code;
            bool bErrors = false;
            oTemplate.InsertTemplate("Module1", "Item", "Function", text, 2, "Standard", false, "",
                                     "", "", false, lnaLeave, bErrors);
            oTemplate.RemoveTemplate("Module1", "Item", "Function", text, 2, "Standard", bErrors);
            oTemplate.RemoveSignatureOnly("Item", "Function", text, 2, bErrors);
            if (bErrors) state.SkipWithError("the template did not come off again");
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * lProcedures);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ApplyAndRemove)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// The sizes of the one module: 1,000 to 40,000 procedures.
void ModuleSizes(benchmark::internal::Benchmark* b) {
    for (int procedures : {1000, 5000, 10000, 20000, 40000})
        b->Arg(procedures);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(ApplyToOneModule)->Apply(ModuleSizes)->Complexity(benchmark::oN);
BENCHMARK(ReadAndWriteOneModuleOnce)->Apply(ModuleSizes);
BENCHMARK(OpenApplySaveRemoveSave)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndWriteOnce)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndSaveSafelyTwice)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineAlone)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
