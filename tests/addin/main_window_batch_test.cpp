// The commands over a scope on the Shop group: Copy Suggested, Discard
// Pending, Apply Pending, Insert and Remove Line Numbers and Refresh Error
// Handlers, each over every scope its dialog offers, with the saved files
// compared against golden files and the batch summaries in the Results
// pane; what each dialog offers; and the lists and tree after a batch.
//
// The golden files of a whole group with the suggested settings applied
// are the project model's (tests/engine/golden); those of line numbers and
// of a selection of procedures are this folder's. CORVANE_UPDATE_GOLDEN=1
// writes this folder's anew from what the window produces (check the
// difference before committing it).

#include "MainWindowFixture.h"
#include "addin/CErrorClient.h"
#include "support/ShopFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <sys/stat.h>

namespace mainwin_test {
namespace {

using testing_support::kShopModuleFiles;

// The commands by their menu items.
const char* const C = "mnuPropsCopySuggest";
const char* const D = "mnuPropsUndoPending";
const char* const A = "mnuToolsApplyPending";
const char* const I = "mnuToolsLineAdd";
const char* const R = "mnuToolsLineRemove";
const char* const F = "mnuToolsRefresh";

// The scope dialogs of the commands.
const std::map<std::string, const char*> kDialogs = {
    {C, "FCopySuggest"}, {D, "FUndoPending"}, {A, "FApplyPending"},
    {I, "FInsertLine"},  {R, "FRemoveLine"},  {F, "FRefreshTemplates"},
};

class MainWindowBatch : public MainWindowTest {
protected:
    void StartGroup(const char* file = "fixtures/Shop.vbg") {
        OpenProjects(file);
        Start();
        ASSERT_EQ(probe.TemplateState(), 1);
        // Every procedure gets line numbers, the short ones too.
        MRules::gbLineNumberSkipShort = false;
    }

    // Lists that node (unless it is the empty text) and selects exactly
    // the rows of the list shown with those texts (unless there are none).
    void Show(const char* node, const std::vector<const char*>& rows) {
        if (*node) probe.NodeClick(Node(node));
        if (rows.empty()) return;
        forms::ListView* list = probe.CurrentList() == "Procs" ? probe.procs() : probe.mods();
        list->clearSelection();
        for (int i = 1; i <= list->ItemCount(); ++i) {
            for (const char* text : rows)
                if (list->Item(i)->text(0) == QLatin1String(text)) list->Item(i)->setSelected(true);
        }
    }

    // Runs the command and answers its scope dialog with that scope (0
    // Cancel); returns which scopes the dialog offered, "SMPA" with "-"
    // for each one it did not.
    std::string Run(const char* command, int scope) {
        std::string offered;
        const QString dialog = kDialogs.at(command);
        QTimer::singleShot(0, [&, dialog] {
            QWidget* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == dialog && w->isVisible()) form = w;
            ASSERT_NE(form, nullptr) << dialog.toStdString();
            const auto button = [&](const QString& name) {
                return form->findChild<QPushButton*>(name);
            };
            for (int i = 1; i <= 4; ++i)
                offered +=
                    button(forms::ArrayName("cmdAction", i))->isEnabled() ? "SMPA"[i - 1] : '-';
            QPushButton* answer =
                scope == 0 ? button("cmdCancel") : button(forms::ArrayName("cmdAction", scope));
            if (!answer->isEnabled()) {
                ADD_FAILURE() << "scope " << scope << " not offered: " << offered;
                answer = button("cmdCancel");
            }
            answer->click();
        });
        Menu(command);
        EXPECT_EQ(probe.EventDepth(), 0);
        return offered;
    }

    // The summary lines of the batches in the Results pane.
    std::vector<std::string> Summaries() const {
        std::vector<std::string> lines;
        const QString text = probe.results()->findChild<QPlainTextEdit*>()->toPlainText();
        for (const QString& line : text.split('\n'))
            if (line.contains("Procedures Processed")) lines.push_back(vb::ToAnsi(line));
        return lines;
    }

    void Save() {
        for (const auto& failure : vbe.SaveChanges())
            ADD_FAILURE() << "not saved: " << failure.file << ": " << failure.message;
    }

