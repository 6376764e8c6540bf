// The Print command and the page setup: what the Print dialog offers for
// what is selected, which reports it prints and in which order, the stored
// margins they print within, and a print job that fails part-way.

#include "DialogFixture.h"
#include "addin/FPrintOption.h"
#include "addin/MOptions.h"
#include "addin/MPrintCommands.h"
#include "engine/ModelHarness.h"
#include "platform/forms/ListView.h"
#include "support/CaptionCheck.h"
#include "support/RecordingPrinter.h"
#include "templates/TemplateHarness.h"
#include "util/MXRegistry.h"
#include "util/ui/Printers.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogtest {
namespace {

using Lines = std::vector<std::string>;

// The fixture installs one recording printer as the only printer, reads the stored options and
// gives the two list views their columns. It loads the Billing project from the Report fixtures
// and keeps the CInvoice handle.
class PrintCommandTest : public DialogTest {
protected:
    PrintCommandTest() {
        // The raw pointer is kept before ownership moves into the installed printer list, so tests
        // can read what was printed.
        auto recorder = std::make_unique<testing_support::RecordingPrinter>();
        printer = recorder.get();
        std::vector<std::unique_ptr<printing::PrinterSurface>> printers;
        printers.push_back(std::move(recorder));
        printing::InstallPrinters(std::move(printers));
        // Initialize opens the two keys the destructor closes, and leaves every margin at 500 on
        // an empty store.
        MOptions::Initialize();
        harness::FillValueTables();
        // The module list view gets six fixed-width columns and the procedure list view nine, and
        // both are passed to PrintCommand.
        for (int width : {1500, 1700, 1300, 1100, 2100, 2000})
            lvwMods.AddColumn("", width);
        for (int width : {1600, 1500, 900, 1200, 900, 1200, 1100, 1100, 800})
            lvwProcs.AddColumn("", width);
        // A handle of 0 in these tests stands for a selected project with no component.
        hInvoice = m.ComponentHandle("CInvoice");
    }
    ~PrintCommandTest() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
    }

    // Runs the Print command; `act` answers the Print dialog.
    bool Print(std::int32_t hComponent, std::function<void(QWidget&)> act) {
        // The dialog is modal, so its handler is registered before PrintCommand and runs inside
        // the command's dialog loop.
        WhenShown("FPrintOption", std::move(act));
        return MPrintCommands::PrintCommand(&mainWindow, m.model, lvwMods, lvwProcs, 1, hComponent);
    }
    // Each document printed: its title (the footer's left text) and the
    // bold one-cell lines of its body (project and component titles).
    std::vector<Lines> Documents() const {
        std::vector<Lines> documents;
        for (const auto& pages : printer->documents) {
            Lines lines;
            // The title is found on the last page at x 720 and y 15840 - 720 - 240. A stored
            // margin of 500 prints as 720 twips (500 × 1.44), so this is the last line above the
            // bottom margin of an 11-inch (15840-twip) page. The title is inserted at the front of
            // the lines.
            for (const printing::PrintedText& t : pages.back())
                if (t.y == 15840 - 720 - 240 && t.x == 720) lines.insert(lines.begin(), t.text);
            // Body lines are bold texts containing " - ", the form of titles such as "Billing -
            // ActiveX DLL". The summary's document therefore holds only its title.
            for (const auto& page : pages)
                for (std::size_t i = 0; i < page.size(); ++i)
                    if (page[i].bold && page[i].text.find(" - ") != std::string::npos)
                        lines.push_back(page[i].text);
            documents.push_back(lines);
        }
        return documents;
    }
    // setChecked fires the box's toggled signal when its state changes, so the dialog's handlers
    // react as they would to a click.
    static void Check(QWidget& form, const char* box, bool on = true) {
        Child<QCheckBox>(form, box)->setChecked(on);
    }
    static bool Enabled(QWidget& form, const char* name) {
        return Child<QWidget>(form, name)->isEnabled();
    }

    model_test::Model m{model_test::ModelFixtures() / "Report", "Billing.vbp"};
    testing_support::RecordingPrinter* printer = nullptr;
    forms::ListView lvwMods, lvwProcs;
    std::int32_t hInvoice = 0;
};

