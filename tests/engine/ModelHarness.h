#pragma once
// A project model over fixture projects copied to a temporary folder, with
// the shipped template file, the default rules and a transcript of every
// event the model and the template engine raise.

#include "engine/CIDEHandler.h"
#include "engine/MRizovar.h"
#include "platform/vbide/model/Environment.h"
#include "support/TempDir.h"
#include "templates/CProcSettings.h"
#include "templates/MRules.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model_test {

std::filesystem::path SourceDir();
std::filesystem::path VbideFixtures(); // the development environment's fixtures
std::filesystem::path ModelFixtures(); // this folder's own

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The shipped template file with `templates` after it, as "t.dat" in
// `templateDir`, and in `projectDir` a project "P.vbp" of the one module
// modA (modA.bas, which the caller writes).
void WriteTemplatesAndModuleProject(const std::filesystem::path& templateDir,
                                    const std::string& templates,
                                    const std::filesystem::path& projectDir);

// A folder holding one standard EXE project "Gen.vbp" with one standard
// module per entry: its name and the number of Subs it holds.
void GenerateProject(const std::filesystem::path& dir,
                     const std::vector<std::pair<std::string, int>>& modules);

// The title lines of the procedure properties of the fixture "Report"
// (project "Billing"): the project's, then each component's in folder and
// name order.
inline const std::vector<std::string> kReportTitles = {
    "Billing - ActiveX DLL",
    "frmabout -  Form Module",
    "frmMain -  Form Module",
    "modalpha -  Standard Module",
    "modZeta -  Standard Module",
    "cAccount - Private Class Module",
    "CInvoice - MultiUse Class Module",
};

// The rules as a fresh installation has them, and the default templates
// of the shipped file.
void UseDefaultRules();
// The value tables of a template file, as the main window fills them.
void FillTemplateTables(CTemplate& oTemplate);

// Every event of the model, one line each; the template engine's report
// lines go into `reports`.
struct Transcript : CIDEHandlerEvents {
    std::vector<std::string> lines;
    std::vector<std::string> reports;

    void ProgressStart() override;
    void ProgressEnd() override;
    void Progress(std::int16_t Percent, const vb::String& Caption) override;
    void EnumProjectsProc(std::int32_t hProject, const vb::String& sTitle,
                          std::int32_t nType) override;
    void EnumComponentsExBOF() override;
    void EnumComponentsExEOF() override;
    void EnumComponentsExProc(std::int32_t hComponent, std::int32_t nComponentType,
                              const vb::String& sTitle, std::int32_t lInstancing, bool bReadOnly,
                              vb::Date dModified, const vb::String& sFileName) override;
    void EnumComponentsBOF(std::int32_t hProject) override;
    void EnumComponentsEOF(std::int32_t hProject) override;
    void EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent,
                            const vb::String& sTitle, std::int32_t nType) override;
    void EnumProceduresError(std::int32_t hComponent, const vb::String& sErrorContext,
                             std::int32_t lError, const vb::String& sErrorDesc,
                             const vb::String& sErrorSource) override;
    void EnumProceduresBOF() override;
    void EnumProceduresEOF() override;
    void EnumProceduresProc(std::int32_t hProcedure, bool bDirty, const vb::String& sPROCEDURE,
                            const vb::String& sProcType, std::int32_t nScope,
                            const CProcSettings& oProcSettings) override;

    // Lines since the last Take, and forgets them.
    std::vector<std::string> Take();
};

// A model over the projects of one project or group file, copied with its
// whole fixture folder into a temporary one.
class Model {
public:
    // `fixtures`: a folder to copy; `file`: the project or group to open in
    // the copy.
    // `templateFile`: the template file to open, by default the shipped one.
    Model(const std::filesystem::path& fixtures, const std::string& file,
          const std::filesystem::path& templateFile = {});
    ~Model();

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    std::string Read(const std::string& name) const { return ReadFile(Path(name)); }

    // Handles by the names the events give.
    std::int32_t ComponentHandle(const std::string& name);
    // "Name" or "Name [Property Get]" (the type text); "(declarations)".
    std::int32_t ProcedureHandle(std::int32_t hComponent, const std::string& name);
    // Loads the component and lists its procedures as "name|type|scope".
    std::vector<std::string> Procedures(std::int32_t hComponent);

    // Applies pending settings in one batch and returns the report lines.
    std::vector<std::string> Apply(std::int32_t hComponent, bool bRefresh = false,
                                   std::int32_t eAction = lnaRule);
    std::vector<std::string> ApplyGroup(bool bRefresh = false, std::int32_t eAction = lnaRule);
    // Writes every changed module back to its file.
    void Save();
    // Every procedure's pending template set to `sTemplate`.
    void SetEveryTemplate(const vb::String& sTemplate);
    // The shipped module template's block, every value given, written into
    // the component's declarations section in a pass of its own, as the
    // add-in's first session leaves it: the blocks of the shipped procedure
    // templates use the names it declares.
    void WriteModuleBlock(std::int32_t hComponent);

    testing_support::TempDir temp;
    std::filesystem::path dir_;
    vbide::Environment vbe;
    std::shared_ptr<CTemplate> oTemplate = std::make_shared<CTemplate>();
    CIDEHandler model;
    Transcript events;
};

} // namespace model_test
