// Command enabling (toolbar, menus, tree), the toolbar's own buttons, the
// View menu, the event nesting guard and the progress display, and the
// rule that nothing closes the template file under a call into the model.

#include "MainWindowFixture.h"
#include "engine/CIDEHandlerEvents.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"

#include <QLabel>
#include <QTest>

namespace mainwin_test {
namespace {

// Fixture for the command tests: a helper that reads every enabled state as one string, plus
// setups for a machine without printers and for a project without components.
class MainWindowCommands : public MainWindowTest {
public:
    // Every enabled state the rules decide, with the drop-down rules run as
    // when each menu opens: toolbar buttons 0-6, tree, the top menus View,
    // Select, Rules, Properties, Tools, then File's Print and Page Setup,
    // Select's four items, Properties' two, and Tools' five.
    std::string Enabling() {
        // Runs each drop-down's aboutToShow first so its items hold the states the rules give them
        // now, not states left from an earlier opening; mnuRules is only read as a top menu, so it
        // is not run.
        for (const char* menu : {"mnuFile", "mnuView", "mnuSelect", "mnuProps", "mnuTools"})
            probe.menu(menu)->aboutToShow();
        std::string s;
        // One letter per control, E for enabled and X for disabled; groups are split by single
        // spaces. In "EEXEEEX E EEEEE EE EEEX EE EEEEE" the last X of the fourth group is
        // mnuSelectCustom, off while the module list shows.
        const auto add = [&](bool on) { s += on ? 'E' : 'X'; };
        for (int i = 0; i < 7; ++i)
            add(probe.button(i)->isEnabled());
        s += ' ';
        add(probe.tree()->isEnabled());
        s += ' ';
        for (const char* menu : {"mnuView", "mnuSelect", "mnuRules", "mnuProps", "mnuTools"})
            add(probe.menu(menu)->menuAction()->isEnabled());
        for (const std::vector<const char*>& group :
             {std::vector<const char*>{"mnuFilePrint", "mnuFilePageSetup"},
              {"mnuSelectAll", "mnuSelectNone", "mnuSelectInvert", "mnuSelectCustom"},
              {"mnuPropsCopySuggest", "mnuPropsUndoPending"},
              {"mnuToolsApplyPending", "mnuToolsLineAdd", "mnuToolsLineRemove", "mnuToolsRefresh",
               "mnuToolsOptions"}}) {
            // Each item group gets its own leading space, giving the layout 7, 1, 5, 2, 4, 2, 5
            // letters that the expected strings follow.
            s += ' ';
            for (const char* item : group)
                add(probe.item(item)->isEnabled());
        }
        return s;
    }
    // An empty printer list; in the NoPrinter case the Print and Page Setup group reads "XX".
    void NoPrinters() { printing::InstallPrinters({}); }
    // A project without components, "Empty.vbp".
    void WriteEmptyProject() {
        // The project file names no Module= line, so the project has no components and the list it
        // shows has no rows.
        WriteFile(Path("empty/Empty.vbp"), "Type=Exe\r\nName=\"Empty\"\r\n");
    }
};

// Open x Projects x Printers x List x Rows: one case per situation.
struct EnablingCase {
    // Also the test's name, through PrintTo and the name generator of the instantiation.
    const char* name;
    // The setup steps, run in order on the fixture before the enabling string is read.
    void (*arrange)(MainWindowCommands&);
    // The enabling string in the layout that Enabling builds.
    const char* expected;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const EnablingCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the setup steps as member functions so Arrange can string them together per case.
class MainWindowEnabling : public MainWindowCommands,
                           public ::testing::WithParamInterface<EnablingCase> {
public:
    void OpenShop() { OpenProjects("fixtures/Shop.vbg"); }
    void StartWindow() { Start(); }
    // Deletes the default template file and registers a callback through WhenShown that closes the
    // active modal widget, so starting without the file does not block on a dialog.
    void NoDefaultFile() {
        fs::remove(Path("addin/Template.dat"));
        WhenShown([] {
            if (auto* d = QApplication::activeModalWidget()) d->close();
        });
    }
    // A template file of a single tag line; the expected enabling matches the case with no file at
    // all.
    void BadDefaultFile() {
        WriteFile(Path("addin/Template.dat"), "<#Template name=X type=form>\r\n");
    }
    void Printerless() { NoPrinters(); }
    void EmptyProject() {
        WriteEmptyProject();
        OpenProjects("empty/Empty.vbp");
    }
    // Switches to the project list mode and lists CItem, so the procedure list shows. Against
    // TheModuleList, buttons 2 and 3 swap and Select's fourth item turns on.
    void ProcedureListWithoutFolders() {
        probe.item("mnuViewProjectList")->trigger();
        probe.NodeClick(Node("CItem"));
    }
};

TEST_P(MainWindowEnabling, OfToolbarTreeAndMenus) {
    // The steps take the base fixture type, so the test passes itself as MainWindowCommands.
    GetParam().arrange(*static_cast<MainWindowCommands*>(this));
    EXPECT_EQ(Enabling(), GetParam().expected);
}

// A fold expression calls each step once, left to right: Arrange<OpenShop, StartWindow> runs
// OpenShop() then StartWindow(). Order matters: NoDefaultFile, BadDefaultFile and Printerless come
// before StartWindow because they change what Start finds.
template <void (MainWindowEnabling::*... steps)()> void Arrange(MainWindowCommands& t) {
    (((static_cast<MainWindowEnabling&>(t)).*steps)(), ...);
}

// Buttons 0-6, tree, top menus, Print and Page Setup, Select, Properties, Tools.
INSTANTIATE_TEST_SUITE_P(
    Situations, MainWindowEnabling,
    ::testing::Values(
        EnablingCase{"NoTemplateFile",
                     Arrange<&MainWindowEnabling::OpenShop, &MainWindowEnabling::NoDefaultFile,
                             &MainWindowEnabling::StartWindow>,
                     "EXXXXXX X XXXXX XE XXXX XX XXXEE"},
        EnablingCase{"TheModuleList",
                     Arrange<&MainWindowEnabling::OpenShop, &MainWindowEnabling::StartWindow>,
                     "EEXEEEX E EEEEE EE EEEX EE EEEEE"},
        EnablingCase{"TheProcedureListWithoutFolders",
                     Arrange<&MainWindowEnabling::OpenShop, &MainWindowEnabling::StartWindow,
                             &MainWindowEnabling::ProcedureListWithoutFolders>,
                     "EEEXEEX E EEEEE EE EEEE EE EEEEE"},
        EnablingCase{"NoPrinter",
                     Arrange<&MainWindowEnabling::OpenShop, &MainWindowEnabling::Printerless,
                             &MainWindowEnabling::StartWindow>,
                     "EXXEEEX E EEEEE XX EEEX EE EEEEE"},
        EnablingCase{"NoProject", Arrange<&MainWindowEnabling::StartWindow>,
                     "EXXEXXX X EEEEE XE XXXX XX XXXXE"},
        EnablingCase{"AListWithoutRows",
                     Arrange<&MainWindowEnabling::EmptyProject, &MainWindowEnabling::StartWindow>,
                     "EEXEEEX E EEEEE EE XXXX EE EEEEE"},
        EnablingCase{"ATemplateFileWithErrors",
                     Arrange<&MainWindowEnabling::OpenShop, &MainWindowEnabling::BadDefaultFile,
                             &MainWindowEnabling::StartWindow>,
                     "EXXXXXX X XXXXX XE XXXX XX XXXEE"}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) { return info.param.name; });

// The check string holds six 0/1 flags for the View items Project Tree, Project List, Properties,
// Code, Results and Errors, then E or X for Clear Errors. Properties, Code and Results replace one
// another, while Errors toggles on its own.
TEST_F(MainWindowCommands, TheViewMenuChecksTheModeThePageAndTheErrorsPane) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    QMenu* view = probe.menu("mnuView");
    const auto checks = [&] {
        view->aboutToShow();
        std::string s;
        for (const char* item : {"mnuViewProjectTree", "mnuViewProjectList", "mnuViewProperties",
                                 "mnuViewCode", "mnuViewResults", "mnuViewErrors"})
            s += probe.item(item)->isChecked() ? '1' : '0';
        s += probe.item("mnuEditClearErrors")->isEnabled() ? 'E' : 'X';
        return s;
    };
    // At start the tree mode and the Results pane are checked and Clear Errors is off.
    EXPECT_EQ(checks(), "100010X");
    probe.item("mnuViewProperties")->trigger();
    EXPECT_EQ(checks(), "101000X");
    EXPECT_TRUE(probe.form()->findChild<PropertyList*>("prlProperties")->isVisible());
    EXPECT_FALSE(probe.results()->isVisible());
    probe.item("mnuViewCode")->trigger();
    EXPECT_EQ(checks(), "100100X");
    probe.item("mnuViewErrors")->trigger();
    // Showing the Errors pane sets the sixth flag and enables Clear Errors.
    EXPECT_EQ(checks(), "100101E");
    // The pane's title bar shows whether its log has the focus.
    QApplication::setActiveWindow(probe.form());
    // Reads the background of the pane's first title label, the part that tells focused from
    // unfocused.
    const auto titleBack = [&] {
        return probe.form()->findChild<QLabel*>("lblErrors(0)")->palette().color(QPalette::Window);
    };
    probe.tree()->setFocus();
    EXPECT_EQ(titleBack(), forms::SysColor(3));
    // A click on the second title label moves focus into the errors log, and the title colour
    // changes with it.
    QTest::mouseClick(probe.form()->findChild<QLabel*>("lblErrors(1)"), Qt::LeftButton);
    EXPECT_TRUE(probe.errors()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(titleBack(), forms::SysColor(2));
    probe.errors()->Add("an error");
    probe.item("mnuEditClearErrors")->trigger();
    EXPECT_TRUE(probe.errors()->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
    probe.item("mnuViewErrors")->trigger(); // twice: back where it started
    EXPECT_EQ(checks(), "100100X");
    probe.item("mnuViewResults")->trigger();
    probe.item("mnuEditClearResults")->trigger();
    EXPECT_TRUE(probe.results()->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
    // No command in this test may leave the nesting guard pushed.
    EXPECT_EQ(probe.EventDepth(), 0);
}

// A shortcut runs its menu's rules first, then the command only when they
// leave it enabled.
TEST_F(MainWindowCommands, AShortcutFollowsItsMenusRules) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    QApplication::setActiveWindow(probe.form());
    probe.NodeClick(Node("CItem"));
    probe.menu("mnuSelect")->aboutToShow();
    probe.item("mnuSelectAll")->setEnabled(false); // a state left from an earlier drop-down
    QTest::keyClick(probe.form(), Qt::Key_A, Qt::ControlModifier);
    // CItem has nine procedure rows, so Select All marks all nine and the status panel counts
    // them.
    EXPECT_EQ(SelectedRows(probe.procs()), 9);
    EXPECT_EQ(Panel(1), "9 Object(s) Selected");
    QTest::keyClick(probe.form(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(probe.procs()), 0);

    // The rules say no: an enabled item left from before does not run.
    probe.procs()->hide(); // as between the begin and end of an enumeration
    probe.item("mnuSelectAll")->setEnabled(true);
    QTest::keyClick(probe.form(), Qt::Key_A, Qt::ControlModifier);
    // With the list hidden the Select rules turn the item off again before the shortcut is
    // handled, so nothing is selected.
    EXPECT_EQ(SelectedRows(probe.procs()), 0);
}

TEST_F(MainWindowCommands, AToolbarButtonRunsItsCommandOnlyWhenReleasedOverItself) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    forms::PictureBox* list = probe.button(3); // "No Project Folders"
    // Size and position of button 3, read before any press moves it.
    const int W = forms::Width(list), H = forms::Height(list);
    const int left = forms::Left(list), top = forms::Top(list);
    EXPECT_EQ(probe.ButtonLeft(),
              (std::array<std::int32_t, 7>{15, 450, 885, 1230, 1665, 2010, 2445}));
    // The highlight border marks the raised hover frame and the shadow border the sunken pressed
    // one.
    const QColor shadow = forms::SysColor(16), highlight = forms::SysColor(20);

    // Hover: a raised frame, the right and bottom edges still inside.
    probe.ButtonMove(3, 0, W, H);
    EXPECT_TRUE(probe.frameLine(0)->isVisible());
    EXPECT_EQ(probe.frameLine(0)->BorderColor(), highlight);
    EXPECT_EQ(probe.frameLine(3)->X2(), left + 330);
    // One unit past the width counts as outside, so the hover frame goes.
    probe.ButtonMove(3, 0, W + 1, 10);
    EXPECT_FALSE(probe.frameLine(0)->isVisible());

    // Pressed, dragged out and released outside: nothing runs.
    probe.ButtonDown(3, 20, 20);
    // A pressed button shifts right by 15, held in whole pixels, hence the round trip through
    // pixels.
    EXPECT_EQ(forms::Left(list), forms::ToTwipsX(forms::ToPixelsX(left + 15)));
    EXPECT_EQ(probe.frameLine(0)->BorderColor(), shadow);
    // Dragging out while the left button is held puts the button back in place.
    probe.ButtonMove(3, 1, W + 100, 20);
    EXPECT_EQ(forms::Left(list), left);
    probe.ButtonUp(3);
    // Released outside: the mode is unchanged, and the frame returns to raised because the pointer
    // is treated as hovering again.
    EXPECT_EQ(probe.TreeMode(), "Tree");
    EXPECT_EQ(forms::Left(list), left);
    EXPECT_EQ(forms::Top(list), top);
    EXPECT_EQ(probe.frameLine(0)->BorderColor(), highlight);

    // The right button changes nothing.
    probe.ButtonDownWith(3, 2);
    probe.ButtonUp(3, 2);
    EXPECT_EQ(probe.TreeMode(), "Tree");

    // Out and back in: sunken again, and the release runs the command once.
    probe.ButtonDown(3, 20, 20);
    // Leaving and coming back while held sinks the button again, so the release counts as over the
    // button.
    probe.ButtonMove(3, 1, -100, 20);
    probe.ButtonMove(3, 1, 20, 20);
    EXPECT_EQ(probe.frameLine(0)->BorderColor(), shadow);
    probe.ButtonUp(3);
    EXPECT_EQ(probe.TreeMode(), "List");
    EXPECT_EQ(forms::Left(list), left);
    EXPECT_FALSE(list->isEnabled()); // "List" now: this button is off, Tree on
    EXPECT_TRUE(probe.button(2)->isEnabled());
    EXPECT_EQ(probe.EventDepth(), 0);
}

TEST_F(MainWindowCommands, TheNestingGuardCountsRestoresAndResets) {
    probe.Show(vbe);
    // Formats the guard as depth, "c" when cascaded, then the screen mouse pointer, e.g. "2c/11".
    const auto state = [&] {
        return std::to_string(probe.EventDepth()) + (main.CascadedEvent() ? "c" : "") + "/" +
               std::to_string(forms::ScreenMousePointer());
    };
    // The first push sets the pointer it is given, 11 here.
    main.EventPush(11);
    EXPECT_EQ(state(), "1/11");
    main.EventPush(1); // nested: the pointer stays
    EXPECT_EQ(state(), "2c/11");
    main.EventPop();
    EXPECT_EQ(state(), "1/11");
    main.EventPop();
    // Popping to depth 0 puts the pointer back to 0.
    EXPECT_EQ(state(), "0/0");
    main.EventPop(); // never below 0
    EXPECT_EQ(state(), "0/0");
    for (int i = 0; i < 3; ++i)
        main.EventPush(11);
    probe.ProgressStart();
    // EventFlush drops every level at once, resets the pointer and hides the progress box started
    // above.
    main.EventFlush();
    EXPECT_EQ(state(), "0/0");
    EXPECT_FALSE(probe.progress()->isVisible());
    main.EventPop(); // the commands still running outside change nothing
    EXPECT_EQ(state(), "0/0");
}

TEST_F(MainWindowCommands, TheProgressBoxOverStatusPanelOne) {
    probe.Show(vbe);
    probe.status()->SetPanelText(1, "4 Object(s)");
    probe.status()->SetPanelText(2, "/a/b.vbp");
    // Starting progress clears panels 1 and 2 and shows an empty bar over panel one.
    probe.ProgressStart();
    EXPECT_TRUE(probe.progress()->isVisible());
    EXPECT_EQ(Panel(1), "");
    EXPECT_EQ(Panel(2), "");
    EXPECT_EQ(forms::Width(probe.progress()), 0);
    probe.Progress(50, "modMain.Load");
    // 2145 * 50 = 107250, / 100 = 1072 twips, in whole pixels.
    EXPECT_EQ(forms::Width(probe.progress()), forms::ToTwipsX(forms::ToPixelsX(1072)));
    EXPECT_EQ(Panel(2), "modMain.Load");
    // Percentages outside 0 to 100 are ignored: neither the text nor the width changes.
    for (std::int16_t outside : {-1, 101}) {
        probe.Progress(outside, "ignored");
        EXPECT_EQ(Panel(2), "modMain.Load");
        EXPECT_EQ(forms::Width(probe.progress()), forms::ToTwipsX(forms::ToPixelsX(1072)));
    }
    probe.Progress(100, "end");
    EXPECT_EQ(forms::Width(probe.progress()), forms::ToTwipsX(forms::ToPixelsX(2145)));
    // Ending progress hides the bar and restores the panel texts saved when it started.
    probe.ProgressEnd();
    EXPECT_FALSE(probe.progress()->isVisible());
    EXPECT_EQ(Panel(1), "4 Object(s)");
    EXPECT_EQ(Panel(2), "/a/b.vbp");
}

// What the window shows at each of the model's events while a large
// component loads inside a node click.
TEST_F(MainWindowCommands, TheGuardAndProgressFollowTheModelsEvents) {
    // Thirty empty Subs make one component large enough to report progress. With the declarations
    // row the list gets 31 rows, and the 50% and 100% events fall on P15 and P30.
    std::string vbp = "Type=Exe\r\nModule=modBig; modBig.bas\r\nName=\"Big\"\r\n";
    std::string code = "Attribute VB_Name = \"modBig\"\r\nOption Explicit\r\n";
    for (int i = 1; i <= 30; ++i)
        code += "\r\nPublic Sub P" + std::to_string(i) + "()\r\nEnd Sub\r\n";
    WriteFile(Path("big/Big.vbp"), vbp);
    WriteFile(Path("big/modBig.bas"), code);
    OpenProjects("big/Big.vbp");
    Start();

    // Subscribes to the model's events and records at each one the guard depth, whether the bar is
    // visible and both panel texts.
    struct Recorder : CIDEHandlerEvents {
        MainWindowCommands& t;
        std::vector<std::string> lines;
        explicit Recorder(MainWindowCommands& test) : t(test) {}
        void Note(const std::string& event) {
            lines.push_back(event + " depth=" + std::to_string(t.probe.EventDepth()) +
                            (t.probe.progress()->isVisible() ? " bar" : "") + " [" + t.Panel(1) +
                            "|" + t.Panel(2) + "]");
        }
        void ProgressStart() override { Note("ProgressStart"); }
        void Progress(std::int16_t p, const vb::String&) override {
            // Only the two midpoints are recorded, keeping the expected list short.
            if (p == 50 || p == 100) Note("Progress " + std::to_string(p));
        }
        void ProgressEnd() override { Note("ProgressEnd"); }
        void EnumProceduresBOF() override { Note("BOF"); }
        void EnumProceduresEOF() override { Note("EOF"); }
    } recorder(*this);
    probe.Model()->Subscribe(recorder);
    probe.status()->SetPanelText(1, "before");
    probe.NodeClick(Node("modBig"));
    probe.Model()->Unsubscribe(recorder);
    // The click holds the guard at depth 1 through every event. Panel 1 stays blank while the bar
    // shows and reads "before" again once it ends, and only after the click does it show the
    // selection count.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"ProgressStart depth=1 bar [|]",
                                        "Progress 50 depth=1 bar [|modBig.P15]",
                                        "Progress 100 depth=1 bar [|modBig.P30]",
                                        "ProgressEnd depth=1 [before|" + File("big/Big.vbp") + "]",
                                        "BOF depth=1 [before|" + File("big/Big.vbp") + "]",
                                        "EOF depth=1 [before|" + File("big/Big.vbp") + "]"}));
    EXPECT_EQ(probe.EventDepth(), 0);
    EXPECT_FALSE(probe.progress()->isVisible());
    EXPECT_EQ(Panel(1), "1 Object(s) Selected");
    EXPECT_EQ(probe.procs()->ItemCount(), 31);
}

// No input runs while the model is at work, and no command closes the
// template file under a running enumeration.
TEST_F(MainWindowCommands, NothingRunsOrClosesInsideACallIntoTheModel) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    // Makes a second template file so that the recent files list has an entry other than the open
    // one.
    WriteFile(Path("mine/Other.dat"), ReadFile(Path("addin/Template.dat")));
    probe.OpenTemplate(File("mine/Other.dat"));
    probe.OpenTemplate(File("addin/Template.dat")); // "Other.dat" is recent entry 2 now
    const auto model = probe.Model();

