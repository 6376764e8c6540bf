// The two printed reports, "Project Summary" and "Procedure Properties":
// one document each through the paged report writer, with the column
// layout of the main window's lists and names in ascending order.

#include "engine/CIDEHandler.h"
#include "engine/MRizovar.h"
#include "platform/vb/Date.h"
#include "platform/vb/FileDateTime.h"
#include "platform/vb/Number.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBProject.h"
#include "runtime/client/ErrorBlock.h"
#include "util/Addresses.h"
#include "util/CXLookup.h"
#include "util/CXPrint.h"
#include "util/MXFile.h"

#include <algorithm>
#include <memory>

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

constexpr std::int32_t kTwips = 1;
constexpr std::size_t kSummaryColumns = 5;    // of the module list
constexpr std::size_t kPropertiesColumns = 8; // of the procedure list
constexpr std::int16_t kComponentLines = 10;  // kept together on a page where they fit
constexpr int kSubscriptOutOfRange = 9;

// The writer of one report in twips, with the page's margins, a header and
// footer of the report's own version line and title, the maker's address,
// page number, date and time, and bold lines with half a line after them
// to begin with.
std::unique_ptr<CXPrint> StartReport(const ReportPage& oPage, const char* sVersion,
                                     const char* sTitle) {
    oPage.oPrinter.ScaleMode(kTwips);
    auto oPrint = std::make_unique<CXPrint>(oPage.oPrinter);
    // Thousandths of an inch to twips.
    oPrint->LeftMargin(vb::CLng(oPage.lLeftMargin * 1.44));
    oPrint->TopMargin(vb::CLng(oPage.lTopMargin * 1.44));
    oPrint->RightMargin(vb::CLng(oPage.lRightMargin * 1.44));
    oPrint->BottomMargin(vb::CLng(oPage.lBottomMargin * 1.44));
    oPrint->Header(sVersion, "", addresses::kWebAddress);
    oPrint->Footer(sTitle, "Page &[Page]", "&[Date] &[Time]");
    oPrint->SpaceAfter = 0.5;
    oPrint->FontBold = true;
    return oPrint;
}

// Printed column i starts where list column i + 1 starts on screen.
void SetColumns(CXPrint& oPrint, const ColumnWidths& widths, std::size_t n) {
    if (widths.size() < n) vb::Raise(kSubscriptOutOfRange);
    std::vector<std::int32_t> x(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i)
        x[i] = vb::CLng(double(x[i - 1]) + widths[i - 1]);
    oPrint.SetColumns(x);
}

using Named = std::vector<std::pair<vb::String, std::int32_t>>;

// The handles in ascending order of their names, letter case ignored;
// equal names keep the order they came in.
std::vector<std::int32_t> ByName(Named items) {
    for (auto& item : items)
        item.first = vb::LCase(item.first);
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> handles;
    handles.reserve(items.size());
    for (const auto& item : items)
        handles.push_back(item.second);
    return handles;
}

// What the summary prints of one file: "ReadOnly" or nothing, the date and
// time it was last changed, and its name; "n/a" three times for a file slot
// without a name.
struct FileFacts {
    vb::String ReadOnly;
    vb::String Modified;
    vb::String FileName;
};

FileFacts FileFactsOf(const vb::String& sFile) {
    FileFacts facts{{}, {}, sFile};
    Procedure proc(msModule, "FileFacts");
    proc.Run([&] {
        if (sFile.empty()) {
            facts = {"n/a", "n/a", "n/a"};
            return;
        }
        if (MXFile::FileReadOnly(sFile)) facts.ReadOnly = "ReadOnly";
        facts.Modified = vb::Format(vb::FileDateTime(sFile), "yyyy/mm/dd hh:mm:ss");
    });
    return facts;
}

} // namespace

std::vector<std::int32_t> CIDEHandler::ComponentsByName(std::int32_t hProject,
                                                        std::int32_t lFolder) {
    Named components;
    const ProjectEntry& p = Project(hProject);
    for (std::int32_t h = p.firstComponent; h >= 1 && h <= p.lastComponent; ++h) {
        if (Component(h).folder == lFolder) components.emplace_back(Component(h).name, h);
    }
    return ByName(std::move(components));
}

