// The development-environment host as the run command starts it: the add-in
// registered with the environment by "Enlistor /vb6", the sample group
// open, the add-in listed and loaded through COM at start; its Add-Ins item
// opens the add-in's main window.

#include "forms/QtApp.h"
#include "platform/com/Activation.h"
#include "platform/registry/Registry.h"
#include "platform/vbide/host/HostWindow.h"
#include "platform/vbide/registration/AddInRegistrations.h"
#include "platform/vbide/registration/Installation.h"
#include "support/BuildFiles.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/ShopFixture.h"
#include "support/TempDir.h"
#include "support/UnansweredWindows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

QAction* AddInsItem(QMainWindow& window, const QString& caption) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text() == "&Add-Ins")
            for (QAction* item : menu->menu()->actions())
                if (item->text() == caption) return item;
    return nullptr;
}

QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& caption) {
    for (QAction* top : window.menuBar()->actions())
        if (top->menu() && top->text() == menu)
            for (QAction* item : top->menu()->actions())
                if (item->text() == caption) return item;
    return nullptr;
}

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("CORVANE_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The add-in's main window as a user works it: through its menus, tree,
// lists, property grid and dialogs, by their control names.
class MainWindowUser {
public:
    explicit MainWindowUser(QWidget& main) : main_(main) {}

    // Runs a menu command whose scope dialog is answered with that button.
    void Command(const char* item, const char* dialog, const char* button) {
        QTimer::singleShot(0, [dialog, button] {
            QWidget* form = TopLevel(dialog);
            if (!form || !form->isVisible()) return ADD_FAILURE() << dialog << " is not shown";
            form->findChild<QPushButton*>(button)->click();
        });
        main_.findChild<QAction*>(item)->trigger();
    }
    void Menu(const char* item) { main_.findChild<QAction*>(item)->trigger(); }

    void ClickNode(const QString& text) {
        auto* tree = main_.findChild<QTreeWidget*>("tvwProjects");
        tree->expandAll();
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        tree->scrollToItem(found[0]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found[0]).center());
    }
    // Selects the procedure rows for which `take` says so.
    void SelectProcedures(const std::function<bool(const QString&)>& take) {
        auto* list = main_.findChild<QTreeWidget*>("lvwProcs");
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (take(list->topLevelItem(i)->text(0))) list->topLevelItem(i)->setSelected(true);
    }
    // Picks a value for the first row of the page with that name, from its
    // drop-down list.
    void Pick(const QString& row, const QString& value) {
        QWidget* grid = main_.findChild<QWidget*>("prlProperties");
        for (int i = 1;; ++i) {
            auto* name = grid->findChild<QLabel*>(QString("lblName(%1)").arg(i));
            ASSERT_NE(name, nullptr) << "no row " << row.toStdString();
            if (name->text() != row) continue;
            QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, name->height() / 2));
            break;
        }
        auto* button = grid->findChild<QToolButton*>("cmdPopup");
        ASSERT_TRUE(button->isVisible()) << row.toStdString() << " cannot be edited";
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        auto* list = grid->findChild<QListWidget*>("lstPopup");
        const auto items = list->findItems(value, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << value.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items[0]).center());
    }
    QString Results() const {
        return main_.findChild<QWidget*>("srlResults")->findChild<QPlainTextEdit*>()->toPlainText();
    }
    // The cells of the first procedure row with that name, joined with "|".
    QString ProcedureRow(const QString& name) const {
        auto* list = main_.findChild<QTreeWidget*>("lvwProcs");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            if (row->text(0) != name) continue;
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << row->text(c);
            return cells.join('|');
        }
        return "no row " + name;
    }

private:
    QWidget& main_;
};

// Runs the registration utility, a program of its own, in this test's store
// (its environment carries CORVANE_REGISTRY); its exit status, or -1.
int RunEnlistor(const QStringList& arguments) {
    QProcess enlistor;
    enlistor.start(QString::fromUtf8(testing_support::BuildFile("bin/Enlistor")), arguments);
    if (!enlistor.waitForFinished(60000)) {
        enlistor.kill();
        enlistor.waitForFinished();
        return -1;
    }
    return enlistor.exitStatus() == QProcess::NormalExit ? enlistor.exitCode() : -1;
}