    // Each module file against what `states` says of it, one letter per
    // file in the order of kShopModuleFiles: o the original, g the group's golden file, n the
    // golden file with line numbers, or a letter naming a golden file of CItem alone.
    void ExpectFiles(const std::string& states) {
        const bool update = std::getenv("CORVANE_UPDATE_GOLDEN") != nullptr;
        const fs::path engineGolden = SourceDir() / "tests/engine/golden/Shop";
        const fs::path ownGolden = SourceDir() / "tests/addin/golden/Shop";
        for (std::size_t i = 0; i < std::size(kShopModuleFiles); ++i) {
            const std::string name = kShopModuleFiles[i];
            fs::path expected;
            switch (states[i]) {
            case 'o':
                expected = SourceDir() / "tests/vbide/fixtures" / name;
                break;
            case 'g':
                expected = engineGolden / name;
                break;
            case 'n':
                expected = ownGolden / "numbered" / name;
                break;
            default:
                expected = ownGolden / ("CItem." + std::string(1, states[i]) + ".cls");
                break;
            }
            const std::string actual = ReadFile(Path("fixtures/" + name));
            if (update && states[i] != 'o' && states[i] != 'g') WriteFile(expected, actual);
            EXPECT_EQ(actual, ReadFile(expected)) << name << " as " << states[i];
        }
    }
};

struct Step {
    const char* node; // "" keeps the node
    std::vector<const char*> rows;
    const char* command;
    int scope;
};

struct BatchCase {
    const char* name;
    std::int32_t lineNumberAction; // the rule for the last step (1 before it)
    std::vector<Step> steps;
    const char* files;
    std::vector<std::string> summaries;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MainWindowBatchCases : public MainWindowBatch,
                             public ::testing::WithParamInterface<BatchCase> {};

TEST_P(MainWindowBatchCases, WriteTheGoldenFilesAndReportTheirBatches) {
    const BatchCase& c = GetParam();
    StartGroup();
    for (const Step& step : c.steps) {
        SCOPED_TRACE(std::string(step.command) + " " + std::to_string(step.scope));
        if (&step == &c.steps.back()) MRules::glLineNumberAction = c.lineNumberAction;
        Show(step.node, step.rows);
        Run(step.command, step.scope);
    }
    Save();
    ExpectFiles(c.files);
    EXPECT_EQ(Summaries(), c.summaries);
    const bool bBatch =
        std::string(c.steps.back().command) != C && std::string(c.steps.back().command) != D;
    if (bBatch) {
        EXPECT_EQ(probe.tabs()->SelectedKey(), "Results");
    }
}

// The declarations and one procedure of CItem; its two Quantity procedures.
const std::vector<const char*> kSome = {"(declarations)", "Reset"};
const std::vector<const char*> kQuantity = {"Quantity"};
const std::vector<const char*> kTwoModules = {"modUtil", "CItem"};
const std::string kAll = "34 Procedures Processed - No Failures";
const std::string kShop = "22 Procedures Processed - No Failures";
const std::string kShopLib = "12 Procedures Processed - No Failures";
const std::string kTwo = "13 Procedures Processed - No Failures";
const std::string kItem = "9 Procedures Processed - No Failures";
const std::string kNone = "0 Procedures Processed - No Failures";
const std::string kSomeOf = "2 Procedures Processed - No Failures";

// The whole group with the suggestions applied, as every case after it
// starts.
const Step kCopyAll = {"Shop", {}, C, 4};
const Step kApplyAll = {"", {}, A, 4};
const Step kNumberAll = {"", {}, I, 4};

INSTANTIATE_TEST_SUITE_P(
    Scopes, MainWindowBatchCases,
    ::testing::Values(
        BatchCase{"CopyAllApplyAll", 1, {kCopyAll, kApplyAll}, "gggggggggg", {kAll}},
        BatchCase{"CopyProjectApplyAll", 1, {{"Shop", {}, C, 3}, kApplyAll}, "ggggoooooo", {kShop}},
        BatchCase{
            "CopyAllApplyProject", 1, {kCopyAll, {"ShopLib", {}, A, 3}}, "oooogggggg", {kShopLib}},
        BatchCase{"CopyModulesApplyAll",
                  1,
                  {{"Shop", kTwoModules, C, 1}, kApplyAll},
                  "oggooooooo",
                  {kTwo}},
        BatchCase{
            "CopyAllApplyModules", 1, {kCopyAll, {"", kTwoModules, A, 1}}, "oggooooooo", {kTwo}},
        BatchCase{"CopyModuleApplyAll", 1, {{"CItem", {}, C, 2}, kApplyAll}, "oogooooooo", {kItem}},
        BatchCase{"CopyAllApplyModule", 1, {kCopyAll, {"CItem", {}, A, 2}}, "oogooooooo", {kItem}},
        BatchCase{"CopyProceduresApplyAll",
                  1,
                  {{"CItem", kSome, C, 1}, kApplyAll},
                  "ooaooooooo",
                  {kSomeOf}},
        BatchCase{"CopyAllApplyProcedures",
                  1,
                  {kCopyAll, {"CItem", kSome, A, 1}},
                  "ooaooooooo",
                  {kSomeOf}},
        BatchCase{"ApplyCancelled", 1, {kCopyAll, {"", {}, A, 0}}, "oooooooooo", {kNone}},
        BatchCase{"DiscardAll", 1, {kCopyAll, {"", {}, D, 4}, kApplyAll}, "oooooooooo", {kNone}},
        BatchCase{
            "DiscardProject", 1, {kCopyAll, {"", {}, D, 3}, kApplyAll}, "oooogggggg", {kShopLib}},
        BatchCase{"DiscardModules",
                  1,
                  {kCopyAll, {"", kTwoModules, D, 1}, kApplyAll},
                  "googgggggg",
                  {"21 Procedures Processed - No Failures"}},
        BatchCase{"DiscardModule",
                  1,
                  {kCopyAll, {"CItem", {}, D, 2}, kApplyAll},
                  "ggoggggggg",
                  {"25 Procedures Processed - No Failures"}},
        // The module block CItem's procedures use, discarded, is written
        // first from the rules' default; Reset keeps its code.
        BatchCase{"DiscardProcedures",
                  1,
                  {kCopyAll, {"CItem", kSome, D, 1}, kApplyAll},
                  "ggeggggggg",
                  {"33 Procedures Processed - No Failures"}},
        BatchCase{"InsertAll", 1, {kCopyAll, kApplyAll, kNumberAll}, "nnnnnnnnnn", {kAll, kAll}},
        BatchCase{
            "InsertProject", 1, {kCopyAll, kApplyAll, {"", {}, I, 3}}, "nnnngggggg", {kAll, kShop}},
        BatchCase{"InsertModules",
                  1,
                  {kCopyAll, kApplyAll, {"", kTwoModules, I, 1}},
                  "gnnggggggg",
                  {kAll, kTwo}},
        BatchCase{"InsertModule",
                  1,
                  {kCopyAll, kApplyAll, {"CItem", {}, I, 2}},
                  "ggnggggggg",
                  {kAll, kItem}},
        BatchCase{"InsertProcedures",
                  1,
                  {kCopyAll, kApplyAll, {"CItem", kQuantity, I, 1}},
                  "ggcggggggg",
                  {kAll, kSomeOf}},
        BatchCase{"InsertCancelled",
                  1,
                  {kCopyAll, kApplyAll, {"", {}, I, 0}},
                  "gggggggggg",
                  {kAll, kNone}},
        BatchCase{"RemoveAll",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"", {}, R, 4}},
                  "gggggggggg",
                  {kAll, kAll, kAll}},
        BatchCase{"RemoveProject",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"", {}, R, 3}},
                  "ggggnnnnnn",
                  {kAll, kAll, kShop}},
        BatchCase{"RemoveModules",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"", kTwoModules, R, 1}},
                  "nggnnnnnnn",
                  {kAll, kAll, kTwo}},
        BatchCase{"RemoveModule",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"CItem", {}, R, 2}},
                  "nngnnnnnnn",
                  {kAll, kAll, kItem}},
        BatchCase{"RemoveProcedures",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"CItem", kSome, R, 1}},
                  "nndnnnnnnn",
                  {kAll, kAll, kSomeOf}},
        BatchCase{"RefreshAllByTheRule",
                  0,
                  {kCopyAll, kApplyAll, {"", {}, F, 4}},
                  "nnnnnnnnnn",
                  {kAll, kAll}},
        BatchCase{"RefreshProjectByTheRule",
                  0,
                  {kCopyAll, kApplyAll, {"", {}, F, 3}},
                  "nnnngggggg",
                  {kAll, kShop}},
        BatchCase{"RefreshModulesByTheRule",
                  0,
                  {kCopyAll, kApplyAll, {"", kTwoModules, F, 1}},
                  "gnnggggggg",
                  {kAll, kTwo}},
        BatchCase{"RefreshModuleByTheRule",
                  0,
                  {kCopyAll, kApplyAll, {"CItem", {}, F, 2}},
                  "ggnggggggg",
                  {kAll, kItem}},
        BatchCase{"RefreshProceduresByTheRule",
                  0,
                  {kCopyAll, kApplyAll, {"CItem", kQuantity, F, 1}},
                  "ggcggggggg",
                  {kAll, kSomeOf}},
        // The rule leaves line numbers as they are.
        BatchCase{"RefreshLeavesTheLineNumbers",
                  1,
                  {kCopyAll, kApplyAll, kNumberAll, {"", {}, F, 4}},
                  "nnnnnnnnnn",
                  {kAll, kAll, kAll}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// Which scopes each dialog offers: the selection when a row is selected
// (not of a read-only module that is skipped), the module beside its
// procedures (the same), all projects when there are two or more.
TEST_F(MainWindowBatch, TheDialogsOfferTheScopesThatMakeSense) {
    ::chmod(File("fixtures/CItem.cls").c_str(), 0444);
    StartGroup();
    const struct {
        const char* node;
        std::vector<const char*> rows;
        const char* offered;
    } cases[] = {
        {"Shop", {"modUtil"}, "S-PA"},
        {"CItem", {"Reset"}, "--PA"}, // read-only, skipped
        {"modUtil", {"Main"}, "SMPA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Show(c.node, c.rows);
        for (const auto& [command, dialog] : kDialogs)
            EXPECT_EQ(Run(command.c_str(), 0), c.offered) << dialog;
    }
    probe.procs()->clearSelection();
    EXPECT_EQ(Run(A, 0), "-MPA");
}

TEST_F(MainWindowBatch, OneProjectOffersNoOther) {
    StartGroup("fixtures/Shop.vbp");
    Show("modUtil", {"Main"});
    EXPECT_EQ(Run(C, 0), "SMP-");
}

// After a batch over the project the module rows and the tree nodes show
// which modules hold pending settings.
TEST_F(MainWindowBatch, TheListsAndTreeFollowABatch) {
    StartGroup();
    Show("Shop", {});
    Run(C, 3);
    for (const char* module : {"frmMain", "modUtil", "CItem", "ucGauge"}) {
        EXPECT_TRUE(forms::ListView::SmallIcon(Row(probe.mods(), module)).endsWith("Dirty"))
            << module;
        EXPECT_TRUE(forms::TreeView::Image(Node(module)).endsWith("Dirty")) << module;
    }
    EXPECT_FALSE(forms::TreeView::Image(Node("CMulti")).endsWith("Dirty"));
    Run(A, 3);
    for (const char* module : {"frmMain", "modUtil", "CItem", "ucGauge"}) {
        EXPECT_FALSE(forms::ListView::SmallIcon(Row(probe.mods(), module)).endsWith("Dirty"))
            << module;
        EXPECT_FALSE(forms::TreeView::Image(Node(module)).endsWith("Dirty")) << module;
    }
    // Over a module every procedure row is refreshed, selected or not, and
    // the page shows the selection again.
    Show("CItem", {"Reset"});
    for (int i = 1; i <= probe.procs()->ItemCount(); ++i)
        probe.Model()->ProcTemplate(Handle(probe.procs()->Item(i)), "");
    Run(A, 2);
    EXPECT_EQ(Column(probe.procs(), 3), std::vector<std::string>(9, ""));
    for (int i = 1; i <= probe.procs()->ItemCount(); ++i)
        EXPECT_FALSE(forms::ListView::SmallIcon(probe.procs()->Item(i)).endsWith("Dirty")) << i;
    EXPECT_EQ(CaptionOf("lblProperties"), "CItem.Reset");
    EXPECT_EQ(SelectedRows(probe.procs()), 1);
}

// Taking every block of modUtil out over its rows, one of whose handlers
// was edited by hand: the rows are one pass, so the module block stays for
// that procedure, whichever rows the pass takes in; its row stays pending.
TEST_F(MainWindowBatch, RowsApplyAsOnePassThatKeepsTheModuleBlockAFailedProcedureNeeds) {
    const std::string edited =
        MXString::StringReplace(ReadFile(SourceDir() / "tests/engine/golden/Shop/modUtil.bas"),
                                "    On Error GoTo CorvaneError\r\n    Dim lId As Long",
                                "    On Error GoTo 0\r\n    Dim lId As Long");
    const struct {
        std::vector<const char*> rows;
        int scope;
        const char* summary;
    } cases[] = {
        {{"NextId"}, 2, "4 Procedures Processed - 2 Failures"},
        {{"(declarations)", "NextId"}, 1, "2 Procedures Processed - 2 Failures"},
    };
    WriteFile(Path("fixtures/modUtil.bas"), edited);
    StartGroup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        Show("modUtil", c.rows);
        for (int i = 1; i <= probe.procs()->ItemCount(); ++i)
            probe.Model()->ProcTemplate(Handle(probe.procs()->Item(i)), "");
        Run(A, c.scope);
        EXPECT_EQ(Summaries().back(), c.summary);
        EXPECT_TRUE(probe.results()->findChild<QPlainTextEdit*>()->toPlainText().contains(
            "still uses msModule"));
        EXPECT_TRUE(
            forms::ListView::SmallIcon(Row(probe.procs(), "(declarations)")).endsWith("Dirty"));
        Save();
        EXPECT_EQ(ReadFile(Path("fixtures/modUtil.bas")).substr(0, edited.find("'-- Formats")),
                  edited.substr(0, edited.find("'-- Formats")));
    }
}

// The README's first session: some procedures of a module given a
// template and applied over the selection. The pass writes the module's
// block first, unasked, and the procedures it leaves out take the values
// their module now holds: right after it every row reads as the module
// listed again does, none is marked pending, and the declarations row's
// page and the printed report read the block's settings too.
TEST_F(MainWindowBatch, EveryRowAPassChangedShowsItsNewSettingsAtOnce) {
    StartGroup("samples/Sample.vbg");
    Show("COrder", {"Item", "Total"});
    for (QTreeWidgetItem* row : probe.procs()->selectedItems())
        probe.Model()->ProcTemplate(Handle(row), "Standard");
    Run(A, 1);
    EXPECT_EQ(Summaries().back(), "4 Procedures Processed - No Failures");
    const std::vector<std::string> shown = Rows(probe.procs());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "(declarations)|||Module||None|Normal|Line|",
                         "Item|Property Let|Public|Standard||None|Normal|Line|",
                         "Item|Property Get|Public|Standard||None|Normal|Line|",
                         "Price|Property Let|Public|||None|Normal|Line|",
                         "Quantity|Property Let|Public|||None|Normal|Line|",
                         "Quantity|Property Get|Public|||None|Normal|Line|",
                         "Total|Function|Public|Standard||None|Normal|Line|",
                     }));
    for (int i = 1; i <= probe.procs()->ItemCount(); ++i)
        EXPECT_FALSE(forms::ListView::SmallIcon(probe.procs()->Item(i)).endsWith("Dirty")) << i;
    EXPECT_FALSE(forms::TreeView::Image(Node("COrder")).endsWith("Dirty"));
    probe.NodeClick(Node("modMain"));
    probe.NodeClick(Node("COrder"));
    EXPECT_EQ(Rows(probe.procs()), shown);

    Show("", {"(declarations)"});
    ASSERT_EQ(Page().size(), 3u);
    EXPECT_EQ(Page()[1], "Current: Template=Module Locked=False Boundary=None Severity=Normal "
                         "Retry=Line");

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FPrintOption" && w->isVisible()) {
                w->findChild<QCheckBox*>("chkProcSettings")->setChecked(true);
                w->findChild<QPushButton*>("cmdOK")->click();
            }
    });
    Menu("mnuFilePrint");
    const auto& printed = dynamic_cast<testing_support::RecordingPrinter&>(printing::Printer());
    ASSERT_EQ(printed.documents.size(), 1u);
    const printing::PrintedPage& page = printed.documents[0][0];
    const auto first = std::find_if(page.begin(), page.end(), [](const printing::PrintedText& t) {
        return t.text == "(declarations)";
    });
    ASSERT_NE(first, page.end());
    std::string row;
    for (auto t = first; t != page.end() && t->y == first->y && t - first < 8; ++t)
        row += (t == first ? "" : "|") + t->text;
    EXPECT_EQ(row, "(declarations)|||Module||None|Normal|Line");
}