void CIDEHandler::PrintProjects(const ReportPage& oPage, const ColumnWidths& lvwMods,
                                std::int32_t hProject) {
    Procedure proc(msModule, "PrintProjects");
    proc.Run([&] {
        const auto writer = StartReport(oPage, "Corvane Rizovar 3.1", "Project Summary");
        CXPrint& oPrint = *writer;
        SetColumns(oPrint, lvwMods, kSummaryColumns);
        oPrint.PrintColumns({"Project", "Type", "", "ReadOnly", "Modified", "FileName"});
        oPrint.FontBold = false;
        oPrint.ColumnIsPath(5, true);

        const ProjectEntry& p = Project(hProject);
        vbide::VBProject& project = *p.project;
        const FileFacts projectFile = FileFactsOf(project.FileName());
        oPrint.PrintColumns({project.Name(), MRizovar::VBProjectTypeName(project.Type()), "",
                             projectFile.ReadOnly, projectFile.Modified, projectFile.FileName});

        oPrint.FontBold = true;
        oPrint.PrintColumns({"Module", "Type", "Instancing", "ReadOnly", "Modified", "FileName"});
        oPrint.FontBold = false;
        oPrint.SpaceAfter = 0.5;
        if (p.firstComponent > 0) {
            for (std::int32_t lFolder = ftForms; lFolder <= ftRelatedDocuments; ++lFolder) {
                for (std::int32_t h : ComponentsByName(hProject, lFolder)) {
                    const ComponentEntry& c = Component(h);
                    vbide::VBComponent& component = *c.component;
                    const vb::String sName = c.name;
                    const vb::String sType = MRizovar::VBComponentTypeName(component.Type());
                    const vb::String sInstancing = MRizovar::InstancingTypeName(c.instancing);
                    const std::int16_t nFiles = component.FileCount();
                    if (nFiles < 1) {
                        oPrint.SpaceAfter = 0.5;
                        oPrint.PrintColumns({sName, sType, sInstancing, "", "", ""});
                        continue;
                    }
                    // The files of one component stay close; half a line
                    // after the last.
                    for (std::int16_t k = 1; k <= nFiles; ++k) {
                        oPrint.SpaceAfter = k == nFiles ? 0.5f : 0.0f;
                        const FileFacts f = FileFactsOf(component.FileNames(k));
                        if (k == 1)
                            oPrint.PrintColumns(
                                {sName, sType, sInstancing, f.ReadOnly, f.Modified, f.FileName});
                        else
                            oPrint.PrintColumns({"", "", "", f.ReadOnly, f.Modified, f.FileName});
                    }
                }
            }
        }
        oPrint.Finish();
    });
}

void CIDEHandler::PrintSettings(const ReportPage& oPage, const ColumnWidths& lvwProcs,
                                const CXLookup& oLookupBoundary, const CXLookup& oLookupSeverity,
                                const CXLookup& oLookupRetry, const CXLookup& oLookupTrace,
                                std::int32_t hProject, std::int32_t hComponent) {
    Procedure proc(msModule, "PrintSettings");
    proc.Run([&] {
        const auto writer = StartReport(oPage, "Corvane Rizovar 3.0", "Procedure Properties");
        CXPrint& oPrint = *writer;
        vbide::VBProject& project = *Project(hProject).project;
        oPrint.PrintLine(project.Name() + " - " + MRizovar::VBProjectTypeName(project.Type()));
        SetColumns(oPrint, lvwProcs, kPropertiesColumns);

        auto print = [&](std::int32_t h) {
            PrintComponent(oPrint, h, oLookupBoundary, oLookupSeverity, oLookupRetry, oLookupTrace);
        };
        if (hComponent > 0) {
            LoadComponent(hComponent);
            print(hComponent);
        } else if (Project(hProject).firstComponent > 0) {
            ForceLoadProjectComponents(hProject);
            for (std::int32_t lFolder = ftForms; lFolder <= ftRelatedDocuments; ++lFolder) {
                for (std::int32_t h : ComponentsByName(hProject, lFolder)) {
                    oPrint.CheckPage(kComponentLines);
                    print(h);
                }
            }
        }
        oPrint.Finish();
    });
}

// The component's title, its column headings, a row of pending settings
// for each procedure record and a blank line.
void CIDEHandler::PrintComponent(CXPrint& oPrint, std::int32_t hComponent,
                                 const CXLookup& oLookupBoundary, const CXLookup& oLookupSeverity,
                                 const CXLookup& oLookupRetry, const CXLookup& oLookupTrace) {
    Procedure proc(msModule, "PrintComponent");
    proc.Run([&] {
        if (!MRizovar::goLookupLocked) vb::Raise(91); // the value tables come first
        const CXLookup& oLookupLocked = *MRizovar::goLookupLocked;
        const ComponentEntry& c = Component(hComponent);
        oPrint.SpaceAfter = 0.5;
        oPrint.FontBold = true;
        oPrint.PrintLine(c.name + " - " + MRizovar::InstancingTypeName(c.instancing) + " " +
                         MRizovar::VBComponentTypeName(c.component->Type()));
        oPrint.PrintColumns({"Procedure", "Type", "Scope", "Template", "Locked", "Boundary",
                             "Severity", "Retry", "Trace"});
        oPrint.FontBold = false;
        oPrint.SpaceAfter = 0;
        if (c.firstProcedure > 0) {
            Named procedures;
            for (std::int32_t h = c.firstProcedure; h <= c.lastProcedure; ++h) {
                const ProcedureEntry& p = Proc(h);
                procedures.emplace_back(
                    p.kind == pkDeclarations ? vb::String("(declarations)") : p.member->Name(), h);
            }
            for (std::int32_t h : ByName(std::move(procedures))) {
                const ProcedureEntry& p = Proc(h);
                const CProcSettings& P = p.pending;
                const bool bDeclarations = p.kind == pkDeclarations;
                oPrint.PrintColumns({
                    bDeclarations ? vb::String("(declarations)") : p.member->Name(),
                    bDeclarations ? vb::String() : p.procType,
                    bDeclarations ? vb::String() : MRizovar::ScopeTypeName(p.member->Scope()),
                    P.sTemplate(),
                    oLookupLocked.LookupDisplayName(P.eLocked()),
                    oLookupBoundary.LookupItem(P.eBoundary()),
                    oLookupSeverity.LookupItem(P.eSeverity()),
                    oLookupRetry.LookupItem(P.eRetry()),
                    oLookupTrace.LookupDisplayName(P.eTrace()),
                });
            }
        }
        oPrint.PrintBlank();
    });
}
