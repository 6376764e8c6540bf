// The two printed reports on the recording printer (100 twips a character,
// 120 in bold, 240 a line; Letter paper, margins of 720): their texts,
// columns, order, spacing and page breaks; a report that fails part-way
// reaches no printer; and once through the "PDF" printer.

#include "ModelHarness.h"
#include "UnsavedProjects.h"
#include "engine/MRizovar.h"
#include "forms/QtApp.h"
#include "platform/vb/Date.h"
#include "platform/vb/FileDateTime.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedServices.h"
#include "templates/TemplateHarness.h"
#include "util/Addresses.h"
#include "util/ui/QtPrinter.h"

#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using model_test::Model;
using Lines = std::vector<std::string>;

// Where things stand on a page with margins of 720 twips.
constexpr double kHeaderY = 720;
constexpr double kBodyY = 1220;
constexpr double kFooterY = 15840 - 720 - 240;
const ColumnWidths kModWidths = {1500, 1700, 1300, 1100, 2100};
const ColumnWidths kProcWidths = {1600, 1500, 900, 1200, 900, 1200, 1100, 1100};

// One printed line: the texts at one height of a page, left to right.
struct Row {
    double y = 0;
    std::vector<double> x;
    std::vector<std::string> cells;
    bool bold = false;

    // The cells joined by "|"; a path as its file name alone.
    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::string cell = cells[i];
            if (!cell.empty() && cell[0] == '/') cell = cell.substr(cell.rfind('/') + 1);
            text += (i ? "|" : "") + cell;
        }
        return text;
    }
};

std::vector<Row> Rows(const printing::PrintedPage& page) {
    std::vector<Row> rows;
    for (const printing::PrintedText& t : page) {
        if (rows.empty() || rows.back().y != t.y) rows.push_back({t.y, {}, {}, t.bold});
        rows.back().x.push_back(t.x);
        rows.back().cells.push_back(t.text);
    }
    return rows;
}

// The body of a page: its rows without header and footer.
std::vector<Row> Body(const printing::PrintedPage& page) {
    std::vector<Row> body;
    for (const Row& r : Rows(page))
        if (r.y != kHeaderY && r.y != kFooterY) body.push_back(r);
    return body;
}

Lines Texts(const std::vector<Row>& rows) {
    Lines texts;
    for (const Row& r : rows)
        texts.push_back(r.Text());
    return texts;
}

std::string Modified(const fs::path& file) {
    return vb::Format(vb::FileDateTime(file.string()), "yyyy/mm/dd hh:mm:ss");
}

class ReportTest : public ::testing::Test {
protected:
    ReportTest() {
        goErrorHandler = &handler;
        harness::FillValueTables();
    }
    ~ReportTest() override { goErrorHandler = nullptr; }

    void PrintSettings(Model& m, std::int32_t hComponent, printing::PrinterSurface& on) {
        m.model.PrintSettings(ReportPage{on}, kProcWidths, *MRizovar::goLookupBoundary,
                              *MRizovar::goLookupSeverity, *MRizovar::goLookupRetry,
                              *MRizovar::goLookupTrace, 1, hComponent);
    }
    void PrintSettings(Model& m, std::int32_t hComponent = 0) {
        PrintSettings(m, hComponent, printer);
    }
    // The one document printed, page by page.
    const std::vector<printing::PrintedPage>& Document() {
        EXPECT_EQ(printer.documents.size(), 1u);
        static const std::vector<printing::PrintedPage> none;
        return printer.documents.empty() ? none : printer.documents[0];
    }

    testing_support::ScriptedServices services; // the clock: 2026-12-14 09:48
    testing_support::RecordingPrinter printer;
    ScriptedHandler handler; // answers 2 (cancel) unless told
    Model m{model_test::ModelFixtures() / "Report", "Billing.vbp"};
};

