// Navigation between the tree and the lists: node clicks, the tree modes,
// the list rows and their columns, sorting, double clicks, selection counts
// and commands, the Custom Select dialog, and a component that fails to load.

#include "MainWindowFixture.h"
#include "engine/CIDEHandler.h"
#include "platform/forms/CheckBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace mainwin_test {
namespace {

class MainWindowNavigation : public MainWindowTest {
protected:
    void StartShop() {
        OpenProjects("fixtures/Shop.vbg");
        Start();
        ASSERT_EQ(probe.TemplateState(), 1);
    }
    std::vector<int> SelectedIndexes(forms::ListView* list) const {
        std::vector<int> rows;
        for (int i = 1; i <= list->ItemCount(); ++i) {
            if (list->Item(i)->isSelected()) rows.push_back(i);
        }
        return rows;
    }
};

TEST_F(MainWindowNavigation, NodeClicksListTheirModulesOrProceduresWithCaptionsAndCounts) {
    StartShop();
    struct Case {
        const char* node;
        const char* list;
        const char* caption;
        std::vector<std::string> firstColumn;
        const char* panel1;
        const char* file;
    } cases[] = {
        {"Class Modules",
         "Mods",
         "Class Modules of Project 'Shop'",
         {"CItem"},
         "1 Object(s)",
         "fixtures/Shop.vbp"},
        {"ShopLib",
         "Mods",
         "Modules of Project 'ShopLib'",
         {"CGlobalMulti", "CGlobalSingle", "CMulti", "CNotCreatable", "CPrivate", "CSingle"},
         "6 Object(s)",
         "fixtures/ShopLib/ShopLib.vbp"},
        {"CItem",
         "Procs",
         "Procedures of Class 'CItem'",
         {"(declarations)", "Class_Initialize", "Name", "NewEnum", "Owner", "Owner", "Quantity",
          "Quantity", "Reset"},
         "1 Object(s) Selected",
         "fixtures/CItem.cls"},
        {"frmMain",
         "Procs",
         "Procedures of Form 'frmMain'",
         {"(declarations)", "cmdAction_Click", "Form_Load", "mobjItem_Changed", "Total"},
         "1 Object(s) Selected",
         "fixtures/frmMain.frm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        probe.NodeClick(Node(c.node));
        EXPECT_EQ(probe.CurrentList(), c.list);
        forms::ListView* list = probe.CurrentList() == "Mods" ? probe.mods() : probe.procs();
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(Column(list, 0), c.firstColumn);
        EXPECT_EQ(CaptionOf("lblList"), c.caption);
        EXPECT_EQ(Panel(1), c.panel1);
        EXPECT_EQ(vb::ToAnsi(probe.status()->PanelTag(2)), File(c.file));
        EXPECT_EQ(SelectedIndexes(list), std::vector<int>{1});
        EXPECT_EQ(probe.NodeIndex(), probe.tree()->Index(Node(c.node)));
        EXPECT_TRUE(probe.tree()->isEnabled());
        EXPECT_EQ(probe.EventDepth(), 0);
    }
    // The procedure rows: kind, scope and icon.
    EXPECT_EQ(Rows(probe.procs())[1], "cmdAction_Click|Click|Private||||||");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "(declarations)")), "Declarations");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "Form_Load")), "Event");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "Total")), "Method");
    probe.NodeClick(Node("CItem"));
    EXPECT_EQ(Rows(probe.procs())[4], "Owner|Property Set|Public||||||");
    EXPECT_EQ(forms::ListView::SmallIcon(probe.procs()->Item(5)), "Property");
    EXPECT_EQ(Rows(probe.procs())[8], "Reset|Sub|Friend||||||");

    // The node handled last: a second click changes nothing.
    probe.procs()->Item(1)->setSelected(false);
    probe.NodeClick(Node("CItem"));
    EXPECT_TRUE(SelectedIndexes(probe.procs()).empty());
}