// The Rules dialog: Cancel changes nothing; OK works every suggestion out
// again and reads the read-only state of the module again before the page
// is rebuilt.
TEST_F(MainWindowBatch, TheRulesCommandRefreshesSuggestionsAndTheReadOnlyState) {
    ::chmod(File("fixtures/modUtil.bas").c_str(), 0444);
    StartGroup();
    Show("modUtil", {"Main"});
    ASSERT_TRUE(probe.ReadOnly());
    const auto groups = [&] {
        std::string names;
        for (const std::string& group : Page())
            names += group.substr(0, group.find(':')) + " ";
        return names;
    };
    EXPECT_EQ(groups(), "Current ");
    const auto rules = [&](std::function<void(QWidget&)> act) {
        handler.calls.clear();
        QTimer::singleShot(0, [act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "FRules" && w->isVisible()) return act(*w);
            ADD_FAILURE() << "no Rules dialog";
        });
        Menu("mnuRulesDefine");
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
        EXPECT_EQ(probe.EventDepth(), 0);
        return std::count(handler.calls.begin(), handler.calls.end(),
                          "enter CIDEHandler.RefreshSuggestions");
    };
    EXPECT_EQ(rules([](QWidget& f) {
                  f.findChild<QCheckBox*>("chkSkipReadOnly")->setChecked(false);
                  f.findChild<QPushButton*>("cmdCancel")->click();
              }),
              0);
    EXPECT_TRUE(probe.ReadOnly());
    EXPECT_EQ(rules([](QWidget& f) {
                  f.findChild<QCheckBox*>("chkSkipReadOnly")->setChecked(false);
                  auto* templates = f.findChild<QComboBox*>("cboProcTemplate");
                  templates->setCurrentIndex(templates->findText("StandardCleanUp"));
                  f.findChild<QPushButton*>("cmdOK")->click();
              }),
              1);
    EXPECT_FALSE(probe.ReadOnly());
    EXPECT_EQ(groups(), "Pending Current Suggested ");
    EXPECT_EQ(Page().back().substr(0, 36), "Suggested: Template=StandardCleanUp ");
}