// The host open on a group with the add-in loaded at start, as a user
// opens it.
struct HostWithAddIn {
    explicit HostWithAddIn(const std::filesystem::path& group) : window(vbe) {
        vbe.AddInsList().SetReader([] { return vbide::ReadAddInRegistrations(); });
        window.Open(group);
        window.show();
        window.StartAddIns();
        QApplication::processEvents();
        item = AddInsItem(window, "Corvane Rizovar...");
    }

    // Opens the add-in's main window from its Add-Ins item, works it, then
    // closes it, whatever happened.
    void Work(const std::function<void(MainWindowUser&)>& work) {
        QTimer::singleShot(0, [work] {
            QWidget* main = TopLevel("FMain");
            if (!main) return ADD_FAILURE() << "no main window";
            struct Close {
                QWidget* w;
                ~Close() { w->hide(); }
            } close{main};
            MainWindowUser user(*main);
            work(user);
        });
        item->trigger();
    }

    vbide::Environment vbe;
    vbide::HostWindow window;
    QAction* item = nullptr;
};

// The servers registered and the add-in listed with the environment by
// "Enlistor /vb6", in a registry store of the test's own.
class Host : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("CorvaneA")),
                  com::S_OK);
        ASSERT_EQ(testing_support::RegisterServer(testing_support::BuildFile("bin/Rizovar.so")),
                  com::S_OK);
        ASSERT_EQ(RunEnlistor({"/vb6"}), 0);
    }

    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    // The add-in's main window is the test's to work in and close.
    testing_support::UnansweredWindows unanswered{std::chrono::seconds(5), {"FMain"}};
};

TEST_F(Host, TheAddInEnlistorRegisteredLoadsAndItsAddInsItemOpensItsMainWindow) {

    // The host's own set-up records the installed version, as its installer
    // would; the add-in is listed with its friendly name.
    ASSERT_EQ(vbide::RecordInstallation(), 0);
    win::HKEY installed = 0;
    ASSERT_EQ(win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Visual Basic\\6.0",
                                0, win::KEY_QUERY_VALUE, &installed),
              win::ERROR_SUCCESS);
    win::RegCloseKey(installed);
    const auto listed = vbide::ReadAddInRegistrations();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].progId, "CorvaneRizovar.Connect");
    EXPECT_EQ(listed[0].description, "Corvane Rizovar");
    EXPECT_TRUE(listed[0].loadAtStartup);

    {
        vbide::Environment vbe;
        vbe.AddInsList().SetReader([] { return vbide::ReadAddInRegistrations(); });
        vbide::HostWindow window(vbe);
        window.Open(SAMPLES "/Sample.vbg");
        window.show();
        window.StartAddIns();
        QApplication::processEvents(); // the window shows the add-in's command bars

        auto* messages = window.findChild<QPlainTextEdit*>("Messages");
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(messages->toPlainText(), "");
        EXPECT_TRUE(vbe.Addins().Item("CorvaneRizovar.Connect").Connect());
        auto* toolbar = window.findChild<QToolBar*>("Corvane");
        ASSERT_NE(toolbar, nullptr);
        ASSERT_EQ(toolbar->actions().size(), 1);
        EXPECT_EQ(toolbar->actions()[0]->toolTip(), "Corvane Rizovar...");
        EXPECT_FALSE(toolbar->actions()[0]->icon().isNull());

        QAction* item = AddInsItem(window, "Corvane Rizovar...");
        ASSERT_NE(item, nullptr);
        QString title, help;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QWidget* main = TopLevel("FMain");
            ASSERT_NE(main, nullptr);
            title = main->windowTitle();
            modal = main->isVisible() && main->isModal();
            // F1 opens the add-in's own help file beside it, at the window's
            // topic.
            QTest::keyClick(main, Qt::Key_F1);
            if (QWidget* window = TopLevel("HelpWindow"))
                help = window->findChild<QTextBrowser*>("page")->source().fileName();
            main->hide();
        });
        item->trigger(); // returns once the main window is closed
        EXPECT_EQ(title, "Corvane Rizovar");
        EXPECT_TRUE(modal);
        EXPECT_EQ(help, "main-window.html");
        EXPECT_EQ(messages->toPlainText(), "");
        EXPECT_TRUE(services.boxes().empty());

        window.close(); // the add-in is disconnected and stores its toolbar
    }
    win::HKEY key = 0;
    ASSERT_EQ(win::RegOpenKeyEx(win::HKEY_CURRENT_USER,
                                "Software\\Mirrowen\\Corvane\\Rizovar\\IDEToolBar", 0,
                                win::KEY_READ, &key),
              win::ERROR_SUCCESS);
    win::DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(win::RegQueryValueEx(key, "Position", nullptr, &type,
                                   reinterpret_cast<win::BYTE*>(&value), &size),
              win::ERROR_SUCCESS);
    EXPECT_EQ(value, 1u); // docked at the top
    win::RegCloseKey(key);
    EXPECT_EQ(TopLevel("FMain"), nullptr);
}