// The settings columns show the pending settings; the icon shows "Dirty".
TEST_F(MainWindowNavigation, PendingSettingsFillTheColumnsAndMarkTheIcons) {
    StartShop();
    probe.NodeClick(Node("modUtil"));
    const std::int32_t h = Handle(Row(probe.procs(), "Main"));
    const std::int32_t hDeclarations = Handle(Row(probe.procs(), "(declarations)"));
    auto model = probe.Model();
    model->ProcTemplate(h, "Standard");
    model->Locked(h, 2);
    model->BoundaryId(h, 3);
    model->SeverityId(h, 1);
    model->RetryType(h, 2);
    model->Trace(h, 2);
    model->ProcTemplate(hDeclarations, "Module");
    model->Trace(hDeclarations, 2);
    probe.NodeClick(Node("Modules"));
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.mods(), "modUtil")), "Standard ModuleDirty");
    EXPECT_EQ(forms::TreeView::Image(Node("modUtil")), "Standard Module"); // until refreshed
    probe.RefreshModList(false);
    EXPECT_EQ(forms::TreeView::Image(Node("modUtil")), "Standard ModuleDirty");
    probe.NodeClick(Node("modUtil"));
    EXPECT_EQ(Rows(probe.procs())[2],
              "Main|Sub|Public|Standard|Locked|Firewall|Cosmetic|Procedure|Trace");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "Main")), "MethodDirty");
    // The declarations row never shows Trace.
    EXPECT_EQ(Rows(probe.procs())[0], "(declarations)|||Module|||||");
    EXPECT_EQ(forms::ListView::SmallIcon(probe.procs()->Item(1)), "DeclarationsDirty");

    // Back to the code's settings: the marks go again.
    model->Locked(h, 1);
    model->ApplyCurrentSettings(0, probe.Component());
    probe.NodeClick(Node("Modules"));
    probe.mods()->selectAll();
    probe.RefreshModList(true);
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.mods(), "modUtil")), "Standard Module");
    EXPECT_EQ(forms::TreeView::Image(Node("modUtil")), "Standard Module");
}

// Switching the tree mode keeps the selection: a component stays selected,
// a folder gives way to its project.
TEST_F(MainWindowNavigation, SwitchingTheTreeModeKeepsTheSelection) {
    StartShop();
    probe.NodeClick(Node("CItem"));
    Menu("mnuViewProjectList");
    EXPECT_EQ(probe.TreeMode(), "List");
    EXPECT_EQ(TreeLines(),
              (std::vector<std::string>{
                  "VBProject.1. Shop", "  VBProject.1.3. CItem", "  VBProject.1.1. frmMain",
                  "  VBProject.1.2. modUtil", "  VBProject.1.4. ucGauge", "VBProject.2. ShopLib",
                  "  VBProject.2.10. CGlobalMulti", "  VBProject.2.8. CGlobalSingle",
                  "  VBProject.2.9. CMulti", "  VBProject.2.6. CNotCreatable",
                  "  VBProject.2.5. CPrivate", "  VBProject.2.7. CSingle"}));
    EXPECT_EQ(probe.tree()->SelectedItem(), Node("CItem"));
    EXPECT_EQ(probe.CurrentList(), "Procs");
    EXPECT_EQ(CaptionOf("lblList"), "Procedures of Class 'CItem'");
    EXPECT_TRUE(probe.tree()->isEnabled());
    EXPECT_FALSE(probe.button(3)->isEnabled()); // "List" now: Tree on, List off
    EXPECT_TRUE(probe.button(2)->isEnabled());

    Menu("mnuViewProjectTree");
    probe.NodeClick(Node("Class Modules"));
    Menu("mnuViewProjectList");
    EXPECT_EQ(probe.tree()->SelectedItem(), Node("Shop"));
    EXPECT_EQ(probe.CurrentList(), "Mods");
    EXPECT_EQ(probe.mods()->ItemCount(), 4);
    EXPECT_EQ(probe.EventDepth(), 0);
}

// A rebuilt tree numbers its nodes afresh: the node selected after the
// rebuild is always opened, even when its number is the old one's.
TEST_F(MainWindowNavigation, AfterARebuildTheSelectedNodeIsOpenedWhateverItsNumber) {
    OpenProjects("samples/Pricing/Pricing.vbp");
    Start();
    ASSERT_EQ(probe.NodeIndex(), 1); // the project node
    Menu("mnuSelectAll");
    ASSERT_EQ(SelectedRows(probe.mods()), 2);
    Menu("mnuViewProjectList"); // the project node is node 1 again
    EXPECT_EQ(probe.NodeIndex(), 1);
    EXPECT_EQ(SelectedIndexes(probe.mods()), std::vector<int>{1}); // the list was rebuilt
    EXPECT_EQ(Panel(1), "2 Object(s)");
}

