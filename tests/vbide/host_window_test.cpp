/*
 * Tests HostWindow, the Qt window around an Environment. The fixture lists one registered add-in,
 * Tool.Connect, whose factory creates a ToolAddIn, then opens Shop.vbg from a temporary folder and
 * shows the window. ScriptedServices supplies the answers to message boxes. The tests check
 * several things: the tree selection sets the active code pane, and command bars built by the
 * add-in become Qt menu items and toolbars that remove themselves again. Closing asks about
 * unsaved modules, and refused arguments produce one readable line each. A last test, outside the
 * fixture, loads the shipped sample group.
 */
#include "TestSupport.h"
#include "forms/QtApp.h"
#include "platform/com/Implements.h"
#include "platform/vbide/host/HostWindow.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vbide;

namespace {

// An add-in as the real one behaves: a menu item and a toolbar button on
// connection, both gone on disconnection.
struct ClickCounter : EnvironmentObject<CommandBarEventsSink> {
    int clicks = 0;
    void Click(CommandBarControl&, bool&, bool&) override { ++clicks; }
};
// Global so the count survives the add-in instances the factory creates; it persists across tests,
// so a test reads its value before clicking and compares differences.
ClickCounter gClicks;

// An add-in that adds a menu item and a toolbar button on connection and removes both on
// disconnection, advising gClicks for clicks on each.
class ToolAddIn : public com::Implements<ToolAddIn, IDTExtensibility> {
public:
    com::HRESULT OnConnection(com::IUnknown* VBInst, ext_ConnectMode, com::IUnknown*,
                              com::Array*) override {
        return Guard([&] {
            // The VBE is kept in vbe_ because OnDisconnection needs it to find the bars again.
            vbe_ = com::Ptr<com::IUnknown>(VBInst).As<VBE>();
            CommandBarControl& item = vbe_->CommandBars().Item("Add-Ins").Controls().Add();
            item.SetCaption("Tool...");
            CommandBar& bar = vbe_->CommandBars().Add("Tool", msoBarTop);
            CommandBarControl& button = bar.Controls().Add();
            button.SetTooltipText("Tool...");
            // Bars start hidden, so the toolbar only appears in Qt after this call.
            bar.SetVisible(true);
            vbe_->Events().CommandBarEvents(button).Advise(&gClicks);
            vbe_->Events().CommandBarEvents(item).Advise(&gClicks);
        });
    }
    com::HRESULT OnDisconnection(ext_DisconnectMode, com::Array*) override {
        return Guard([&] {
            vbe_->CommandBars().Item("Tool").Delete();
            auto& controls = vbe_->CommandBars().Item("Add-Ins").Controls();
            // Walks from the last index down, so deleting an item does not shift the indexes still
            // to visit.
            for (int i = controls.Count(); i >= 1; --i)
                if (controls.Item(i).Caption() == "Tool...") controls.Item(i).Delete();
        });
    }
    com::HRESULT OnStartupComplete(com::Array*) override { return com::S_OK; }
    com::HRESULT OnAddInsUpdate(com::Array*) override { return com::S_OK; }
    com::HRESULT OnBeginShutdown(com::Array*) override { return com::S_OK; }

private:
    com::Ptr<VBE> vbe_;
};

// Finds a top-level menu by its exact text, mnemonic ampersand included; nullptr if there is none.
QMenu* MenuNamed(QMainWindow& window, const QString& title) {
    for (QAction* a : window.menuBar()->actions())
        if (a->menu() && a->text() == title) return a->menu();
    return nullptr;
}

QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a;
    return nullptr;
}

class HostWindowTest : public ::testing::Test {
protected:
    // The reader is set before the HostWindow is built, so the window sees Tool.Connect.
    // processEvents runs the work queued by Open and show before any test inspects the window.
    HostWindowTest() {
        TestApp();
        vbe.AddInsList().SetReader([] {
            return std::vector<AddInRegistration>{{"Tool.Connect", "Tool", true}};
        });
        window = std::make_unique<HostWindow>(
            vbe, [](const vb::String&) { return com::Make<ToolAddIn>(); });
        window->Open(dir / "Shop.vbg");
        window->show();
        QApplication::processEvents();
    }
    // The window goes first and pending events are run while vbe, dir and services still exist.
    ~HostWindowTest() override {
        window.reset();
        QApplication::processEvents();
    }

    QTreeWidget& Tree() { return *window->findChild<QTreeWidget*>(); }

    // Members are built in this order and destroyed in reverse, so the window, which uses vbe, is
    // always torn down before it.
    testing_support::ScriptedServices services;
    vbide_test::TempFolder dir{true};
    Environment vbe;
    std::unique_ptr<HostWindow> window;
};

} // namespace

TEST_F(HostWindowTest, TheSelectedComponentIsShownAndIsTheActiveCodePane) {
    QTreeWidget& tree = Tree();
    // Two top-level items, one per project; the test relies on Shop being first with six
    // components.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Shop");
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 6);
    EXPECT_EQ(vbe.ActiveCodePane(), nullptr);

    tree.setCurrentItem(tree.topLevelItem(0)->child(2)); // CItem
    ASSERT_NE(vbe.ActiveCodePane(), nullptr);
    EXPECT_EQ(vbe.ActiveCodePane()->CodeModule().Parent().Name(), "CItem");
    auto* code = window->findChild<QPlainTextEdit*>("Code");
    EXPECT_TRUE(code->toPlainText().startsWith("Option Explicit\n"))
        << code->toPlainText().toStdString();

    // Selecting a component without code clears the active code pane again.
    tree.setCurrentItem(tree.topLevelItem(0)->child(4)); // the resource file has no code
    EXPECT_EQ(vbe.ActiveCodePane(), nullptr);
}

