// The Rules dialog offscreen: what it shows of the rules, how its controls
// depend on each other, its warnings and text filters, and that OK stores
// every control while Cancel stores nothing.

#include "TemplateHarness.h"
#include "forms/QtApp.h"
#include "platform/forms/Screen.h"
#include "runtime/client/ErrorBlock.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "templates/MRules.h"
#include "templates/ValueTables.h"
#include "templates/ui/FRules.h"
#include "util/AddInKey.h"
#include "util/ApiHandler.h"
#include "util/FakeMenu.h"
#include "util/MXRegistry.h"
#include "util/ui/MXHTMLHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

const vb::String kRulesKey = vb::String(MXRegistry::kRizovarKey) + "Rules";
// The registry key under which the dialog keeps "Current Tab", which StoredTab and StoreTab read
// and write.
const vb::String kDialogKey = vb::String(MXRegistry::kRizovarKey) + "FRules";

class FRulesTest : public ::testing::Test {
protected:
    // The order matters: a Qt application and an error handler exist before any form, the
    // recent-files list gets a file that exists on disk, and the lookups are built before
    // MRules::Initialize. The two default templates are then cleared, so a test starts from
    // "(none)" unless it sets them. The help file points at a missing path, so Help stays disabled
    // unless a test names a real file.
    void SetUp() override {
        TestApp();
        goErrorHandler = &handler;
        hRecent = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\Recent Files",
                                         win::KEY_ALL_ACCESS);
        MRizovar::goRecentFiles().Initialize(menu, hRecent);
        const std::string file = dir.file("Template.dat");
        std::ofstream(file) << "x";
        MRizovar::goRecentFiles().Add(file);
        BuildLookups();
        MRules::Initialize();
        MRules::gsDefaultModTemplate.clear();
        MRules::gsDefaultProcTemplate.clear();
        MXHTMLHelp::HelpFile(dir.file("missing.qch"));
    }
    // The lookups are globals shared by every test, so they are reset here. The handler pointer is
    // cleared because it points at this fixture's member.
    void TearDown() override {
        MRizovar::goLookupBoundary.reset();
        MRizovar::goLookupSeverity.reset();
        MRizovar::goLookupRetry.reset();
        MRizovar::goLookupTrace.reset();
        MRizovar::goLookupModTemplates.reset();
        MRizovar::goLookupProcTemplates.reset();
        MXRegistry::CloseRegKey(hRecent);
        goErrorHandler = nullptr;
    }

    // The value tables as the main window builds them for a file with the
    // module template "Module" and the procedure templates "Standard" and
    // "Tracing".
    static void BuildLookups() {
        harness::FillValueTables();
        // Each entry's text is used both as the item and as its third argument. "(none)" carries
        // data 0 in both template tables.
        auto table = [](std::vector<std::pair<const char*, std::int32_t>> items) {
            auto t = std::make_shared<CXLookup>();
            for (auto [item, data] : items)
                t->Add(item, data, item);
            return t;
        };
        MRizovar::goLookupModTemplates = table({{"(none)", 0}, {"Module", 1}});
        MRizovar::goLookupProcTemplates = table({{"(none)", 0}, {"Standard", 2}, {"Tracing", 3}});
    }

    // Shows the dialog; `act` runs once it is shown, with the dialog.
    bool Run(const std::function<void(QWidget&)>& act) {
        // A zero-delay timer fires only once the event loop runs, which happens inside Display's
        // modal loop. act therefore sees the shown dialog, found among loaded forms by its object
        // name. Display returns true only after OK.
        QTimer::singleShot(0, [&] {
            for (forms::Form* form : forms::LoadedForms())
                if (form->objectName() == "FRules") act(*form);
        });
        return FRules::Display();
    }
    // A missing widget is recorded with its name through EXPECT and returns null; it does not end
    // the test.
    template <class W> static W* Child(QWidget& form, const char* name) {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QWidget& form, const char* button) {
        Child<QAbstractButton>(form, button)->click();
    }
    static QString Shown(QWidget& form, const char* list) {
        return Child<QComboBox>(form, list)->currentText();
    }
    // findText returns -1 for a missing item, and setCurrentIndex(-1) leaves the list with no
    // selection, so a misspelled item goes unnoticed here.
    static void Choose(QWidget& form, const char* list, const char* item) {
        QComboBox* box = Child<QComboBox>(form, list);
        box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
    }

    // Every rule as the number or text it is kept as.
    static std::vector<std::string> Rules() {
        using namespace MRules;
        // The order here is the order of the expected vector in the OK test. Booleans are
        // "True"/"False" and numbers are decimal.
        auto n = [](std::int32_t v) { return std::to_string(v); };
        auto b = [](bool v) { return std::string(v ? "True" : "False"); };
        return {gsDefaultModTemplate,     n(geModSeverityDefault),
                n(geModRetryDefault),     gsDefaultProcTemplate,
                n(geSeverityDefault),     n(geRetryDefault),
                n(geTraceDefault),        b(gbTemplatePrecedence),
                b(gbSeverityPrecedence),  b(gbRetryPrecedence),
                b(gbTracePrecedence),     b(gbBoundaryExpert),
                n(geBoundaryDefault),     b(gbBoundaryFirewallPrecedence),
                b(gbBoundaryPrecedence),  n(glLineNumberAction),
                n(glLineNumberWhat),      n(glLineNumberInterval),
                b(gbLineNumberSkipData),  b(gbLineNumberSkipEnd),
                b(gbLineNumberSkipShort), n(glLineNumberSkipShortSize),
                b(gbSkipReadOnly)};
    }
    // -99 comes back when nothing is stored; the tab test uses it to mean exactly that.
    std::int32_t StoredTab() {
        const win::HKEY key =
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, kDialogKey, win::KEY_ALL_ACCESS);
        const std::int32_t tab = MXRegistry::GetRegLong(key, "Current Tab", -99);
        MXRegistry::CloseRegKey(key);
        return tab;
    }
    void StoreTab(std::int32_t tab) {
        const win::HKEY key =
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, kDialogKey, win::KEY_ALL_ACCESS);
        MXRegistry::SetRegLong(key, "Current Tab", tab);
        MXRegistry::CloseRegKey(key);
    }

    testing_support::TempRegistry registry;
    testing_support::TempDir dir;
    testing_support::ScriptedServices services;
    ApiHandler handler;
    FakeMenu menu;
    win::HKEY hRecent = 0;
};

