// The add-in object in the environment's model: what each connection mode
// adds, the toolbar's stored placement, leftovers of an earlier run, the
// ready flag and disconnecting after every mode.

#include "AddInFixture.h"
#include "addin/FMain.h"

namespace addintest {
namespace {

// The caption of the add-in's menu item and the tooltip of its toolbar button. Matches are exact,
// so the lower-case variant below counts as a different item.
const char* const kCaption = "Corvane Rizovar...";

class ConnectTest : public AddInTest {};

TEST_F(ConnectTest, LeftoversOfAnEarlierRunAreReplacedByOneItemAndOneToolbar) {
    // Two exact copies and one copy differing only in case sit in the Add-Ins menu before
    // connecting. Afterwards one exact-caption item remains and the lower-case one is untouched.
    for (const char* caption : {kCaption, kCaption, "corvane rizovar..."})
        AddInsMenu().Add().SetCaption(caption);
    // A leftover toolbar under the add-in's name, holding two buttons. Connecting must leave
    // exactly one such toolbar with one button.
    vbide::CommandBar& old = vbe.CommandBars().Add("Corvane", vbide::msoBarTop);
    old.Controls().Add();
    old.Controls().Add();
    // Counts clipboard reads, so the test can show that both faces were set without the clipboard.
    int clipboardReads = 0;
    vbe.Bars().SetClipboardReader([&] {
        ++clipboardReads;
        return vb::String("clipboard");
    });

    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);

    ASSERT_EQ(MenuItems(kCaption).size(), 1u);
    EXPECT_EQ(MenuItems("corvane rizovar...").size(), 1u); // not the add-in's: kept
    const auto bars = Toolbars("Corvane");
    ASSERT_EQ(bars.size(), 1u);
    vbide::ModelBar& bar = *bars[0];
    ASSERT_EQ(bar.Live().size(), 1u);
    EXPECT_EQ(bar.Live()[0]->TooltipText(), kCaption);
    // The button shows only its picture: the caption is empty and the text goes into the tooltip.
    EXPECT_EQ(bar.Live()[0]->Caption(), "");
    EXPECT_EQ(bar.Protection(), vbide::msoBarNoCustomize);
    EXPECT_EQ(bar.Position(), vbide::msoBarTop); // no stored placement: docked at the top
    EXPECT_TRUE(bar.Visible());
    // Both faces are the add-in's picture, set without the clipboard.
    EXPECT_EQ(clipboardReads, 0);
    // A PNG image starts with one signature byte and then the letters "PNG", so bytes 1 to 3 show
    // the face holds PNG data.
    EXPECT_EQ(bar.Live()[0]->Face().substr(1, 3), "PNG");
    EXPECT_EQ(MenuItems(kCaption)[0]->Face(), bar.Live()[0]->Face());
}

TEST_F(ConnectTest, TheToolbarComesBackWhereTheUserLeftIt) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_AfterStartup), com::S_OK);
    vbide::ModelBar& bar = *Toolbars("Corvane")[0];
    bar.SetPosition(vbide::msoBarLeft);
    bar.SetRowIndex(3);
    bar.SetLeft(40);
    bar.SetTop(50);
    bar.SetVisible(false);
    // Disconnecting is what writes the placement. Visible false is stored as 0.
    ASSERT_EQ(Disconnect(), com::S_OK);
    EXPECT_EQ(StoredPlacement("Position"), vbide::msoBarLeft);
    EXPECT_EQ(StoredPlacement("RowIndex"), 3);
    EXPECT_EQ(StoredPlacement("Left"), 40);
    EXPECT_EQ(StoredPlacement("Top"), 50);
    EXPECT_EQ(StoredPlacement("Visible"), 0);

    // A fresh add-in object reads the stored placement on its next connection and restores all
    // five values.
    addin = com::Make<Connect>();
    ASSERT_EQ(ConnectIn(vbide::ext_cm_AfterStartup), com::S_OK);
    vbide::ModelBar& again = *Toolbars("Corvane")[0];
    EXPECT_EQ(again.Position(), vbide::msoBarLeft);
    EXPECT_EQ(again.RowIndex(), 3);
    EXPECT_EQ(again.Left(), 40);
    EXPECT_EQ(again.Top(), 50);
    EXPECT_FALSE(again.Visible());
}

TEST_F(ConnectTest, AStoredValueTheToolbarRefusesIsIgnored) {
    // Position 99 is refused, so the bar keeps top docking, while RowIndex 2 is accepted and
    // applied.
    StorePlacement("Position", 99);
    StorePlacement("RowIndex", 2);
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    vbide::ModelBar& bar = *Toolbars("Corvane")[0];
    EXPECT_EQ(bar.Position(), vbide::msoBarTop);
    EXPECT_EQ(bar.RowIndex(), 2);
    EXPECT_TRUE(bar.Visible());
    // The refused value is dropped silently: no message box is shown.
    EXPECT_TRUE(services.boxes().empty());
}

