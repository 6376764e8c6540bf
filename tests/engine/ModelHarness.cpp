/*
 * Builds the fixtures for testing the project model: paths into the source tree's fixture folders,
 * generated project and template files, the default rule values and the template lookup tables. A
 * Transcript turns each model event into one space-separated text line. A Model copies a fixture
 * folder into a temporary one and loads it. Its constructor runs in a fixed order: the global
 * rules and lookup tables are reset before the template file loads, and the template is attached
 * and the transcript subscribed before LoadProjects runs. Helpers such as Apply clear the reports,
 * wrap ApplyPendingSettings in BatchStart and BatchSummary, and return the lines reported in
 * between.
 */
#include "ModelHarness.h"

#include "runtime/client/Enums.h"
#include "templates/TemplateHarness.h"

#include <sstream>

namespace model_test {

namespace fs = std::filesystem;

fs::path SourceDir() {
    return harness::SourceDir();
}

fs::path VbideFixtures() {
    return SourceDir() / "tests/vbide/fixtures";
}

fs::path ModelFixtures() {
    return SourceDir() / "tests/engine/fixtures";
}

std::string ReadFile(const fs::path& path) {
    return harness::ReadBytes(path);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The parent folders are created first, so a file can be written into a folder that does not
    // exist yet.
    fs::create_directories(path.parent_path());
    harness::WriteBytes(path, bytes);
}

void WriteTemplatesAndModuleProject(const fs::path& templateDir, const std::string& templates,
                                    const fs::path& projectDir) {
    // The caller's templates come after a CRLF at the end of the shipped file, so every shipped
    // template is still defined and the added ones follow it.
    WriteFile(templateDir / "t.dat",
              ReadFile(SourceDir() / "templates/Template.dat") + "\r\n" + templates);
    WriteFile(projectDir / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\nName=\"P\"\r\n");
}

// For each (name, count) entry the project gets one Module line and a module with empty public
// Subs P1 to Pcount. For example {{"modA", 2}} gives modA.bas holding P1 and P2. A count of 0
// gives a module with only its header, and an empty list gives a Gen.vbp holding only its Type and
// Name lines.
void GenerateProject(const fs::path& dir, const std::vector<std::pair<std::string, int>>& modules) {
    std::string vbp = "Type=Exe\r\n";
    for (const auto& [name, count] : modules) {
        vbp += "Module=" + name + "; " + name + ".bas\r\n";
        std::string code = "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n";
        for (int i = 1; i <= count; ++i)
            code += "\r\nPublic Sub P" + std::to_string(i) + "()\r\nEnd Sub\r\n";
        WriteFile(dir / (name + ".bas"), code);
    }
    WriteFile(dir / "Gen.vbp", vbp + "Name=\"Gen\"\r\n");
}

// These values are process-wide globals that persist between tests. Every Model sets them again,
// so a change a test makes, such as clearing gbSkipReadOnly, lasts only until the next Model is
// built.
void UseDefaultRules() {
    using namespace MRules;
    geModSeverityDefault = 2;
    geModRetryDefault = 1;
    geSeverityDefault = 2;
    geRetryDefault = 1;
    geTraceDefault = 2;
    gbTemplatePrecedence = false;
    gbSeverityPrecedence = false;
    gbRetryPrecedence = false;
    gbTracePrecedence = false;
    gbBoundaryExpert = true;
    geBoundaryDefault = 1;
    gbBoundaryFirewallPrecedence = false;
    gbBoundaryPrecedence = true;
    glLineNumberAction = 1;
    glLineNumberWhat = 0;
    glLineNumberInterval = 2;
    gbLineNumberSkipData = true;
    gbLineNumberSkipEnd = true;
    gbLineNumberSkipShort = true;
    glLineNumberSkipShortSize = 2;
    gbSkipReadOnly = true;
    gsDefaultModTemplate = "Module";
    gsDefaultProcTemplate = "Standard";
}

void FillTemplateTables(CTemplate& oTemplate) {
    std::vector<vb::String> asModule, asProc;
    oTemplate.GetModuleTemplates(asModule);
    oTemplate.GetProcTemplates(asProc);
    // Fresh tables replace the previous ones, so no entries are left over from an earlier template
    // file; "(none)" is 0 in both.
    MRizovar::goLookupModTemplates = std::make_shared<CXLookup>();
    MRizovar::goLookupProcTemplates = std::make_shared<CXLookup>();
    MRizovar::goLookupModTemplates->Add("(none)", 0);
    MRizovar::goLookupProcTemplates->Add("(none)", 0);
    // n is shared by both loops, so procedure template ids continue after the module ids. With
    // module templates A and B and procedure template C, the ids are A=1, B=2 and C=3. Empty names
    // are skipped without using up an id.
    std::int32_t n = 0;
    for (const auto& s : asModule)
        if (!s.empty()) MRizovar::goLookupModTemplates->Add(s, ++n, s);
    for (const auto& s : asProc)
        if (!s.empty()) MRizovar::goLookupProcTemplates->Add(s, ++n, s);
}

// --- the transcript -------------------------------------------------------------

namespace {

// The first part is written with no separator and each later part after one space. For example
// Line("Progress", 50, "Load") gives "Progress 50 Load".
template <class... T> std::string Line(const T&... parts) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << parts, first = false), ...);
    return out.str();
}

} // namespace