    bool timerRan = false;
    // At each procedure the model reports, it tries every way of closing or replacing the template
    // file, as if user input arrived in the middle of the enumeration.
    struct Intruder : CIDEHandlerEvents {
        MainWindowCommands& t;
        bool& timerRan;
        bool timerRanInside = false;
        Intruder(MainWindowCommands& test, bool& ran) : t(test), timerRan(ran) {}
        void EnumProceduresProc(std::int32_t, bool, const vb::String&, const vb::String&,
                                std::int32_t, const CProcSettings&) override {
            // Notes whether the zero-delay timer has already fired, which would mean events were
            // processed inside the model's call.
            timerRanInside = timerRanInside || timerRan;
            // Every way to close the file, as if input arrived now.
            t.probe.form()->findChild<QAction*>("mnuFileRecent(2)")->trigger();
            t.probe.item("mnuFileOpenTemplate")->trigger();
            t.probe.item("mnuFileExit")->trigger();
            t.probe.form()->close();
            t.probe.OpenTemplate(t.File("mine/Other.dat"));
        }
    } intruder(*this, timerRan);
    model->Subscribe(intruder);
    // Fires only when the event loop runs; it must stay queued until the click has returned.
    QTimer::singleShot(0, [&] { timerRan = true; });
    probe.NodeClick(Node("CItem"));
    model->Unsubscribe(intruder);
    EXPECT_FALSE(intruder.timerRanInside);
    EXPECT_TRUE(main.Loaded());
    // The same model object survives, the list is complete, the recent list's first entry is
    // unchanged and no message box was raised.
    EXPECT_EQ(probe.Model(), model);
    EXPECT_EQ(probe.procs()->ItemCount(), 9);
    EXPECT_EQ(MRizovar::goRecentFiles().Item(1), File("addin/Template.dat"));
    EXPECT_TRUE(services.boxes().empty());
    // Runs the queued events, proving the timer was only deferred and not lost.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
}

} // namespace
} // namespace mainwin_test