TEST_F(ReportTest, ProjectSummaryListsTheProjectAndEachFileInFolderAndNameOrder) {
    fs::permissions(m.Path("modalpha.bas"), fs::perms::owner_read | fs::perms::group_read);
    m.model.PrintProjects(ReportPage{printer}, kModWidths, 1);
    ASSERT_EQ(Document().size(), 1u);
    const std::vector<Row> rows = Rows(Document()[0]);

    // Header and footer: the version line, the maker's address at the right
    // margin, the title, page number, date and time.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().Text(), std::string("Corvane Rizovar 3.1||") + addresses::kWebAddress);
    EXPECT_EQ(rows.front().x.back(), 12240 - 720 - 100.0 * std::strlen(addresses::kWebAddress));
    EXPECT_EQ(rows.back().Text(), "Project Summary|Page 1|14-Dec-26 09:48");
    EXPECT_EQ(rows.back().y, kFooterY);

    auto modified = [&](const char* file) { return Modified(m.Path(file)); };
    const Lines expected = {
        "Project|Type||ReadOnly|Modified|FileName",
        "Billing|ActiveX DLL|||" + modified("Billing.vbp") + "|Billing.vbp",
        "Module|Type|Instancing|ReadOnly|Modified|FileName",
        "frmabout|Form Module|||" + modified("frmabout.frm") + "|frmabout.frm",
        "frmMain|Form Module|||" + modified("frmMain.frm") + "|frmMain.frm",
        "||||" + modified("frmMain.frx") + "|frmMain.frx",
        "modalpha|Standard Module||ReadOnly|" + modified("modalpha.bas") + "|modalpha.bas",
        "modZeta|Standard Module|||" + modified("modZeta.bas") + "|modZeta.bas",
        "cAccount|Class Module|Private||" + modified("cAccount.cls") + "|cAccount.cls",
        "CInvoice|Class Module|MultiUse||" + modified("CInvoice.cls") + "|CInvoice.cls",
    };
    const std::vector<Row> body = Body(Document()[0]);
    EXPECT_EQ(Texts(body), expected);

    // Columns start where the list's columns start on screen; headings bold.
    ASSERT_EQ(body.size(), expected.size());
    EXPECT_EQ(body[0].x, (std::vector<double>{720, 2220, 3920, 5220, 6320, 8420}));
    EXPECT_TRUE(body[0].bold && body[2].bold && !body[1].bold && !body[3].bold);
    // Every block ends with half a line; the files of one form stay close.
    std::vector<double> steps;
    for (std::size_t i = 1; i < body.size(); ++i)
        steps.push_back(body[i].y - body[i - 1].y);
    EXPECT_EQ(body[0].y, kBodyY);
    EXPECT_EQ(steps, (std::vector<double>{360, 360, 360, 360, 240, 360, 360, 360, 360}));
}

// A file without a name yet prints "n/a" in its three columns, a component
// without files leaves them empty; a project without components prints its
// headings and its own row or line alone.
TEST_F(ReportTest, ProjectsNeverSavedAndProjectsWithoutComponents) {
    model_test::UnsavedEnvironment vbe;
    model_test::UnsavedProject& unsaved = vbe.AddProject("Project1");
    unsaved.Add("Module1", vbide::vbext_ct_StdModule, {});
    unsaved.Add("Form1", vbide::vbext_ct_VBForm, {""});
    vbe.AddProject("Empty", m.Path("Billing.vbp").string());
    CIDEHandler model;
    model.LoadProjects(vbe);

    model.PrintProjects(ReportPage{printer}, kModWidths, 1);
    model.PrintProjects(ReportPage{printer}, kModWidths, 2);
    model.PrintSettings(ReportPage{printer}, kProcWidths, *MRizovar::goLookupBoundary,
                        *MRizovar::goLookupSeverity, *MRizovar::goLookupRetry,
                        *MRizovar::goLookupTrace, 2, 0);
    ASSERT_EQ(printer.documents.size(), 3u);
    const std::string billing = Modified(m.Path("Billing.vbp"));
    const Lines expected[] = {
        {"Project|Type||ReadOnly|Modified|FileName", "Project1|Standard EXE||n/a|n/a|n/a",
         "Module|Type|Instancing|ReadOnly|Modified|FileName", "Form1|Form Module||n/a|n/a|n/a",
         "Module1|Standard Module||||"},
        {"Project|Type||ReadOnly|Modified|FileName",
         "Empty|Standard EXE|||" + billing + "|Billing.vbp",
         "Module|Type|Instancing|ReadOnly|Modified|FileName"},
        {"Empty - Standard EXE"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_EQ(printer.documents[i].size(), 1u) << i;
        EXPECT_EQ(Texts(Body(printer.documents[i][0])), expected[i]) << i;
    }
}

TEST_F(ReportTest, ProcedurePropertiesPrintThePendingSettingsOfOneComponent) {
    const std::int32_t hInvoice = m.ComponentHandle("CInvoice");
    m.model.LoadComponent(hInvoice);
    const std::int32_t hGet = m.ProcedureHandle(hInvoice, "Total [Property Get]");
    m.model.ProcTemplate(hGet, "Standard");
    m.model.BoundaryId(hGet, 3);
    m.model.SeverityId(hGet, 3);
    m.model.RetryType(hGet, 2);
    m.model.Trace(hGet, 2);
    m.model.Locked(m.ProcedureHandle(hInvoice, "Reset"), 2);

    PrintSettings(m, hInvoice);
    ASSERT_EQ(Document().size(), 1u);
    const std::vector<Row> rows = Rows(Document()[0]);
    EXPECT_EQ(rows.front().Text(), std::string("Corvane Rizovar 3.0||") + addresses::kWebAddress);
    EXPECT_EQ(rows.back().Text(), "Procedure Properties|Page 1|14-Dec-26 09:48");
    const std::vector<Row> body = Body(Document()[0]);
    // Names in order with letter case ignored, the declarations among them;
    // unset values print empty.
    EXPECT_EQ(Texts(body), (Lines{
                               "Billing - ActiveX DLL",
                               "CInvoice - MultiUse Class Module",
                               "Procedure|Type|Scope|Template|Locked|Boundary|Severity|Retry|Trace",
                               "(declarations)||||||||",
                               "Reset|Sub|Friend||Locked||||",
                               // equal names in the order the model holds them
                               "Total|Property Let|Public||||||",
                               "Total|Property Get|Public|Standard||Firewall|Fatal|Procedure|Trace",
                           }));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[2].x,
              (std::vector<double>{720, 2320, 3820, 4720, 5920, 6820, 8020, 9120, 10220}));
    EXPECT_TRUE(body[0].bold && body[1].bold && body[2].bold && !body[3].bold);
    // Title lines and headings have half a line after them, procedure rows
    // none; the component ends with a blank line.
    EXPECT_EQ(body[1].y - body[0].y, 360);
    EXPECT_EQ(body[3].y - body[2].y, 360);
    EXPECT_EQ(body[4].y - body[3].y, 240);
}