// A node click that fails: the hourglass goes and the tree works again.
TEST_F(MainWindowNavigation, AFailingNodeClickLeavesTheTreeEnabled) {
    StartShop();
    QTreeWidgetItem* bogus = probe.tree()->Add(Node("Modules"), "VBProject.1.2.999.", "Ghost");
    forms::TreeView::SetTag(bogus, "999");
    handler.calls.clear();
    probe.NodeClick(bogus); // the model has no component 999
    EXPECT_NE(std::find_if(handler.calls.begin(), handler.calls.end(),
                           [](const std::string& c) {
                               return c.rfind("handle FMain.tvwProjects_NodeClick", 0) == 0;
                           }),
              handler.calls.end());
    EXPECT_TRUE(probe.tree()->isEnabled());
    EXPECT_EQ(probe.EventDepth(), 0);
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
    probe.NodeClick(Node("CItem"));
    EXPECT_EQ(probe.CurrentList(), "Procs");
}

TEST_F(MainWindowNavigation, ColumnClicksSortAscendingThenDescendingAndADoubleClickOpensAModule) {
    StartShop();
    probe.NodeClick(Node("ShopLib"));
    probe.ColumnClick(probe.mods(), 1);
    EXPECT_EQ(Column(probe.mods(), 0).front(), "CSingle"); // the same column: descending
    probe.ColumnClick(probe.mods(), 1);
    EXPECT_EQ(Column(probe.mods(), 0).front(), "CGlobalMulti");
    probe.ColumnClick(probe.mods(), 3); // another column starts ascending
    EXPECT_EQ(Column(probe.mods(), 2),
              (std::vector<std::string>{"GlobalMultiUse", "GlobalSingleUse", "MultiUse", "Private",
                                        "PublicNotCreatable", "SingleUse"}));
    EXPECT_EQ(probe.EventDepth(), 0);

    probe.mods()->SetSelectedItem(Row(probe.mods(), "CMulti"));
    probe.DblClickModule();
    EXPECT_EQ(probe.tree()->SelectedItem(), Node("CMulti"));
    EXPECT_EQ(probe.CurrentList(), "Procs");
    EXPECT_EQ(CaptionOf("lblList"), "Procedures of Class 'CMulti'");
}