void Transcript::ProgressStart() {
    lines.push_back("ProgressStart");
}
void Transcript::ProgressEnd() {
    lines.push_back("ProgressEnd");
}
void Transcript::Progress(std::int16_t Percent, const vb::String& Caption) {
    lines.push_back(Line("Progress", Percent, Caption));
}
void Transcript::EnumProjectsProc(std::int32_t hProject, const vb::String& sTitle,
                                  std::int32_t nType) {
    lines.push_back(Line("EnumProjectsProc", hProject, sTitle, nType));
}
void Transcript::EnumComponentsExBOF() {
    lines.push_back("EnumComponentsExBOF");
}
void Transcript::EnumComponentsExEOF() {
    lines.push_back("EnumComponentsExEOF");
}
void Transcript::EnumComponentsExProc(std::int32_t hComponent, std::int32_t nComponentType,
                                      const vb::String& sTitle, std::int32_t lInstancing,
                                      bool bReadOnly, vb::Date dModified,
                                      const vb::String& sFileName) {
    // The date is shown only as dated or undated and the file by its name alone, so the line does
    // not depend on the temporary folder or on file times.
    lines.push_back(Line("EnumComponentsExProc", hComponent, nComponentType, sTitle, lInstancing,
                         bReadOnly ? "ReadOnly" : "-", dModified.value > 0 ? "dated" : "undated",
                         fs::path(sFileName).filename().string()));
}
void Transcript::EnumComponentsBOF(std::int32_t hProject) {
    lines.push_back(Line("EnumComponentsBOF", hProject));
}
void Transcript::EnumComponentsEOF(std::int32_t hProject) {
    lines.push_back(Line("EnumComponentsEOF", hProject));
}
void Transcript::EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent,
                                    const vb::String& sTitle, std::int32_t nType) {
    lines.push_back(Line("EnumComponentsProc", hProject, hComponent, sTitle, nType));
}
void Transcript::EnumProceduresError(std::int32_t hComponent, const vb::String& sErrorContext,
                                     std::int32_t lError, const vb::String&,
                                     const vb::String& sErrorSource) {
    // The description argument is left out. The "|" marks where the context ends, so an empty
    // context still shows.
    lines.push_back(
        Line("EnumProceduresError", hComponent, sErrorContext + "|", lError, sErrorSource));
}
void Transcript::EnumProceduresBOF() {
    lines.push_back("EnumProceduresBOF");
}
void Transcript::EnumProceduresEOF() {
    lines.push_back("EnumProceduresEOF");
}
void Transcript::EnumProceduresProc(std::int32_t hProcedure, bool bDirty,
                                    const vb::String& sPROCEDURE, const vb::String& sProcType,
                                    std::int32_t nScope, const CProcSettings& oProcSettings) {
    // Name and type end with "|", so an empty type still leaves a visible field.
    lines.push_back(Line("EnumProceduresProc", hProcedure, bDirty ? "dirty" : "clean",
                         sPROCEDURE + "|" + sProcType + "|", nScope,
                         oProcSettings.sTemplateSelectionName()));
}

std::vector<std::string> Transcript::Take() {
    std::vector<std::string> taken;
    // The swap hands back the collected lines without copying them and leaves lines empty for the
    // next Take.
    taken.swap(lines);
    return taken;
}

// --- the model ------------------------------------------------------------------

Model::Model(const fs::path& fixtures, const std::string& file, const fs::path& templateFile)
    : dir_(temp.path()) {
    // Tests write and save into this copy, so the fixtures in the source tree are left as they
    // are. dir_ can take temp.path() in the initializer list only because temp is declared before
    // it.
    fs::copy(fixtures, dir_, fs::copy_options::recursive);
    MRizovar::Initialize();
    UseDefaultRules();
    // Report lines, including those raised while the template file loads just below, go into
    // events.reports.
    oTemplate->ReportError.Connect([this](const vb::String& s) { events.reports.push_back(s); });
    oTemplate->LoadTemplateFile(
        (templateFile.empty() ? SourceDir() / "templates/Template.dat" : templateFile).string());
    FillTemplateTables(*oTemplate);
    vbe.Open(dir_ / file);
    model.oTemplate = oTemplate;
    model.Subscribe(events);
    model.LoadProjects(vbe);
}