TEST_F(PrintCommandTest, TheDialogOffersTheModuleOnlyWhenOneIsSelected) {
    for (bool bComponent : {true, false}) {
        SCOPED_TRACE(bComponent ? "a component selected" : "a project selected");
        Print(bComponent ? hInvoice : 0, [&](QWidget& form) {
            EXPECT_EQ(form.windowTitle(), "Print");
            EXPECT_EQ(Child<QLabel>(form, "lblPrinter")->text(), "Printer: Recorder");
            testing_support::ExpectWholeCaptions(&form);
            // Nothing is ticked when the dialog opens, so OK and both scope options start
            // disabled.
            EXPECT_FALSE(Enabled(form, "cmdOK"));
            EXPECT_FALSE(Enabled(form, "optProcSettingsModule"));
            EXPECT_FALSE(Enabled(form, "optProcSettingsProject"));
            Check(form, "chkProjectSummary");
            EXPECT_TRUE(Enabled(form, "cmdOK"));
            Check(form, "chkProjectSummary", false);
            EXPECT_FALSE(Enabled(form, "cmdOK"));
            Check(form, "chkProcSettings");
            EXPECT_TRUE(Enabled(form, "cmdOK"));
            // The module option is enabled and preselected only when a component was passed;
            // otherwise the project option is the checked one.
            EXPECT_EQ(Enabled(form, "optProcSettingsModule"), bComponent);
            EXPECT_TRUE(Enabled(form, "optProcSettingsProject"));
            EXPECT_EQ(Child<QRadioButton>(form, "optProcSettingsModule")->isChecked(), bComponent);
            EXPECT_EQ(Child<QRadioButton>(form, "optProcSettingsProject")->isChecked(),
                      !bComponent);
            Click(form, "cmdCancel");
        });
        // Cancelling prints nothing at all.
        EXPECT_TRUE(printer->documents.empty());
    }
}

TEST_F(PrintCommandTest, PrintsWhatWasChosenSummaryFirst) {
    // The project report has its title followed by the fixture's title list for every component.
    Lines project = {"Procedure Properties"};
    project.insert(project.end(), model_test::kReportTitles.begin(),
                   model_test::kReportTitles.end());
    const Lines invoice = {"Procedure Properties", "Billing - ActiveX DLL",
                           "CInvoice - MultiUse Class Module"};
    const Lines summary = {"Project Summary"};
    const struct {
        const char* what;
        bool bComponent;
        std::function<void(QWidget&)> act;
        std::vector<Lines> expected;
    } cases[] = {
        {"summary",
         true,
         [](QWidget& f) {
             Check(f, "chkProjectSummary");
             Click(f, "cmdOK");
         },
         {summary}},
        {"both, the module",
         true,
         [](QWidget& f) {
             Check(f, "chkProcSettings");
             Check(f, "chkProjectSummary");
             // Return activates the default button, which prints both reports with the module
             // preselected.
             QTest::keyClick(&f, Qt::Key_Return);
         },
         {summary, invoice}},
        {"the project",
         true,
         [](QWidget& f) {
             Check(f, "chkProcSettings");
             Child<QRadioButton>(f, "optProcSettingsProject")->click();
             Click(f, "cmdOK");
         },
         {project}},
        {"no module to print: the project",
         false,
         [](QWidget& f) {
             // With no component, the project option is preselected, so OK prints the whole
             // project.
             Check(f, "chkProcSettings");
             Click(f, "cmdOK");
         },
         {project}},
        {"Esc",
         true,
         [](QWidget& f) {
             Check(f, "chkProjectSummary");
             QTest::keyClick(&f, Qt::Key_Escape);
         },
         {}},
        {"close box",
         true,
         [](QWidget& f) {
             Check(f, "chkProcSettings");
             f.close();
         },
         {}},
        {"closed from outside",
         true,
         [](QWidget& f) {
             Check(f, "chkProjectSummary");
             f.hide();
             f.deleteLater();
         },
         {}},
    };
    for (const auto& c : cases) {
        // The recorder keeps every document, so it is cleared between cases.
        printer->documents.clear();
        // Print returns true even when the dialog is cancelled, closed or deleted from outside.
        EXPECT_TRUE(Print(c.bComponent ? hInvoice : 0, c.act));
        EXPECT_EQ(Documents(), c.expected) << c.what;
        // The hourglass is left set after the command in every case, including those that print
        // nothing.
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbHourglass) << c.what;
    }
}