TEST_F(ConnectTest, AClickOpensTheMainWindowModally) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    bool shown = false;
    // The callback runs once the main window is up. Hiding it there is what lets Click return.
    WhenShown([&] {
        forms::Form* main = FindForm("FMain");
        ASSERT_NE(main, nullptr);
        shown = main->isVisible() && main->isModal();
        EXPECT_EQ(main->windowTitle(), "Corvane Rizovar");
        main->hide();
    });
    MenuItems(kCaption)[0]->Click();
    EXPECT_TRUE(shown);
    // The toolbar button does the same.
    WhenShown([&] { FindForm("FMain")->hide(); });
    // The button's click opens the same window, and the second callback hides it the same way.
    Toolbars("Corvane")[0]->Live()[0]->Click();
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(ConnectTest, Mode2OpensTheMainWindowAtOnceAndAddsNothing) {
    bool shown = false;
    WhenShown([&] {
        forms::Form* main = FindForm("FMain");
        shown = main && main->isVisible();
        if (main) main->hide();
    });
    // In this mode the window opens during OnConnection itself, before any menu or toolbar would
    // be added.
    ASSERT_EQ(ConnectIn(vbide::ext_cm_External), com::S_OK);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(MenuItems(kCaption).empty());
    EXPECT_TRUE(Toolbars("Corvane").empty());

    ASSERT_EQ(Disconnect(), com::S_OK);
    EXPECT_EQ(FindForm("FMain"), nullptr); // unloaded
    // -99 is the same value the end-application test expects after a disconnect that stores no
    // placement.
    EXPECT_EQ(StoredPlacement("Position"), -99);
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(ConnectTest, Mode3KeepsTheEnvironmentAndShowsNothing) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_CommandLine), com::S_OK);
    EXPECT_TRUE(MenuItems(kCaption).empty());
    EXPECT_TRUE(Toolbars("Corvane").empty());
    EXPECT_EQ(FindForm("FMain"), nullptr);
    // Even in this mode the object registers itself in goConnect, and Disconnect clears it.
    EXPECT_EQ(MStartUp::goConnect, addin.get());

    ASSERT_EQ(Disconnect(), com::S_OK);
    EXPECT_EQ(MStartUp::goConnect, nullptr);
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(ConnectTest, DisconnectingRemovesEverythingAndUnloadsTheMainWindow) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    WhenShown([&] { FindForm("FMain")->hide(); });
    MenuItems(kCaption)[0]->Click();
    // Hiding does not unload the window; only Disconnect does.
    ASSERT_NE(FindForm("FMain"), nullptr); // hidden, still loaded

    ASSERT_EQ(Disconnect(), com::S_OK);
    EXPECT_TRUE(MenuItems(kCaption).empty());
    EXPECT_TRUE(Toolbars("Corvane").empty());
    EXPECT_EQ(FindForm("FMain"), nullptr);
    // The bar was never moved, so its default top docking is what gets stored.
    EXPECT_EQ(StoredPlacement("Position"), vbide::msoBarTop);

    // Connecting the same object again adds everything again.
    ASSERT_EQ(ConnectIn(vbide::ext_cm_AfterStartup), com::S_OK);
    EXPECT_EQ(MenuItems(kCaption).size(), 1u);
    EXPECT_EQ(Toolbars("Corvane").size(), 1u);
}

TEST_F(ConnectTest, NotReadyItAddsNothingAndItsClicksDoNothing) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    vbide::ModelControl* item = MenuItems(kCaption)[0];
    // Clearing the flag after connecting turns the already-added item's click into a no-op.
    MStartUp::gbErrorHandlingReady = false;

    item->Click(); // would block in a modal window if it opened one
    EXPECT_EQ(FindForm("FMain"), nullptr);

    // A second object connected while not ready adds no second menu item or toolbar, and shows no
    // box.
    auto other = com::Make<Connect>();
    com::Array custom;
    ASSERT_EQ(other->OnConnection(static_cast<vbide::VBE*>(&vbe), vbide::ext_cm_Startup, nullptr,
                                  &custom),
              com::S_OK);
    EXPECT_EQ(MenuItems(kCaption).size(), 1u);
    EXPECT_EQ(Toolbars("Corvane").size(), 1u);
    EXPECT_TRUE(services.boxes().empty());
}

TEST_F(ConnectTest, AnUpdateOfTheAddInsListDoesNotComeBackIntoItself) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    int reads = 0;
    // The reader calls OnAddInsUpdate again from inside the list read, as the environment may.
    vbe.AddInsList().SetReader([&] {
        ++reads;
        com::Array custom;
        EXPECT_EQ(addin->OnAddInsUpdate(&custom), com::S_OK); // the environment tells again
        return std::vector<vbide::AddInRegistration>{};
    });
    com::Array custom;
    ASSERT_EQ(addin->OnAddInsUpdate(&custom), com::S_OK);
    // reads stays at 1, so the nested call did not read the list again. A later separate call
    // still reads it once more.
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(addin->OnAddInsUpdate(&custom), com::S_OK);
    EXPECT_EQ(reads, 2);
}

} // namespace
} // namespace addintest