// The error client ends the add-in while a command's dialog is shown: the
// dialog goes, the command ends as if it had been cancelled, and the
// window reads nothing of the dialog.
TEST_F(MainWindowBatch, ACommandWhoseDialogIsClosedFromOutsideEndsQuietly) {
    StartGroup();
    CIDEHandler& m = *probe.Model();
    Show("CItem", {"Reset"});
    const struct {
        const char* item;
        const char* dialog;
    } cases[] = {
        {C, "FCopySuggest"},
        {A, "FApplyPending"},
        {F, "FRefreshTemplates"},
        {"mnuRulesDefine", "FRules"},
        {"mnuToolsOptions", "FOptions"},
        {"mnuFilePrint", "FPrintOption"},
        {"mnuHelpAbout", "FAbout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        MStartUp::gbErrorHandlingReady = true;
        probe.form()->show();
        bool ended = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == c.dialog && w->isVisible()) ended = true;
            CErrorClient().EndApplication();
        });
        Menu(c.item);
        EXPECT_TRUE(ended);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), c.dialog);
        EXPECT_EQ(probe.EventDepth(), 0);
        EXPECT_TRUE(main.Loaded());
    }
    EXPECT_FALSE(m.GroupIsDirty());
    EXPECT_TRUE(
        dynamic_cast<testing_support::RecordingPrinter&>(printing::Printer()).documents.empty());
}

} // namespace
} // namespace mainwin_test