TEST_F(FRulesTest, ItShowsTheRulesAsTheyStand) {
    // The lower-case name is shown as "Tracing".
    MRules::gsDefaultProcTemplate = "tracing"; // a template name is matched ignoring case
    MRules::geSeverityDefault = 3;
    MRules::geTraceDefault = 1;
    MRules::gbRetryPrecedence = true;
    const bool ok = Run([&](QWidget& f) {
        EXPECT_EQ(f.windowTitle(), "Rules");
        EXPECT_EQ(Shown(f, "cboModTemplate"), "(none)"); // an empty default
        EXPECT_EQ(Shown(f, "cboModSeverity"), "Normal");
        EXPECT_EQ(Shown(f, "cboModRetry"), "Line");
        EXPECT_EQ(Shown(f, "cboProcTemplate"), "Tracing");
        EXPECT_EQ(Shown(f, "cboSeverity"), "Fatal");
        EXPECT_EQ(Shown(f, "cboRetry"), "Line");
        EXPECT_EQ(Shown(f, "cboTrace"), "False");
        EXPECT_EQ(Shown(f, "cboBoundary"), "None");
        // "(none)" leaves the module values nothing to apply to.
        EXPECT_FALSE(Child<QComboBox>(f, "cboModSeverity")->isEnabled());
        EXPECT_FALSE(Child<QLabel>(f, "lblModRetry")->isEnabled());
        EXPECT_TRUE(Child<QComboBox>(f, "cboTrace")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(f, "optTemplatePrecedence(0)")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(f, "optRetryPrecedence(1)")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(f, "chkBoundaryExpert")->isChecked());
        EXPECT_FALSE(Child<QComboBox>(f, "cboBoundary")->isEnabled()); // the expert decides
        EXPECT_TRUE(Child<QCheckBox>(f, "chkFirewall")->isChecked());  // Firewall is left
        EXPECT_TRUE(Child<QCheckBox>(f, "chkBoundary")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(f, "optAction(1)")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(f, "optWhat(0)")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(f, "txtWhatLines")->text(), "2");
        EXPECT_FALSE(Child<QLineEdit>(f, "txtWhatLines")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(f, "txtSkipShort")->text(), "2");
        EXPECT_TRUE(Child<QLineEdit>(f, "txtSkipShort")->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(f, "chkSkipReadOnly")->isChecked());
        EXPECT_FALSE(Child<QPushButton>(f, "cmdHelp")->isEnabled()); // no help file
        EXPECT_TRUE(Child<QPushButton>(f, "cmdOK")->isDefault());
        Click(f, "cmdCancel");
    });
    // Cancel makes Display return false.
    EXPECT_FALSE(ok);
    // No message box was raised while the dialog showed these rules.
    EXPECT_TRUE(services.boxes().empty());
}