TEST_F(ReportTest, ProcedurePropertiesOfAProjectTakeEveryComponentInFolderAndNameOrder) {
    PrintSettings(m);
    Lines titles;
    for (const auto& page : Document())
        for (const Row& r : Body(page))
            if (r.cells.size() == 1 && r.bold) titles.push_back(r.Text());
    EXPECT_EQ(titles, model_test::kReportTitles);
    Lines zeta;
    bool inZeta = false;
    for (const Row& r : Body(Document()[0])) {
        if (r.cells.size() == 1)
            inZeta = r.Text() == "modZeta -  Standard Module";
        else if (inZeta)
            zeta.push_back(r.cells[0]);
    }
    EXPECT_EQ(zeta, (Lines{"Procedure", "(declarations)", "Alpha", "beta", "Gamma"}));
}

// A generated project "Gen" of `count` modules M01, M02, ... of `subs` Subs.
std::unique_ptr<Model> Generated(int count, int subs) {
    testing_support::TempDir dir;
    std::vector<std::pair<std::string, int>> modules;
    for (int i = 1; i <= count; ++i)
        modules.emplace_back((i < 10 ? "M0" : "M") + std::to_string(i), subs);
    model_test::GenerateProject(dir.path(), modules);
    return std::make_unique<Model>(dir.path(), "Gen.vbp");
}

TEST_F(ReportTest, AComponentStartsANewPageUnlessTenLinesStillFit) {
    // Modules of four Subs take 2160 twips each, and ten lines (2400) are
    // asked for before each. Five fit on the first page (the fifth ends at
    // 12380); the sixth would end at 14540, inside the limit of 14620, but
    // fewer than ten lines are left, so it starts the second page.
    auto gen = Generated(8, 4);
    PrintSettings(*gen);
    ASSERT_EQ(Document().size(), 2u);
    auto firstCells = [](const printing::PrintedPage& page) {
        Lines cells;
        for (const Row& r : Body(page))
            cells.push_back(r.cells[0]);
        return cells;
    };
    const Lines first = firstCells(Document()[0]);
    EXPECT_EQ(first.front(), "Gen - Standard EXE");
    EXPECT_EQ(first.back(), "P4"); // of M05
    EXPECT_EQ(std::count(first.begin(), first.end(), "P4"), 5);
    const Lines second = firstCells(Document()[1]);
    EXPECT_EQ(second.front(), "M06 -  Standard Module");
    EXPECT_EQ(Body(Document()[1]).front().y, kBodyY);
    EXPECT_EQ(Rows(Document()[1]).back().Text(), "Procedure Properties|Page 2|14-Dec-26 09:48");

    // The summary keeps nothing together: its rows simply run on.
    printer.documents.clear();
    auto long_ = Generated(60, 0);
    long_->model.PrintProjects(ReportPage{printer}, kModWidths, 1);
    ASSERT_EQ(Document().size(), 2u);
    const std::size_t onFirst = Body(Document()[0]).size();
    EXPECT_EQ(onFirst + Body(Document()[1]).size(), 63u); // headings, project, 60 modules
    // 14620 - 1220 = 13400 twips hold 37 rows of 360.
    EXPECT_EQ(onFirst, 37u);
    EXPECT_EQ(Body(Document()[1]).front().cells[0], "M35");
}

