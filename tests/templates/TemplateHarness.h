#pragma once
// Loading template files and reading fixture files for the template
// engine's tests.

#include "templates/CProcSettings.h"
#include "templates/CTemplate.h"
#include "templates/ValueTables.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace harness {

inline std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("CORVANE_SOURCE_DIR")) return dir;
#ifdef CORVANE_SOURCE_TREE
    return CORVANE_SOURCE_TREE;
#else
    return ".";
#endif
}

inline std::filesystem::path FixtureDir() {
    return SourceDir() / "tests/templates/fixtures";
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Fixture code files are kept with LF line ends and a final line end; the
// engine sees them as the environment hands code over: CR LF joined, with
// no line break after the last line.
inline std::string ReadCode(const std::filesystem::path& path) {
    std::string text = ReadBytes(path), code;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    for (char c : text) {
        if (c == '\n') code += '\r';
        code += c;
    }
    return code;
}

inline void WriteCode(const std::filesystem::path& path, const std::string& code) {
    std::string text;
    for (char c : code) {
        if (c != '\r') text += c;
    }
    WriteBytes(path, text + "\n");
}

// Code lines joined as the environment hands them over.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string code;
    bool first = true;
    for (const char* line : lines) {
        if (!first) code += "\r\n";
        code += line;
        first = false;
    }
    return code;
}

// Settings objects need the template tables of an open file; empty ones
// give every name the handle 0.
inline void UseEmptyTemplateTables() {
    MRizovar::goLookupModTemplates = std::make_shared<CXLookup>();
    MRizovar::goLookupProcTemplates = std::make_shared<CXLookup>();
}

// The tables of the boundary, severity, retry, trace and locked values, as
// the main window fills them.
inline void FillValueTables() {
    auto table = [](std::initializer_list<std::pair<const char*, std::int32_t>> items) {
        auto t = std::make_shared<CXLookup>();
        for (auto [item, data] : items)
            t->Add(item, data);
        return t;
    };
    MRizovar::goLookupBoundary = table({{"None", 1}, {"VB", 2}, {"Firewall", 3}, {"ActiveX", 4}});
    MRizovar::goLookupSeverity = table({{"Cosmetic", 1}, {"Normal", 2}, {"Fatal", 3}});
    MRizovar::goLookupRetry = table({{"Line", 1}, {"Procedure", 2}, {"None", 3}});
    MRizovar::goLookupTrace = std::make_shared<CXLookup>();
    MRizovar::goLookupTrace->Add("True", 2, "Trace");
    MRizovar::goLookupTrace->Add("False", 1);
    MRizovar::goLookupLocked = std::make_shared<CXLookup>();
    MRizovar::goLookupLocked->Add("True", 2, "Locked");
    MRizovar::goLookupLocked->Add("False", 1);
}

// A template file written to a temporary folder.
class TempTemplateFile {
public:
    explicit TempTemplateFile(const std::string& text) {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() / ("corvane-tpl-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++counter) + ".dat");
        WriteBytes(path_, text);
    }
    ~TempTemplateFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A template engine that records every line it reports.
struct Engine {
    CTemplate oTemplate;
    std::vector<std::string> reports;

    Engine() {
        oTemplate.ReportError.Connect([this](const vb::String& s) { reports.push_back(s); });
    }
    explicit Engine(const std::string& path) : Engine() { oTemplate.LoadTemplateFile(path); }
};

// One call of the writer or remover and what it reported.
struct Outcome {
    std::string code;
    bool bErrors = false;
    std::vector<std::string> reports;
};

// The settings a block is written with.
struct Write {
    std::string sTemplate = "T";
    bool bLocked = false;
    std::string sBoundary = "cvnBoundaryNone";
    std::string sSeverity = "cvnSeverityNormal";
    std::string sRetry = "cvnRetryLine";
    bool bTrace = false;
    std::int32_t eAction = lnaLeave;
};

// A procedure's code with its name, type text and declaration line.
struct Proc {
    std::string code;
    std::string sProcName = "Test";
    std::string isProcType = "Sub";
    std::int32_t lBodyLine = 1;
};

inline Outcome Insert(Engine& engine, const Proc& proc, const Write& w = {}) {
    engine.reports.clear();
    Outcome out;
    out.code = proc.code;
    engine.oTemplate.InsertTemplate("Mod1", proc.sProcName, proc.isProcType, out.code,
                                    proc.lBodyLine, w.sTemplate, w.bLocked, w.sBoundary,
                                    w.sSeverity, w.sRetry, w.bTrace, w.eAction, out.bErrors);
    out.reports = engine.reports;
    return out;
}

inline Outcome Remove(Engine& engine, const Proc& proc, const std::string& sTemplate = "T") {
    engine.reports.clear();
    Outcome out;
    out.code = proc.code;
    engine.oTemplate.RemoveTemplate("Mod1", proc.sProcName, proc.isProcType, out.code,
                                    proc.lBodyLine, sTemplate, out.bErrors);
    out.reports = engine.reports;
    return out;
}

// The settings read back from a procedure's code.
inline CProcSettings Read(Engine& engine, const Proc& proc) {
    CProcSettings settings;
    engine.oTemplate.ExtractProcSettings(proc.sProcName, proc.isProcType, proc.code, proc.lBodyLine,
                                         settings);
    return settings;
}

// Writes `w` into `proc`, refreshes it three times (taken out and written
// again) and takes it out: every removal gives the code back byte for byte,
// every refresh writes what the first write did, and nothing is reported.
// Gives the code as first written.
inline std::string ExpectRoundTrip(Engine& engine, const Proc& proc, const Write& w) {
    auto apply = [&](const std::string& code) {
        Proc p = proc;
        p.code = code;
        const Outcome out = Insert(engine, p, w);
        EXPECT_FALSE(out.bErrors);
        return out.code;
    };
    auto remove = [&](const std::string& code) {
        Proc p = proc;
        p.code = code;
        const Outcome out = Remove(engine, p, w.sTemplate);
        EXPECT_FALSE(out.bErrors);
        EXPECT_EQ(out.reports, std::vector<std::string>{});
        return out.code;
    };
    const std::string applied = apply(proc.code);
    EXPECT_EQ(remove(applied), proc.code);
    std::string refreshed = applied;
    for (int i = 0; i < 3; ++i) {
        refreshed = apply(remove(refreshed));
        EXPECT_EQ(refreshed, applied) << "refresh " << i + 1;
    }
    EXPECT_EQ(remove(refreshed), proc.code);
    return applied;
}

inline std::unique_ptr<Engine> LoadFixture(const std::string& name) {
    return std::make_unique<Engine>((FixtureDir() / name).string());
}

// An engine loaded from a template file's text.
inline std::unique_ptr<Engine> LoadText(const std::string& text) {
    TempTemplateFile file(text);
    return std::make_unique<Engine>(file.path());
}

} // namespace harness