TEST_F(HostWindowTest, AnAddInsMenuItemAndToolbarAppearWorkAndGo) {
    QMenu* addIns = MenuNamed(*window, "&Add-Ins");
    ASSERT_NE(addIns, nullptr);
    EXPECT_NE(ActionNamed(addIns->actions(), "&Add-In Manager..."), nullptr);

    // Connects the listed add-ins, whose OnConnection builds the bars that appear below as Qt
    // actions.
    window->StartAddIns();
    QApplication::processEvents();
    // Looked up afresh after the add-in's changes rather than reusing the earlier pointer.
    addIns = MenuNamed(*window, "&Add-Ins");
    QAction* item = ActionNamed(addIns->actions(), "Tool...");
    ASSERT_NE(item, nullptr);
    auto* toolbar = window->findChild<QToolBar*>("Tool");
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->actions().size(), 1);
    EXPECT_EQ(toolbar->actions()[0]->toolTip(), "Tool...");

    int before = gClicks.clicks;
    toolbar->actions()[0]->trigger();
    item->trigger();
    // One click from the toolbar button and one from the menu item, both advised to gClicks.
    EXPECT_EQ(gClicks.clicks, before + 2);

    toolbar->hide(); // the user closes the toolbar: the add-in will store that
    // Hiding the Qt toolbar is written back to the model's bar as Visible false.
    EXPECT_FALSE(vbe.CommandBars().Item("Tool").Visible());

    vbe.Addins().Item("Tool.Connect").SetConnect(false);
    QApplication::processEvents();
    // Deletions queued with deleteLater are not run by a plain processEvents call, so they are
    // sent explicitly before checking that the toolbar is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<QToolBar*>("Tool"), nullptr);
    EXPECT_EQ(ActionNamed(MenuNamed(*window, "&Add-Ins")->actions(), "Tool..."), nullptr);
}

TEST_F(HostWindowTest, ExitAsksWhenModulesAreUnsaved) {
    std::string original = dir.Read("modUtil.bas");
    // Inserting a line into the second component, the one saved as modUtil.bas, leaves the project
    // with an unsaved change.
    vbe.Projects()[0]->Components()[1]->CodeModule().InsertLines(1, "' changed");

    // Cancel keeps the window open; the No that follows closes it without writing, so the file
    // stays as it was and exactly two boxes were shown.
    services.answer(vb::vbCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    services.answer(vb::vbNo);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dir.Read("modUtil.bas"), original);
    ASSERT_EQ(services.boxes().size(), 2u);
}

TEST_F(HostWindowTest, SavingOnExitWritesTheChangedModules) {
    vbe.Projects()[0]->Components()[1]->CodeModule().InsertLines(1, "' changed");
    services.answer(vb::vbYes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dir.Read("modUtil.bas").find("Attribute VB_Name = \"modUtil\"\r\n' changed\r\n"), 0u);
}

// Every argument but "/TRACE" names a file, and what cannot be opened is
// said once, reason first, with a path of any length clipped to a line.
TEST_F(HostWindowTest, ArgumentsAreFilesAndEachRefusalIsOneReadableLine) {
    auto* messages = window->findChild<QPlainTextEdit*>("Messages");
    // Cleared so only the lines written by this call are counted.
    messages->clear();
    // A single 100,000-character directory name makes the open fail with "File name too long".
    const std::string longPath = "/" + std::string(100'000, 'x') + "/Last.vbp";
    // "/TRACE" is skipped as a switch; the other three arguments each give one refusal line.
    window->OpenArguments({"/TRACE", "/data", (dir / "modUtil.bas").string(), longPath});
    const QStringList lines = messages->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3) << messages->toPlainText().left(2000).toStdString();
    EXPECT_EQ(lines[0], "cannot be read (No such file or directory): '/data'");
    EXPECT_EQ(lines[1], "not a project file: '" +
                            QString::fromStdString((dir / "modUtil.bas").string()) + "'");
    EXPECT_TRUE(lines[2].startsWith("cannot be read (File name too long): '/xxx"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith("xxx/Last.vbp'"));
    // The long path is clipped to fewer than 240 characters while keeping its start and its end.
    EXPECT_LT(lines[2].size(), 240);
    // Refused arguments leave the group opened by the fixture, with its two projects, in place.
    EXPECT_EQ(vbe.VBProjects().Count(), 2); // the group opened before
}

// VBIDE_SAMPLES is supplied by the build. Every component of the sample must have at least one
// member.
TEST(Sample, TheShippedSampleGroupLoadsCompletely) {
    Environment vbe;
    vbe.Open(std::filesystem::path(VBIDE_SAMPLES) / "Sample.vbg");
    EXPECT_TRUE(vbe.LoadIssues().empty());
    ASSERT_EQ(vbe.VBProjects().Count(), 2);
    EXPECT_EQ(vbe.VBProjects().Item(1).Type(), vbext_pt_StandardExe);
    EXPECT_EQ(vbe.VBProjects().Item(2).Type(), vbext_pt_ActiveXDll);
    for (auto& project : vbe.Projects())
        for (auto& component : project->Components())
            EXPECT_GT(component->CodeModule().Members().Count(), 0) << component->Name();
}