TEST_F(ReportTest, NarrowerListColumnsCutTheirTextsShorter) {
    ColumnWidths narrow = kModWidths;
    narrow[0] = 500; // four characters and the 100-twip gap
    m.model.PrintProjects(ReportPage{printer}, narrow, 1);
    const std::vector<Row> body = Body(Document()[0]);
    ASSERT_GT(body.size(), 4u);
    EXPECT_LT(body[3].cells[0].size(), std::string("frmabout").size());
    EXPECT_EQ(body[3].x[1], 720 + 500);

    printer.documents.clear();
    handler.results.push_back(2);
    EXPECT_THROW(m.model.PrintProjects(ReportPage{printer}, {1500, 1200}, 1), vb::Error)
        << "a list with fewer columns than the report has";
    EXPECT_TRUE(printer.documents.empty());
}

// Whatever fails part-way, the printer gets nothing and the error goes
// through the block: the writer's, then the collapse up through the
// report's, which leaves to the window's handler.
TEST_F(ReportTest, AReportThatFailsPartWayReachesNoPrinter) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> print;
        const char* handled;
        const char* report;
    } cases[] = {
        {"printer fails on a row", [&] { printer.failOnText = "modZeta"; },
         [&] { m.model.PrintProjects(ReportPage{printer}, kModWidths, 1); },
         "handle MXString.TrimToFit 482", "PrintProjects"},
        {"printer fails taking the document", [&] { printer.failOutput = true; },
         [&] { PrintSettings(m); }, "handle CXPrint.Finish 482", "PrintSettings"},
        {"a file gone from the disk", [&] { fs::remove(m.Path("modZeta.bas")); },
         [&] { m.model.PrintProjects(ReportPage{printer}, kModWidths, 1); },
         "handle CIDEHandler.FileFacts 53", "PrintProjects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        handler.calls.clear();
        EXPECT_THROW(c.print(), vb::Error);
        EXPECT_TRUE(printer.documents.empty());
        EXPECT_FALSE(printer.Printing());
        ASSERT_FALSE(handler.calls.empty());
        Lines handled;
        for (const std::string& call : handler.calls)
            if (call.rfind("handle", 0) == 0) handled.push_back(call);
        ASSERT_FALSE(handled.empty());
        EXPECT_EQ(handled.front(), c.handled); // then the collapse up to the report
        EXPECT_EQ(handled.back(), std::string("handle CIDEHandler.") + c.report + " 32000");
        printer.failOnText.clear();
        printer.failOutput = false;
    }
}

TEST_F(ReportTest, AFileThatCannotBeExaminedCanBeIgnored) {
    fs::remove(m.Path("frmMain.frx"));
    handler.results.push_back(5); // ignore: the row goes without its date
    m.model.PrintProjects(ReportPage{printer}, kModWidths, 1);
    const Lines texts = Texts(Body(Document().at(0)));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "|||||frmMain.frx"), texts.end());
}

// The same reports through the "PDF" printer, read back as a reader would.
TEST_F(ReportTest, BothReportsThroughThePdfPrinter) {
    TestApp();
    testing_support::TempDir folder;
    auto pdf = QtPrinter::Pdf(QString::fromStdString(folder.path()));
    m.model.PrintProjects(ReportPage{*pdf}, kModWidths, 1);
    const QString summary = pdf->LastFile();
    PrintSettings(m, 0, *pdf);
    const QString properties = pdf->LastFile();
    ASSERT_NE(summary, properties);

    auto text = [](const QString& file) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"});
        EXPECT_TRUE(reader.waitForFinished(30000));
        return QString::fromUtf8(reader.readAllStandardOutput()).toStdString();
    };
    // Each text in order, on its line where the layout keeps them together.
    auto inOrder = [](const std::string& all, const Lines& texts) {
        std::size_t at = 0;
        for (const std::string& t : texts) {
            at = all.find(t, at);
            if (at == std::string::npos) return t;
        }
        return std::string();
    };
    const std::string s = text(summary);
    EXPECT_EQ(inOrder(s, {"Corvane Rizovar 3.1", addresses::kWebAddress, "Project", "FileName",
                          "Billing", "ActiveX DLL", "frmabout", "frmMain", "frmMain.frx",
                          "modalpha", "modZeta", "cAccount", "Private", "CInvoice", "MultiUse",
                          "Project Summary", "Page 1", "14-Dec-26 09:48"}),
              "")
        << s;
    const std::string p = text(properties);
    EXPECT_EQ(
        inOrder(p, {"Corvane Rizovar 3.0", "Billing - ActiveX DLL", "frmabout - Form Module",
                    "Procedure", "Trace", "Form_Load", "modZeta - Standard Module",
                    "(declarations)", "Alpha", "beta", "Gamma", "CInvoice - MultiUse Class Module",
                    "Reset", "Friend", "Total", "Property Get", "Procedure Properties", "Page 1"}),
        "")
        << p;
}

} // namespace