TEST_F(PrintCommandTest, PageSetupStoresTheMarginsTheReportsPrintWithin) {
    // A zero-delay timer fires once the page-setup dialog's modal loop runs. It finds that dialog
    // as the active modal widget, sets the left and top margins to the same number of inches, then
    // accepts or rejects it.
    auto setMargins = [](double left, bool ok) {
        QTimer::singleShot(0, [left, ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QDoubleSpinBox*>("txtLeft")->setValue(left);
            dialog->findChild<QDoubleSpinBox*>("txtTop")->setValue(left);
            ok ? dialog->accept() : dialog->reject();
        });
    };
    // The timer is armed before PageSetup so that it fires inside PageSetup's loop.
    setMargins(2, false); // cancelled: nothing changes
    EXPECT_FALSE(MPrintCommands::PageSetup(&mainWindow));
    // A rejected dialog leaves the global at 500 and writes no value.
    EXPECT_EQ(MOptions::glLeftMargin, 500);
    EXPECT_FALSE(MXRegistry::RegValueExists(MOptions::ghPageSetupKey, "Left Margin"));

    // One inch, chosen from the Print dialog's own button, is stored as 1000
    // and printed as 1440 twips.
    Print(hInvoice, [&](QWidget& form) {
        // The timer is armed before the click, so it answers the page-setup dialog that opens over
        // the Print dialog.
        setMargins(1, true);
        Click(form, "cmdPrintSetup");
        EXPECT_TRUE(form.isVisible());
        // The pointer is the arrow while the Print dialog waits for the user.
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
        Check(form, "chkProjectSummary");
        Click(form, "cmdOK");
    });
    // One inch is stored as 1000; the right margin was not touched and stays 500.
    EXPECT_EQ(MOptions::glLeftMargin, 1000);
    EXPECT_EQ(MOptions::glRightMargin, 500);
    EXPECT_EQ(MXRegistry::GetRegLong(MOptions::ghPageSetupKey, "Left Margin", 0), 1000);
    EXPECT_EQ(MXRegistry::GetRegLong(MOptions::ghPageSetupKey, "Top Margin", 0), 1000);
    ASSERT_EQ(printer->documents.size(), 1u);
    // The first text of the first page of the only document is the header. It stands at the
    // one-inch left and top margins: 1000 × 1.44 gives 1440 twips.
    const printing::PrintedText& header = printer->documents[0][0][0];
    EXPECT_EQ(header.text, "Corvane Rizovar 3.1");
    EXPECT_EQ(header.x, 1440);
    EXPECT_EQ(header.y, 1440);
}

TEST_F(PrintCommandTest, AJobThatFailsPartWayIsReportedAndNothingIsQueued) {
    printer->failOutput = true; // the printer fails as it takes the summary
    EXPECT_THROW(Print(hInvoice,
                       [](QWidget& f) {
                           Check(f, "chkProjectSummary");
                           Check(f, "chkProcSettings");
                           Click(f, "cmdOK");
                       }),
                 vb::Error); // on to the window's handler, after the report
    // No document reaches the printer and no job is left open.
    EXPECT_TRUE(printer->documents.empty());
    EXPECT_FALSE(printer->Printing());
    Lines handled;
    // Only handler calls that start with "handle" are kept; rfind at position 0 tests for the
    // prefix.
    for (const std::string& call : handler.calls)
        if (call.rfind("handle", 0) == 0) handled.push_back(call);
    // The error is reported by each of three procedures on its way out, innermost first: the first
    // carries 482 and the two callers carry 32000.
    EXPECT_EQ(handled, (Lines{"handle CXPrint.Finish 482", "handle CIDEHandler.PrintProjects 32000",
                              "handle MPrintCommands.PrintCommand 32000"}));
}

} // namespace
} // namespace dialogtest