void Model::SetEveryTemplate(const vb::String& sTemplate) {
    // Handles are tried from 1 upward until ProcTemplate throws, so the loop reaches every
    // procedure only while handles run without gaps.
    for (std::int32_t h = 1;; ++h) {
        try {
            model.ProcTemplate(h, sTemplate);
        } catch (const vb::Error&) {
            break;
        }
    }
}

void Model::WriteModuleBlock(std::int32_t hComponent) {
    model.LoadComponent(hComponent);
    const std::int32_t h = ProcedureHandle(hComponent, "(declarations)");
    model.ProcTemplate(h, "Module");
    model.BoundaryId(h, cvnBoundaryNone);
    model.SeverityId(h, cvnSeverityNormal);
    model.RetryType(h, cvnRetryLine);
    // The reports are cleared before the batch, so back() is this batch's own summary line.
    events.reports.clear();
    oTemplate->BatchStart();
    model.ApplyPendingSettings(h);
    oTemplate->BatchSummary();
    EXPECT_EQ(events.reports.back(), "1 Procedures Processed - No Failures\r\n")
        << testing::PrintToString(events.reports);
}

Model::~Model() {
    model.Unsubscribe(events);
}

std::int32_t Model::ComponentHandle(const std::string& name) {
    // The first handle that throws ends the search: a test failure is recorded and 0 is returned,
    // which is never a handle because the search starts at 1.
    for (std::int32_t h = 1;; ++h) {
        try {
            if (model.ComponentName(h) == name) return h;
        } catch (const vb::Error&) {
            ADD_FAILURE() << "no component " << name;
            return 0;
        }
    }
}

namespace {

// Collects the procedure rows of one EnumProcedures call.
struct Rows : CIDEHandlerEvents {
    // Each procedure gives two entries under one handle: its plain name and its name with the type
    // in brackets. For example, Property Get Quantity gives "Quantity" and "Quantity [Property
    // Get]". A plain name matches the first procedure that has it.
    std::vector<std::pair<std::int32_t, std::string>> rows;
    std::vector<std::string> texts;
    void EnumProceduresProc(std::int32_t h, bool, const vb::String& sName, const vb::String& sType,
                            std::int32_t nScope, const CProcSettings&) override {
        rows.emplace_back(h, sName);
        rows.emplace_back(h, sName + " [" + sType + "]");
        texts.push_back(sName + "|" + sType + "|" + std::to_string(nScope));
    }
};

} // namespace

std::int32_t Model::ProcedureHandle(std::int32_t hComponent, const std::string& name) {
    Rows rows;
    // rows is subscribed only around this one call, and is removed again before it goes out of
    // scope. This method does not load the component, unlike Procedures, so the caller loads it
    // first.
    model.Subscribe(rows);
    model.EnumProcedures(hComponent);
    model.Unsubscribe(rows);
    for (const auto& [h, text] : rows.rows)
        if (text == name) return h;
    ADD_FAILURE() << "no procedure " << name;
    return 0;
}

std::vector<std::string> Model::Procedures(std::int32_t hComponent) {
    model.LoadComponent(hComponent);
    Rows rows;
    model.Subscribe(rows);
    model.EnumProcedures(hComponent);
    model.Unsubscribe(rows);
    return rows.texts;
}

std::vector<std::string> Model::Apply(std::int32_t hComponent, bool bRefresh,
                                      std::int32_t eAction) {
    events.reports.clear();
    oTemplate->BatchStart();
    // This differs from ApplyGroup only in passing hComponent and false, where ApplyGroup passes 0
    // and true.
    model.ApplyPendingSettings(0, hComponent, 0, false, bRefresh, eAction);
    oTemplate->BatchSummary();
    return events.reports;
}

std::vector<std::string> Model::ApplyGroup(bool bRefresh, std::int32_t eAction) {
    events.reports.clear();
    oTemplate->BatchStart();
    model.ApplyPendingSettings(0, 0, 0, true, bRefresh, eAction);
    oTemplate->BatchSummary();
    return events.reports;
}

void Model::Save() {
    const auto failures = vbe.SaveChanges();
    // Each file SaveChanges could not write is recorded as a non-fatal failure, so the test goes
    // on and every such file is named.
    for (const auto& f : failures)
        ADD_FAILURE() << "not saved: " << f.file << ": " << f.message;
}

} // namespace model_test