// Every change of the selection, by mouse or any key, reaches the status
// text and the property page.
TEST_F(MainWindowNavigation, EveryChangeOfTheListSelectionReachesTheStatusAndThePage) {
    StartShop();
    probe.NodeClick(Node("CItem"));
    probe.tabs()->Select("Code");
    forms::ListView* procs = probe.procs();
    procs->setFocus();
    QTest::keyClick(procs, Qt::Key_End);
    EXPECT_EQ(Panel(1), "1 Object(s) Selected");
    EXPECT_EQ(CaptionOf("lblProperties"), "CItem.Reset");
    EXPECT_EQ(CaptionOf("lblCode"), "CItem.Reset");
    const QString code = probe.form()->findChild<QPlainTextEdit*>("txtCode")->toPlainText();
    EXPECT_TRUE(code.contains("Sub Reset")) << code.toStdString();
    QTest::keyClick(procs, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Panel(1), "9 Object(s) Selected");
    EXPECT_EQ(probe.SelectedCount(), 9);
    EXPECT_EQ(CaptionOf("lblProperties"), "Selection");
    EXPECT_EQ(CaptionOf("lblCode"), "");
    EXPECT_EQ(probe.tabs()->SelectedKey(), "Properties"); // not the Code tab for several
    const QPoint second(10, procs->visualItemRect(procs->Item(2)).center().y());
    QTest::mouseClick(procs->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(CaptionOf("lblProperties"), "CItem.Class_Initialize");
    QTest::mouseClick(procs->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(Panel(1), "9 Object(s)");
    EXPECT_EQ(CaptionOf("lblProperties"), "");

    probe.NodeClick(Node("ShopLib"));
    probe.mods()->setFocus();
    QTest::keyClick(probe.mods(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Panel(1), "6 Object(s) Selected");
    EXPECT_EQ(probe.SelectedCount(), 6);
}

TEST_F(MainWindowNavigation, SelectAllNoneAndInvertWorkOnTheCurrentList) {
    StartShop();
    EXPECT_TRUE(probe.ListSelectionExists()); // the first module
    // The module list: the status counts the selection, by menu or by key.
    Menu("mnuSelectAll");
    EXPECT_EQ(SelectedRows(probe.mods()), 4);
    EXPECT_EQ(Panel(1), "4 Object(s) Selected");
    Menu("mnuSelectInvert");
    EXPECT_EQ(SelectedRows(probe.mods()), 0);
    EXPECT_EQ(Panel(1), "4 Object(s)");
    EXPECT_FALSE(probe.ListSelectionExists());
    probe.mods()->setFocus();
    QTest::keyClick(probe.mods(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(probe.mods()), 4);
    EXPECT_EQ(Panel(1), "4 Object(s) Selected");

    probe.NodeClick(Node("CItem"));
    EXPECT_TRUE(probe.ListSelectionExists());
    Menu("mnuSelectAll");
    EXPECT_EQ(Panel(1), "9 Object(s) Selected");
    Menu("mnuSelectNone");
    EXPECT_EQ(Panel(1), "9 Object(s)");
    probe.procs()->Item(2)->setSelected(true);
    probe.procs()->Item(5)->setSelected(true);
    Menu("mnuSelectInvert");
    Menu("mnuSelectInvert");
    EXPECT_EQ(SelectedIndexes(probe.procs()), (std::vector<int>{2, 5}));
    EXPECT_EQ(Panel(1), "2 Object(s) Selected");
    EXPECT_EQ(probe.EventDepth(), 0);
}

// The Custom Select dialog over the procedure list of frmMain and CItem.
TEST_F(MainWindowNavigation, CustomSelectChoosesByKindAndPatternAndKeepsThePattern) {
    StartShop();
    probe.NodeClick(Node("frmMain"));
    // Answers the dialog: `set` prepares it, then OK or Cancel.
    const auto dialog = [&](std::function<void(QWidget&)> set, bool ok) {
        WhenShown([set, ok] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->objectName(), "FSelectCustom");
            EXPECT_EQ(d->windowTitle(), "Custom Select");
            set(*d);
            d->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
        });
        Menu("mnuSelectCustom");
    };
    const auto check = [](QWidget& d, const char* name) {
        d.findChild<forms::CheckBox*>(name)->click();
    };
    const auto pattern = [](QWidget& d, const char* text) {
        d.findChild<QLineEdit*>("txtPattern")->setText(text);
    };

    // The events of the list, once each, sorted; the property boxes wait.
    std::vector<std::string> events;
    bool propertyBoxesDisabled = false;
    dialog(
        [&](QWidget& d) {
            auto* list = d.findChild<QListWidget*>("lstEvent");
            for (int i = 0; i < list->count(); ++i)
                events.push_back(vb::ToAnsi(list->item(i)->text()));
            propertyBoxesDisabled = !d.findChild<forms::CheckBox*>("chkGet")->isEnabled();
            list->item(0)->setSelected(true); // Changed
            pattern(d, "Form_*");
        },
        true);
    EXPECT_EQ(events, (std::vector<std::string>{"Changed", "Click", "Load"}));
    EXPECT_TRUE(propertyBoxesDisabled);
    EXPECT_EQ(Column(probe.procs(), 0)[2], "Form_Load");
    EXPECT_EQ(SelectedIndexes(probe.procs()), (std::vector<int>{3, 4}));
    EXPECT_EQ(Panel(1), "2 Object(s) Selected");
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);

    // The next dialog starts from the saved pattern; Cancel changes nothing.
    std::string shownPattern;
    dialog(
        [&](QWidget& d) {
            shownPattern = vb::ToAnsi(d.findChild<QLineEdit*>("txtPattern")->text());
            pattern(d, "*");
        },
        false);
    EXPECT_EQ(shownPattern, "Form_*");
    EXPECT_EQ(SelectedIndexes(probe.procs()), (std::vector<int>{3, 4}));

    // Kinds: Get alone needs Properties; Sub; a case-sensitive pattern.
    probe.NodeClick(Node("CItem"));
    struct Case {
        std::vector<const char*> boxes;
        const char* pattern;
        std::vector<int> rows;
    } cases[] = {
        {{"chkGet"}, "", {}}, // Get is disabled until Properties is checked
        {{"chkProperty", "chkSet", "chkLet"}, "", {3, 6, 8}},
        {{"chkSub"}, "", {2, 9}},
        {{"chkFunction"}, "q*", {4}},
        {{}, "(*", {1}},
        {{}, "[!CR]*", {1, 3, 4, 5, 6, 7, 8}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        dialog(
            [&](QWidget& d) {
                for (const char* box : c.boxes)
                    check(d, box);
                pattern(d, c.pattern);
            },
            true);
        EXPECT_EQ(SelectedIndexes(probe.procs()), c.rows);
    }
}

// A component that fails to load: the error text in the errors pane and no
// list at all.
TEST_F(MainWindowNavigation, AComponentThatFailsToLoadIsReportedInTheErrorsPane) {
    fs::copy(SourceDir() / "tests/engine/fixtures/Model", Path("model"),
             fs::copy_options::recursive);
    OpenProjects("model/Model.vbp");
    Start();
    ASSERT_EQ(probe.TemplateState(), 1);
    probe.NodeClick(Node("modGone"));
    EXPECT_TRUE(probe.ErrorsVisible());
    const QString text = probe.errors()->findChild<QPlainTextEdit*>()->toPlainText();
    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(vb::ToAnsi(lines[0]), "I asked VB Extensibility about this Module [modGone] It "
                                    "threw me the following Error on [CodeModule Property of "
                                    "VBComponent Object].");
    EXPECT_EQ(vb::ToAnsi(lines[1]).substr(0, 30), "  Number = 53  Decsription = \"");
    EXPECT_NE(lines[1].indexOf("  Source = \""), -1);
    EXPECT_EQ(vb::ToAnsi(lines[2]), "Your Project Code or Components may be in a non-runnable "
                                    "state which VB Extensibility is unhappy with");
    EXPECT_FALSE(probe.mods()->isVisible());
    EXPECT_FALSE(probe.procs()->isVisible());
    EXPECT_EQ(Panel(1), "0 Object(s)");
    EXPECT_EQ(probe.CurrentList(), "Procs");

    // Error 0, and the add-in's own source, each have their word.
    probe.Events().EnumProceduresError(probe.Component(), "Ctx", 0, "none", "CorvaneRizovar");
    const QString more = probe.errors()->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_NE(more.indexOf("  Number = 0 [yes! zero!]  Decsription = \"none\"  Source = "
                           "\"CorvaneRizovar\" ...but don't believe it :-)"),
              -1);
}

// A component type without a folder stands under its project, with the
// generic image when its type has none.
TEST_F(MainWindowNavigation, AComponentTypeWithoutAFolderStandsUnderItsProject) {
    StartShop();
    const auto handled = [&] {
        return std::count_if(handler.calls.begin(), handler.calls.end(),
                             [](const std::string& c) { return c.rfind("handle ", 0) == 0; });
    };
    const auto before = handled();
    probe.EnumComponentsProc(2, 50, "dsReport", 12); // a type with no folder
    probe.EnumComponentsProc(1, 51, "frmOld", 3);    // "Microsoft Form": no image
    probe.EnumComponentsProc(2, 52, "xStrange", 99); // no such type at all
    EXPECT_EQ(handled(), before);                    // no error
    QTreeWidgetItem* report = probe.tree()->Find("VBProject.2.50.");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->parent(), Node("ShopLib"));
    EXPECT_EQ(forms::TreeView::Image(report), "Generic");
    ASSERT_NE(probe.tree()->Find("VBProject.2.52."), nullptr);
    QTreeWidgetItem* form = probe.tree()->Find("VBProject.1.1.51.");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(forms::TreeView::Image(form), "Generic");
}

} // namespace
} // namespace mainwin_test