// The stored tab is one-based. 3 and 5 open those tabs; 0 and 6 are out of the five pages and open
// the first, as does nothing stored.
TEST_F(FRulesTest, ItOpensOnTheLastTabOrTheFirst) {
    const struct {
        std::int32_t stored;
        int shown;
    } cases[] = {{-99, 1}, {0, 1}, {6, 1}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        // -99 must stay the first case, because each value stored stays in the registry for the
        // cases after it.
        if (c.stored != -99) StoreTab(c.stored);
        Run([&](QWidget& f) {
            EXPECT_EQ(Child<QTabBar>(f, "tabOption")->currentIndex() + 1, c.shown) << c.stored;
            // Only the current tab's page is visible; the other four pages are hidden.
            for (int page = 1; page <= 5; ++page)
                EXPECT_EQ(Child<QWidget>(f, ("fraOption(" + std::to_string(page) + ")").c_str())
                              ->isVisible(),
                          page == c.shown)
                    << c.stored << " page " << page;
            Click(f, "cmdCancel");
        });
    }
}

TEST_F(FRulesTest, OKStoresEveryControlIntoItsRule) {
    const bool ok = Run([&](QWidget& f) {
        Choose(f, "cboModTemplate", "Module");
        Choose(f, "cboModSeverity", "Fatal");
        Choose(f, "cboModRetry", "None");
        Choose(f, "cboProcTemplate", "Standard");
        Choose(f, "cboSeverity", "Cosmetic");
        Choose(f, "cboRetry", "Procedure");
        Choose(f, "cboTrace", "False");
        for (const char* option :
             {"optTemplatePrecedence(1)", "optSeverityPrecedence(1)", "optRetryPrecedence(1)",
              "optTracePrecedence(1)", "optAction(2)", "optWhat(1)"})
            Click(f, option);
        // Queues the answer to the warning that unchecking the expert raises next.
        services.answer(vb::vbOK);
        Click(f, "chkBoundaryExpert"); // off: its warning
        Choose(f, "cboBoundary", "ActiveX");
        Click(f, "chkFirewall");
        Click(f, "chkBoundary");
        for (const char* check : {"chkSkipData", "chkSkipEnd", "chkSkipShort", "chkSkipReadOnly"})
            Click(f, check);
        Child<QLineEdit>(f, "txtWhatLines")->setText("7");
        // Stored as 12, so the fraction is dropped.
        Child<QLineEdit>(f, "txtSkipShort")->setText("12.5");
        // Index 3 is the fourth tab, so 4 is stored.
        Child<QTabBar>(f, "tabOption")->setCurrentIndex(3);
        Click(f, "cmdOK");
    });
    EXPECT_TRUE(ok);
    // Examples: Fatal gives 3, Cosmetic 1, Procedure 2, trace False 1, ActiveX 4, and every
    // optXxx(1) precedence gives True. optAction(2) and optWhat(1) give 2 and 1.
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "Module", "3",    "3",     "Standard", "1",     "2",    "1",     "True",
                           "True",   "True", "True",  "False",    "4",     "True", "False", "2",
                           "1",      "7",    "False", "False",    "False", "12",   "False"}));
    EXPECT_EQ(StoredTab(), 4);
    // The rules are written, and the default templates kept with the file.
    const auto stored = Rules();
    // Initialize discards the values in memory and GetDefaultTemplates reads the templates back,
    // so equality shows that OK wrote the rules out rather than only setting the globals.
    MRules::Initialize();
    MRules::GetDefaultTemplates();
    EXPECT_EQ(Rules(), stored);
}

TEST_F(FRulesTest, CancelAndTheCloseBoxStoreNothing) {
    StoreTab(2);
    const auto before = Rules();
    // Each way of closing must leave the rules and the stored tab as they were, even after the
    // controls and the tab were changed.
    for (const char* how : {"cmdCancel", "close box", "Escape"}) {
        EXPECT_FALSE(Run([&](QWidget& f) {
            Choose(f, "cboProcTemplate", "Standard");
            Click(f, "optTracePrecedence(1)");
            Click(f, "chkSkipReadOnly");
            Child<QLineEdit>(f, "txtSkipShort")->setText("9");
            Child<QTabBar>(f, "tabOption")->setCurrentIndex(4);
            if (how == std::string("cmdCancel"))
                Click(f, "cmdCancel");
            else if (how == std::string("close box"))
                f.close();
            else
                QTest::keyClick(&f, Qt::Key_Escape);
        })) << how;
        EXPECT_EQ(Rules(), before) << how;
        EXPECT_EQ(StoredTab(), 2) << how;
    }
}