// The whole way in the host: the add-in's window opens the shipped template
// file, copies the suggestions into a project and applies them; the host
// saves the golden files. Then the templates are taken out again through
// the property page and the files are the originals byte for byte.
TEST_F(Host, TheAddInWritesAndRemovesTheErrorHandlersOfAProject) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    fs::copy(SourceDir() / "tests/vbide/fixtures", dir.path(), fs::copy_options::recursive);
    const auto expect = [&](const char* state) {
        for (const char* name : testing_support::kShopModuleFiles) {
            // Only the project Shop is changed; ShopLib stays as it was.
            const bool shop = std::string(name).rfind("ShopLib/", 0) != 0;
            const fs::path expected = shop && std::string(state) == "golden"
                                          ? SourceDir() / "tests/engine/golden/Shop" / name
                                          : SourceDir() / "tests/vbide/fixtures" / name;
            EXPECT_EQ(ReadFile(fs::path(dir.path()) / name), ReadFile(expected))
                << name << " " << state;
        }
    };

    HostWithAddIn host(fs::path(dir.path()) / "Shop.vbg");
    ASSERT_NE(host.item, nullptr);
    vbide::HostWindow& window = host.window;

    QString results;
    host.Work([&](MainWindowUser& user) {
        services.advance(100); // the start-up timer opens "Template.dat" beside the add-in
        user.ClickNode("Shop");
        user.Command("mnuPropsCopySuggest", "FCopySuggest", "cmdAction(3)");
        user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(3)");
        results = user.Results();
    });
    EXPECT_TRUE(results.contains("No Errors - Template File Loaded")) << results.toStdString();
    EXPECT_TRUE(results.contains("Processing CItem.Quantity")) << results.toStdString();
    EXPECT_TRUE(results.trimmed().endsWith("22 Procedures Processed - No Failures"))
        << results.toStdString();
    MenuItem(window, "&File", "&Save Changed Modules")->trigger();
    expect("golden");

    host.Work([&](MainWindowUser& user) {
        user.Menu("mnuViewProperties");
        for (const char* module : {"frmMain", "modUtil", "CItem", "ucGauge"}) {
            SCOPED_TRACE(module);
            user.ClickNode(module);
            user.SelectProcedures([](const QString& row) { return row != "(declarations)"; });
            user.Pick("Template", "(none)");
            user.SelectProcedures([](const QString& row) { return row == "(declarations)"; });
            user.Pick("Template", "(none)");
        }
        user.ClickNode("Shop");
        user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(3)");
        results = user.Results();
    });
    EXPECT_TRUE(results.trimmed().endsWith("22 Procedures Processed - No Failures"))
        << results.toStdString();
    MenuItem(window, "&File", "&Save Changed Modules")->trigger();
    expect("original");

    auto* messages = window.findChild<QPlainTextEdit*>("Messages");
    EXPECT_EQ(messages->toPlainText(), "");
    EXPECT_TRUE(services.boxes().empty());
    window.close();
}

