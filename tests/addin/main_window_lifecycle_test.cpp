// The main window's lifecycle: what it stores and restores, the modal
// display, closing by the user and by code, and a registry that fails
// while the window loads.

#include "MainWindowFixture.h"
#include "addin/MOptions.h"
#include "engine/Resources.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace mainwin_test {
namespace {

// The window's own registry key; each helper and test below appends a subkey after a backslash, or
// nothing when it means this key itself.
const std::string kMainKey = std::string(MXRegistry::kRizovarKey) + "FMain";

// Adds helpers for reading what the window stored, finding its controls by object name and
// dragging its splitter bars.
class MainWindowLifecycle : public MainWindowTest {
protected:
    // Opens the key or subkey with full access, reads one long and closes it again. `missing`
    // comes back when no such value is stored, so the tests read -1 as "not stored yet", as after
    // the cancelled close.
    std::int32_t Stored(const std::string& subKey, const char* value, std::int32_t missing = -1) {
        const win::HKEY key = MXRegistry::OpenRegKey(
            win::HKEY_CURRENT_USER, kMainKey + (subKey.empty() ? "" : "\\" + subKey),
            win::KEY_ALL_ACCESS);
        const std::int32_t stored = MXRegistry::GetRegLong(key, value, missing);
        MXRegistry::CloseRegKey(key);
        return stored;
    }
    // findChild searches every level below the form and returns nullptr when no widget has that
    // object name.
    QWidget* Control(const char* name) const { return probe.form()->findChild<QWidget*>(name); }
    // A length in twips as a widget holds it: whole pixels.
    static int Px(int twips) { return forms::ToTwipsX(forms::ToPixelsX(twips)); }
    // Presses a splitter bar and drags it by `offset` twips.
    void Drag(const char* bar, int offset) {
        auto* split = probe.form()->findChild<forms::PictureBox*>(bar);
        ASSERT_NE(split, nullptr);
        // picSplit3 moves up and down, so its offset becomes vertical pixels; the other bars move
        // sideways and use horizontal pixels.
        const int along =
            std::string(bar) == "picSplit3" ? forms::ToPixelsY(offset) : forms::ToPixelsX(offset);
        // The drag starts one pixel inside the bar and moves only along the bar's axis, so the
        // other coordinate cannot move the bar.
        const QPoint start(1, 1);
        const QPoint end =
            std::string(bar) == "picSplit3" ? QPoint(1, 1 + along) : QPoint(1 + along, 1);
        // The press holds the left button and the move reports it still held, so the bar sees a
        // drag; the release reports no buttons.
        QMouseEvent press(QEvent::MouseButtonPress, start, split->mapToGlobal(start),
                          Qt::LeftButton, Qt::LeftButton, {});
        // sendEvent delivers each event at once, so the bar has moved before Drag returns and the
        // caller can read the new position.
        QCoreApplication::sendEvent(split, &press);
        QMouseEvent move(QEvent::MouseMove, end, split->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(split, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, split->mapToGlobal(end),
                            Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(split, &release);
    }
};

// Shows the window with nothing stored and checks the defaults it lays out, the keys it writes and
// the help owner it sets.
TEST_F(MainWindowLifecycle, FirstUseCoversTheWorkAreaWithDefaultBarsColumnsAndEveryKey) {
    probe.Show(vbe);
    const forms::TwipsRect area = forms::WorkArea();
    // The frame is known only once the window is on screen: allow for it.
    EXPECT_NEAR(forms::Width(probe.form()), area.width, 120);
    EXPECT_NEAR(forms::Height(probe.form()), area.height, 120);
    const int inner = forms::Width(Control("picClient"));
    const int innerHeight = forms::Height(Control("picClient"));
    // The bars sit at thirds of the inner width: at 9000 twips, picSplit1 is at 3000 and picSplit2
    // at 6000. Division comes first, so 9001 also gives 6000. A 15-twip tolerance is one pixel at
    // 96 dpi.
    EXPECT_NEAR(forms::Left(Control("picSplit1")), inner / 3, 15);
    EXPECT_NEAR(forms::Left(Control("picSplit2")), inner / 3 * 2, 15);
    EXPECT_NEAR(forms::Top(Control("picSplit3")), innerHeight / 3 * 2, 15);
    // Widths in twips for columns 1 to 6. A widget holds them rounded to whole pixels, so each one
    // is compared through Px.
    const std::vector<int> modWidths = {1500, 1500, 1500, 1500, 2000, 4000};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(probe.mods()->ColumnWidth(i), Px(modWidths[static_cast<std::size_t>(i - 1)]));
    EXPECT_EQ(Column(probe.mods(), 0).size(), 0u);
    EXPECT_EQ(probe.mods()->headerItem()->text(4), "Modified");
    const std::vector<int> procWidths = {2000, 1000, 1000, 1000, 1000, 1000, 1000, 800, 800};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(probe.procs()->ColumnWidth(i), Px(procWidths[static_cast<std::size_t>(i - 1)]));
    EXPECT_EQ(probe.procs()->headerItem()->text(8), "Trace");
    // The empty name stands for the main key; `*subKey` is false only for it, so no backslash is
    // added.
    for (const char* subKey :
         {"", "Recent Files", "Split1", "Split2", "Split3", "ModList", "ProcList"}) {
        EXPECT_TRUE(MXRegistry::RegKeyExists(
            win::HKEY_CURRENT_USER, kMainKey + (*subKey ? std::string("\\") + subKey : "")))
            << subKey;
    }
    // The grid's tips are the add-in's texts 201 to 203 and 211 to 216.
    auto* grid = probe.form()->findChild<PropertyList*>("prlProperties");
    // Tip id n reads resource 200 + n: id 3 reads 203 and id 16 reads 216.
    for (std::int32_t id : {1, 2, 3, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(grid->Tip(id), LoadResString(200 + id));
    EXPECT_EQ(grid->Tip(3).substr(0, 48), "The Property values which the Rizovar Suggests f");
    EXPECT_EQ(probe.form()->windowTitle(), "Corvane Rizovar");
    // The help owner is this form while the window is loaded; unloading clears it again.
    EXPECT_EQ(MXHTMLHelp::ghWndOwner, probe.form());
    EXPECT_FALSE(probe.ErrorsVisible());
    EXPECT_FALSE(Control("fraErrors")->isVisible());
}

// Every resize moves the progress box, the right pane's width and the
// status panels; the pane heights follow only an inner height above 3000.
TEST_F(MainWindowLifecycle, ResizingFollowsTheLayoutRules) {
    probe.Show(vbe);
    using forms::Height;
    using forms::Left;
    using forms::Top;
    using forms::Width;
    QWidget* client = Control("picClient");
    QWidget* tree = Control("tvwProjects");
    QWidget* container = Control("picContainer");
    forms::StatusBar* status = probe.status();
    // The controls whose heights must stay unchanged when the inner height is 3000 or less.
    const char* const heightsKept[] = {"tvwProjects",          "lvwMods",   "lvwProcs",
                                       "lblListViewSurrogate", "picSplit1", "picSplit2",
                                       "picContainer",         "fraErrors"};
    const struct {
        const char* what;
        int width, height; // the window's, pixels
    } cases[] = {
        {"large", 900, 700},
        {"low", 900, 200},    // an inner height of 3000 or less
        {"narrow", 120, 700}, // narrower than the right pane's left edge
        {"large again", 900, 700},
    };
    // All cases run on the same window in order, so "large again" checks that the layout recovers
    // after the low and narrow sizes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Heights are read before each resize so the low case can compare against them.
        std::vector<int> before;
        for (const char* name : heightsKept)
            before.push_back(Height(Control(name)));
        probe.form()->resize(c.width, c.height);
        const int innerWidth = Width(client), innerHeight = Height(client);
        const int statusHeight = Height(status);
        // The progress box sits 45 below the status bar's top: inner height 10000 with a 300-high
        // bar puts it at 9745.
        EXPECT_NEAR(Top(probe.progress()), innerHeight - statusHeight + 45, 15);
        // The container fills the width right of its left edge, never below 0; the narrow case
        // reaches that floor.
        EXPECT_NEAR(Width(container), std::max(0, innerWidth - Left(container)), 15);
        // Panel 2 takes the status bar's width left over by panel 1, at least 2000. A 5000 bar
        // with a 1500 panel 1 gives 3500; a 3000 bar gives 2000, not 1500.
        EXPECT_NEAR(status->PanelWidth(2), std::max(Width(status) - status->PanelWidth(1), 2000),
                    15);
        // Too low: none of the pane heights may change, and none of the height rules below are
        // checked.
        if (innerHeight <= 3000) {
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(Height(Control(heightsKept[i])), before[i]) << heightsKept[i];
            continue;
        }
        const int treeHeight = innerHeight - Top(tree) - statusHeight;
        EXPECT_NEAR(Height(tree), treeHeight, 15);
        // picSplit1 reaches 330 below the tree's bottom.
        EXPECT_NEAR(Height(Control("picSplit1")), Height(tree) + 330, 15);
        EXPECT_NEAR(Height(Control("picSplit2")), innerHeight - 420 - statusHeight, 15);
        EXPECT_NEAR(Height(container), innerHeight - Top(container) - statusHeight, 15);
        for (const char* list : {"lvwMods", "lvwProcs", "lblListViewSurrogate"})
            EXPECT_EQ(Height(Control(list)), Height(tree)) << list; // the errors pane is hidden
    }
}

// Showing the errors pane leaves at least 645 above the status bar when the
// tree's top allows it; hiding it gives the lists the tree's height again.
TEST_F(MainWindowLifecycle, TheErrorsPaneKeepsItsRoomAndGivesItBack) {
    probe.Show(vbe);
    QWidget* bar = Control("picSplit3");
    QWidget* tree = Control("tvwProjects");
    const struct {
        const char* what;
        int height;      // the window's, pixels
        bool barMovesUp; // the tree starts more than 600 above the limit
    } cases[] = {
        {"tall window", 700, true},
        {"short window", 150, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hiding first makes each case start with the pane hidden, whatever the previous case
        // left.
        probe.HideErrors();
        probe.form()->resize(900, c.height);
        // The lowest top the bar may keep while the errors pane shows: 645 above the status bar.
        const int limit = forms::Top(probe.status()) - 645;
        // 300 above the status bar is inside the 645 band, so showing the pane has to decide
        // whether the bar moves.
        const int barTop = forms::Top(probe.status()) - 300;
        forms::Move(bar, forms::Left(bar), barTop);
        // The bar moves only when the tree's top plus 600 stays above the limit: with the status
        // bar at 9000, the limit is 8355 and a tree top of 500 gives 1100, so it moves.
        ASSERT_EQ(forms::Top(tree) + 600 < limit, c.barMovesUp);
        probe.ShowErrors();
        EXPECT_TRUE(probe.ErrorsVisible());
        EXPECT_NEAR(forms::Top(bar), c.barMovesUp ? limit : barTop, 15);
        // With the pane shown, the procedure list ends at the bar.
        EXPECT_NEAR(forms::Height(Control("lvwProcs")), forms::Top(bar) - forms::Top(tree), 15);
        probe.HideErrors();
        for (const char* list : {"lvwMods", "lvwProcs", "lblListViewSurrogate"})
            EXPECT_EQ(forms::Height(Control(list)), forms::Height(tree)) << list;
        EXPECT_FALSE(Control("fraErrors")->isVisible());
    }
}

TEST_F(MainWindowLifecycle, ClosingStoresThePlacementAndTheNextLoadRestoresIt) {
    probe.Show(vbe);
    // Twips: top-left at 1500,1200 and an outer size of 9000 by 7500.
    forms::Move(probe.form(), 1500, 1200);
    forms::SetOuterSize(probe.form(), 9000, 7500);
    // Lets the new geometry settle before the drag and the reads that follow.
    QCoreApplication::processEvents();
    Drag("picSplit1", -600);
    const int bar1 = forms::Left(Control("picSplit1"));
    const int listLeft = forms::Left(probe.mods());
    // Set in twips; stored and restored as whole pixels, hence Px(2400) below.
    probe.mods()->SetColumnWidth(2, 2400);
    const int left = forms::Left(probe.form()), width = forms::Width(probe.form());
    main.Unload(); // by code: nothing is asked
    EXPECT_TRUE(services.boxes().empty());
    EXPECT_EQ(MXHTMLHelp::ghWndOwner, nullptr);

    EXPECT_EQ(Stored("", "State"), 0);
    EXPECT_EQ(Stored("", "Left"), left);
    EXPECT_EQ(Stored("", "Width"), width);
    // Width differs from the 9000 asked for only by the frame's allowance.
    EXPECT_NEAR(width, 9000, 120);
    EXPECT_EQ(Stored("Split1", "Left"), bar1);
    // Anything other than the -1 default means the bar's position was written.
    EXPECT_NE(Stored("Split2", "Left"), -1);
    EXPECT_NE(Stored("Split3", "Top"), -1);
    EXPECT_EQ(Stored("ModList", "ColWidth2"), Px(2400));

    // A second window, loaded from the stored values.
    FMain again;
    FMainProbe second(again);
    second.Show(vbe);
    EXPECT_EQ(forms::Left(second.form()), Stored("", "Left"));
    EXPECT_EQ(forms::Width(second.form()), Stored("", "Width"));
    EXPECT_EQ(forms::Height(second.form()), Stored("", "Height"));
    EXPECT_EQ(forms::Left(second.form()->findChild<QWidget*>("picSplit1")), bar1);
    // The list's left edge follows the restored bar.
    EXPECT_EQ(forms::Left(second.mods()), listLeft);
    EXPECT_EQ(second.mods()->ColumnWidth(2), Px(2400));
    again.Unload();
}

TEST_F(MainWindowLifecycle, DisplayIsModalAndTheTreeModeIsSetOnlyWhenTheWindowLoads) {
    OpenProjects("fixtures/Shop.vbg");
    int shown = 0;
    // The callback runs inside Display's modal loop; hiding the window is what lets Display
    // return.
    WhenShown([&] {
        ++shown;
        EXPECT_TRUE(main.Window()->isModal());
        EXPECT_TRUE(main.Window()->isVisible());
        // Advancing the scripted clock by 100 lets the start-up timer fire.
        services.advance(100); // the start-up timer opens the default file
        EXPECT_EQ(probe.TemplateState(), 1);
        // Switches the tree to list mode, which the second display expects to find kept.
        main.mnuViewProjectList_Click();
        main.Window()->hide(); // as the error client's end of the application does
    });
    main.Display(&vbe, nullptr);
    // Exactly one show per Display call.
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(main.Loaded());

    // Shown again without loading: the open file and the tree mode stay.
    WhenShown([&] {
        ++shown;
        EXPECT_EQ(probe.TemplateState(), 1);
        EXPECT_EQ(probe.TreeMode(), "List");
        main.Window()->hide();
    });
    main.Display(&vbe, nullptr);
    EXPECT_EQ(shown, 2);

    // Loaded afresh: "Tree" again, no file until the timer runs.
    main.Unload();
    EXPECT_FALSE(main.Loaded());
    WhenShown([&] {
        ++shown;
        EXPECT_EQ(probe.TreeMode(), "Tree");
        EXPECT_EQ(probe.TemplateState(), 0);
        services.advance(100);
        EXPECT_EQ(probe.TemplateState(), 1);
        main.Window()->hide();
    });
    main.Display(&vbe, nullptr);
    EXPECT_EQ(shown, 3);
}

TEST_F(MainWindowLifecycle, NotReadyTheWindowLoadsButNeitherShowsNorStarts) {
    // With this flag false, Display loads the window and returns without showing it.
    MStartUp::gbErrorHandlingReady = false;
    main.Display(&vbe, nullptr); // returns at once
    ASSERT_TRUE(main.Loaded());
    EXPECT_FALSE(main.Window()->isVisible());
    // Even a long wait opens no file, so the start-up timer never started.
    services.advance(1000);
    EXPECT_EQ(probe.TemplateState(), 0);
}

// Pending settings that differ from the code: the close box asks first.
TEST_F(MainWindowLifecycle, ACloseTheUserTakesBackSavesAndChangesNothing) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    probe.NodeClick(Node("modUtil"));
    // The second procedure row's tag, converted from ANSI and parsed with Val, is the procedure
    // handle.
    const auto hProcedure = static_cast<std::int32_t>(
        vb::Val(vb::ToAnsi(forms::ListView::Tag(probe.procs()->Item(2)))));
    // Setting a boundary id makes the pending group differ from the code, so closing has to ask
    // first.
    probe.Model()->BoundaryId(hProcedure, 4);
    ASSERT_TRUE(probe.Model()->GroupIsDirty());

    // The scripted answer for the next message box.
    services.answer(vb::vbCancel);
    probe.form()->close();
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt, "Discard Pending Properties?");
    EXPECT_EQ(services.boxes()[0].title, "Corvane Rizovar");
    EXPECT_EQ(services.boxes()[0].style, vb::vbOKCancel | vb::vbQuestion);
    ASSERT_TRUE(main.Loaded());
    EXPECT_TRUE(probe.form()->isVisible());
    // A close taken back stores nothing: values still read as the -1 default.
    EXPECT_EQ(Stored("", "Left"), -1);
    EXPECT_EQ(Stored("Split1", "Left"), -1);
    EXPECT_EQ(MXHTMLHelp::ghWndOwner, probe.form());
    EXPECT_EQ(probe.TemplateState(), 1);
    EXPECT_TRUE(probe.Model()->GroupIsDirty());

    // This time the answer is OK: the window unloads and stores its placement.
    services.answer(vb::vbOK);
    probe.form()->close();
    EXPECT_EQ(services.boxes().size(), 2u);
    EXPECT_FALSE(main.Loaded());
    EXPECT_NE(Stored("", "Left"), -1);
    EXPECT_EQ(MXHTMLHelp::ghWndOwner, nullptr);
    // Delivers the deleteLater deletions that the close posted before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowLifecycle, NothingPendingTheCloseBoxAndExitAskNothing) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    // Nothing pending: the close box unloads the window without a message box.
    probe.form()->close();
    EXPECT_FALSE(main.Loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loads the window again so the Exit command can be tried on a fresh instance.
    Start();
    probe.item("mnuFileExit")->trigger();
    EXPECT_FALSE(main.Loaded());
    EXPECT_TRUE(services.boxes().empty());
}

// The stored options: fonts the window's panes take when it loads.
TEST_F(MainWindowLifecycle, TheStoredFontsReachTheirPanes) {
    // The options are set before Show because the panes take their fonts when the window loads.
    MOptions::gsResultsFontFace = "Courier";
    MOptions::glResultsFontSize = 14;
    MOptions::gbResultsFontBold = true;
    MOptions::gsCodeFontFace = "Courier";
    MOptions::glCodeFontSize = 11;
    MOptions::gbCodeFontItalic = true;
    probe.Show(vbe);
    const QFont results = probe.results()->findChild<QPlainTextEdit*>()->font();
    EXPECT_TRUE(results.bold());
    EXPECT_EQ(results.pointSize(), 14);
    const QFont code = probe.form()->findChild<QPlainTextEdit*>("txtCode")->font();
    EXPECT_TRUE(code.italic());
    EXPECT_EQ(code.pointSize(), 11);
    // The errors pane keeps a normal weight: the results font's bold does not spread to it.
    EXPECT_FALSE(probe.errors()->findChild<QPlainTextEdit*>()->font().bold());
}

// A key the window cannot open is reported; that step keeps its defaults and
// every later step still runs, so the window is complete.
TEST_F(MainWindowLifecycle, ARegistryFailureWhileLoadingLeavesTheWindowComplete) {
    // Each case makes one key read-only; the empty subkey means the main key.
    struct Case {
        const char* subKey;
        const char* failingStep;
    } cases[] = {{"Split2", "FMain.Form_Load"}, {"", "FMain.Form_Load"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subKey);
        const std::string key = kMainKey + (*c.subKey ? std::string("\\") + c.subKey : "");
        MXRegistry::CloseRegKey(
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, key, win::KEY_ALL_ACCESS));
        // With read access only, the window's full-access opens of this key fail while it loads; 0
        // is the registry's success code.
        ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, key.c_str(), win::KEY_READ), 0);
        // Cleared so that only this load's error reports are counted.
        handler.calls.clear();
        FMain window;
        FMainProbe p(window);
        p.AddInFolder(File("addin"));
        p.Show(vbe);
        const auto reported =
            std::count_if(handler.calls.begin(), handler.calls.end(), [&](const std::string& call) {
                // rfind at position 0 is a prefix test: it counts reports beginning with "handle "
                // and the failing step.
                return call.rfind(std::string("handle ") + c.failingStep, 0) == 0;
            });
        EXPECT_GE(reported, 1);
        // The failed step leaves the defaults, and the later steps still build both lists'
        // columns.
        EXPECT_EQ(p.mods()->ColumnCount(), 6);
        EXPECT_EQ(p.procs()->ColumnCount(), 9);
        EXPECT_EQ(p.mods()->ColumnWidth(6), Px(4000));
        EXPECT_EQ(window.Window()->findChild<PropertyList*>("prlProperties")->Tip(16),
                  LoadResString(216));
        EXPECT_EQ(p.ButtonLeft()[6], 2445);
        EXPECT_TRUE(window.Window()->isVisible());
        // Back at depth 0: no event handler was left running.
        EXPECT_EQ(p.EventDepth(), 0);
        if (*c.subKey) {
            // The window works: the start-up timer opens the default file.
            services.advance(100);
            EXPECT_EQ(p.TemplateState(), 1);
        }
        window.Unload();
        // Full access is given back so the next case and later tests can use the key.
        ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, key.c_str(), win::KEY_ALL_ACCESS),
                  0);
    }
}

} // namespace
} // namespace mainwin_test