TEST_F(FRulesTest, TheBoundaryExpertAndItsWarnings) {
    const char* const kBoundaryWarning =
        "Switching off this option may cause Corvane\r\n"
        "Error Handling to function inappropriately for your Project!";
    const char* const kExpertWarning =
        "Switching off the Property Expert may cause Corvane\r\n"
        "Error Handling to function inappropriately for your Project!";
    Run([&](QWidget& f) {
        auto* expert = Child<QCheckBox>(f, "chkBoundaryExpert");
        auto* boundary = Child<QCheckBox>(f, "chkBoundary");
        // This is the first box. The click's unchecking stands while the expert is still on.
        boundary->click(); // off while the expert is on: warning 1, and it stays off
        ASSERT_EQ(services.boxes().size(), 1u);
        EXPECT_EQ(services.boxes()[0].prompt, kBoundaryWarning);
        EXPECT_EQ(services.boxes()[0].style, vb::vbExclamation);
        EXPECT_FALSE(boundary->isChecked());

        // Unchecking the expert is the second box, and it enables the default-boundary list and
        // its label.
        expert->click(); // off: warning 2, the default boundary can be chosen
        ASSERT_EQ(services.boxes().size(), 2u);
        EXPECT_EQ(services.boxes()[1].prompt, kExpertWarning);
        EXPECT_TRUE(Child<QComboBox>(f, "cboBoundary")->isEnabled());
        EXPECT_TRUE(Child<QLabel>(f, "lblBoundary")->isEnabled());

        // Re-checking the expert re-checks the boundary option and disables the list without
        // raising a box.
        expert->click(); // on again: the other boundaries are replaced again
        EXPECT_TRUE(boundary->isChecked());
        EXPECT_FALSE(Child<QComboBox>(f, "cboBoundary")->isEnabled());
        EXPECT_EQ(services.boxes().size(), 2u);
        Click(f, "cmdCancel");
    });

    // Loading with the expert off warns of nothing.
    MRules::gbBoundaryExpert = false;
    // Starting with the expert already off raises no box; the count stays at 2 after this run.
    Run([&](QWidget& f) {
        EXPECT_FALSE(Child<QCheckBox>(f, "chkBoundaryExpert")->isChecked());
        EXPECT_TRUE(Child<QComboBox>(f, "cboBoundary")->isEnabled());
        Click(f, "cmdCancel");
    });
    EXPECT_EQ(services.boxes().size(), 2u);
}

TEST_F(FRulesTest, ControlsFollowTheChoicesTheyDependOn) {
    MRules::gsDefaultModTemplate = "Module";
    Run([&](QWidget& f) {
        // A module template is set before showing, so the module lists start enabled.
        EXPECT_TRUE(Child<QComboBox>(f, "cboModRetry")->isEnabled());
        Choose(f, "cboModTemplate", "(none)");
        EXPECT_FALSE(Child<QComboBox>(f, "cboModRetry")->isEnabled());
        Choose(f, "cboProcTemplate", "Standard");
        EXPECT_TRUE(Child<QLabel>(f, "lblTrace")->isEnabled());
        Choose(f, "cboProcTemplate", "(none)");
        EXPECT_FALSE(Child<QComboBox>(f, "cboSeverity")->isEnabled());
        Click(f, "optWhat(1)");
        EXPECT_TRUE(Child<QLineEdit>(f, "txtWhatLines")->isEnabled());
        Click(f, "optWhat(2)");
        EXPECT_FALSE(Child<QLineEdit>(f, "txtWhatLines")->isEnabled());
        Click(f, "chkSkipShort");
        EXPECT_FALSE(Child<QLineEdit>(f, "txtSkipShort")->isEnabled());
        Click(f, "chkSkipShort");
        EXPECT_TRUE(Child<QLineEdit>(f, "txtSkipShort")->isEnabled());
        // A disabled list still holds its choice, and OK stores it.
        Child<QComboBox>(f, "cboModSeverity")->setCurrentIndex(0);
        Click(f, "cmdOK");
    });
    EXPECT_EQ(MRules::gsDefaultModTemplate, ""); // "(none)" is stored as no template
    EXPECT_EQ(MRules::geModSeverityDefault, 1);
    EXPECT_EQ(MRules::glLineNumberWhat, 2);
}