// The README's first session, word for word, on a copy of the samples: a
// module opened in the tree, some of its procedures selected, pending
// values picked on the Properties page (or the suggestions copied over the
// selection), Apply over the selection. The modules' blocks go first, their
// rows show them at once, and the saved files hold every block; "(none)" on the procedures and then
// on the declarations row alone gives the files back byte for byte.
TEST_F(Host, TheReadmesFirstSessionWritesTheBlocksAndNoneTakesThemOut) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    fs::copy(SAMPLES, dir.path(), fs::copy_options::recursive);
    const std::vector<std::string> files = {"Orders/modMain.bas", "Orders/COrder.cls",
                                            "Orders/frmOrders.frm"};

    HostWithAddIn host(fs::path(dir.path()) / "Sample.vbg");
    ASSERT_NE(host.item, nullptr);
    vbide::HostWindow& window = host.window;
    const auto procedures = [](const QString& row) { return row != "(declarations)"; };

    QStringList results, declarations;
    host.Work([&](MainWindowUser& user) {
        services.advance(100); // the start-up timer opens "Template.dat" beside the add-in
        // Values picked on the page.
        user.ClickNode("modMain");
        user.SelectProcedures(procedures);
        user.Menu("mnuViewProperties");
        user.Pick("Template", "Standard");
        user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(1)");
        results << user.Results();
        declarations << user.ProcedureRow("(declarations)");
        // The suggestions copied over the selection.
        for (const char* module : {"COrder", "frmOrders"}) {
            user.ClickNode(module);
            user.SelectProcedures(procedures);
            user.Command("mnuPropsCopySuggest", "FCopySuggest", "cmdAction(1)");
            user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(1)");
            results << user.Results();
            declarations << user.ProcedureRow("(declarations)");
        }
    });
    ASSERT_EQ(results.size(), 3);
    for (const char* line :
         {"Processing modMain.(declarations)", "Processing modMain.Main",
          "Processing modMain.OrdersTotal", "3 Procedures Processed - No Failures"})
        EXPECT_TRUE(results[0].contains(line)) << line << "\n" << results[0].toStdString();
    for (const char* line : {"Processing COrder.(declarations)", "Processing COrder.Total",
                             "7 Procedures Processed - No Failures"})
        EXPECT_TRUE(results[1].contains(line)) << line << "\n" << results[1].toStdString();
    for (const char* line :
         {"Processing frmOrders.(declarations)", "Processing frmOrders.mnuFileExit_Click",
          "4 Procedures Processed - No Failures"})
        EXPECT_TRUE(results[2].contains(line)) << line << "\n" << results[2].toStdString();
    EXPECT_EQ(declarations[0].toStdString(), "(declarations)|||Module||None|Normal|Line|");
    EXPECT_EQ(declarations[1].toStdString(), "(declarations)|||Module||None|Normal|Line|");
    EXPECT_EQ(declarations[2].toStdString(), "(declarations)|||Module||VB|Normal|Line|");
    MenuItem(window, "&File", "&Save Changed Modules")->trigger();
    for (const std::string& name : files) {
        // The module's block right under Option Explicit, declaring every
        // name the procedures' blocks use, before the first of them.
        const std::string saved = ReadFile(fs::path(dir.path()) / name);
        const auto block = saved.find("Option Explicit\r\n    ' Corvane: Module\r\n"
                                      "Private Const msModule As String = \"");
        EXPECT_NE(block, std::string::npos) << name << "\n" << saved;
        for (const char* constant : {"meBoundary", "meSeverity", "meRetry"})
            EXPECT_LT(saved.find("Private Const " + std::string(constant) + " As Long = cvn"),
                      saved.find("    ' Corvane: Standard"))
                << name << " " << constant;
        EXPECT_NE(saved.find("    ' Corvane: Standard"), std::string::npos) << name;
        EXPECT_LT(block, saved.find("    ' Corvane: Standard")) << name;
    }

    host.Work([&](MainWindowUser& user) {
        for (const char* module : {"modMain", "COrder", "frmOrders"}) {
            SCOPED_TRACE(module);
            user.ClickNode(module);
            user.SelectProcedures(procedures);
            user.Menu("mnuViewProperties"); // an apply shows the Results page
            user.Pick("Template", "(none)");
            user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(1)");
            user.SelectProcedures([](const QString& row) { return row == "(declarations)"; });
            user.Menu("mnuViewProperties");
            user.Pick("Template", "(none)");
            user.Command("mnuToolsApplyPending", "FApplyPending", "cmdAction(1)");
            EXPECT_TRUE(user.Results().trimmed().endsWith("1 Procedures Processed - No Failures"))
                << user.Results().toStdString();
        }
    });
    MenuItem(window, "&File", "&Save Changed Modules")->trigger();
    for (const std::string& name : files)
        EXPECT_EQ(ReadFile(fs::path(dir.path()) / name), ReadFile(fs::path(SAMPLES) / name))
            << name;
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("Messages")->toPlainText(), "");
    EXPECT_TRUE(services.boxes().empty());
    window.close();
}

} // namespace