TEST_F(FRulesTest, TheIntervalTakesDigitsOnlyAndNothingPasted) {
    // The clipboard holds digits, so the paste checks below test that pasting is blocked, not that
    // the text is filtered.
    QGuiApplication::clipboard()->setText("34");
    Run([&](QWidget& f) {
        Click(f, "optWhat(1)");
        QLineEdit* lines = Child<QLineEdit>(f, "txtWhatLines");
        lines->clear();
        // Of "1.%'a" only the digit is accepted.
        QTest::keyClicks(lines, "1.%'a");
        EXPECT_EQ(lines->text(), "1");
        // Both Ctrl+V and Shift+Insert are tried, and neither pastes.
        QTest::keyClick(lines, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(lines, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(lines->text(), "1");
        QTest::keyClicks(lines, "23"); // at most two characters
        EXPECT_EQ(lines->text(), "12");
        QTest::keyClick(lines, Qt::Key_Backspace);
        EXPECT_EQ(lines->text(), "1");
        // Without a context menu there is no Paste item either.
        EXPECT_EQ(lines->contextMenuPolicy(), Qt::NoContextMenu);

        // The size box has no filter: letters only are stored as 0.
        QLineEdit* size = Child<QLineEdit>(f, "txtSkipShort");
        size->clear();
        // The box takes three characters, and letters are stored as 0.
        QTest::keyClicks(size, "abcd");
        EXPECT_EQ(size->text(), "abc");
        Click(f, "cmdOK");
    });
    EXPECT_EQ(MRules::glLineNumberInterval, 1);
    EXPECT_EQ(MRules::glLineNumberSkipShortSize, 0);
}

// A file at the help path enables Help; its contents are not read here.
TEST_F(FRulesTest, HelpIsOfferedWhenTheHelpFileExists) {
    const std::string help = dir.file("Corvane.qch");
    std::ofstream(help) << "x";
    MXHTMLHelp::HelpFile(help);
    Run([&](QWidget& f) {
        EXPECT_TRUE(Child<QPushButton>(f, "cmdHelp")->isEnabled());
        Click(f, "cmdCancel");
    });
}

// However far the captions grew the tab strip and the pages, the pages
// share one place under the whole strip, the buttons end where the design
// ends them below the pages, and the lists beside their labels stand in one
// column in each group.
TEST_F(FRulesTest, ThePagesShareOnePlaceAndTheButtonsAndListsLineUp) {
    Run([&](QWidget& form) {
        QTabBar* tabs = Child<QTabBar>(form, "tabOption");
        const QRect page = Child<QWidget>(form, "fraOption(1)")->geometry();
        // The pages end where the tab strip ends, and the other four pages share page 1's
        // geometry.
        EXPECT_EQ(page.x() + page.width(), tabs->x() + tabs->width());
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(Child<QWidget>(form, qPrintable(QString("fraOption(%1)").arg(i)))->geometry(),
                      page)
                << i;
        QWidget* help = Child<QWidget>(form, "cmdHelp");
        // The help button's right edge sits 6240 − 6135 = 105 design units left of the pages'
        // right edge. Cancel and OK sit 1200 and 2400 units further left, each converted by
        // forms::ToPixelsX.
        EXPECT_EQ(help->x() + help->width(),
                  page.x() + page.width() - forms::ToPixelsX(6240 - 6135));
        EXPECT_EQ(help->x() - Child<QWidget>(form, "cmdCancel")->x(), forms::ToPixelsX(1200));
        EXPECT_EQ(help->x() - Child<QWidget>(form, "cmdOK")->x(), forms::ToPixelsX(2400));
        EXPECT_GE(help->y(), page.y() + page.height());
        EXPECT_LE(help->x() + help->width(), form.width());
        // Within each group, every list starts at the x of the group's first list.
        for (const auto& column :
             {std::vector<const char*>{"cboModTemplate", "cboModSeverity", "cboModRetry"},
              std::vector<const char*>{"cboProcTemplate", "cboSeverity", "cboRetry", "cboTrace"}})
            for (const char* list : column)
                EXPECT_EQ(Child<QWidget>(form, list)->x(), Child<QWidget>(form, column[0])->x())
                    << list;
        Click(form, "cmdCancel");
    });
}

} // namespace
