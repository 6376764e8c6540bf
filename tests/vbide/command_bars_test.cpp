/*
 * Tests the in-memory command-bar and add-in model that Environment exposes. Bars and controls are
 * built the way an add-in builds them, clicks reach advised sinks, and deleted objects refuse use.
 * Controls are placed by position, and faces are pasted or set. The add-in list is refreshed from
 * a reader and connected through a loader. Each test sets its hooks on Bars() or AddInsList()
 * before the calls that use them, and checks errors by their number through ErrorOf.
 */
#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vbide;
using vbide_test::ErrorOf;

namespace {

// A sink that counts every click it hears, remembers the control it came from, and reports each
// click as handled.
struct CountingSink : EnvironmentObject<CommandBarEventsSink> {
    int clicks = 0;
    CommandBarControl* last = nullptr;
    void Click(CommandBarControl& control, bool& handled, bool&) override {
        ++clicks;
        last = &control;
        handled = true;
    }
};

} // namespace

TEST(CommandBars, AnAddInsMenuItemAndAToolbarAsAnAddInBuildsThem) {
    Environment vbe;
    int changes = 0;
    // Counts change notifications from the bar model; the test only requires at least one by the
    // time the button has its face.
    vbe.Bars().SetChangeListener([&] { ++changes; });
    // PasteFace takes its face from this reader, so the button's face must equal this exact
    // string.
    vbe.Bars().SetClipboardReader([] { return vb::String("BM-picture"); });

    // The lowercase name still finds the bar, as lookups ignore case (the "TOOL" lookup below
    // relies on the same rule).
    CommandBar& addIns = vbe.CommandBars().Item("add-ins");
    CommandBarControl& item = addIns.Controls().Add(msoControlButton);
    item.SetCaption("Tool...");
    CommandBar& bar = vbe.CommandBars().Add("Tool", msoBarTop);
    bar.SetProtection(msoBarNoCustomize);
    EXPECT_FALSE(bar.Visible()); // a new bar is hidden until it is shown
    EXPECT_EQ(bar.Type(), msoBarTypeNormal);
    EXPECT_EQ(bar.RowIndex(), 1); // below the menu bar
    CommandBarControl& button = bar.Controls().Add(msoControlButton);
    button.SetTooltipText("Tool...");
    button.PasteFace();
    // Face() is read through ModelControl, the model's own control type, which is why the test
    // casts.
    EXPECT_EQ(static_cast<ModelControl&>(button).Face(), "BM-picture");
    EXPECT_GT(changes, 0);

    CountingSink sink;
    vbe.Events().CommandBarEvents(button).Advise(&sink);
    // Click returns true while a sink is advised, and false once none is (see the call after
    // Unadvise).
    EXPECT_TRUE(static_cast<ModelControl&>(button).Click());
    EXPECT_EQ(sink.clicks, 1);
    EXPECT_EQ(sink.last, &button);
    vbe.Events().CommandBarEvents(button).Unadvise(&sink);
    EXPECT_FALSE(static_cast<ModelControl&>(button).Click());
    EXPECT_EQ(sink.clicks, 1);

    // A sink that fails does not keep the others from hearing the click.
    struct FailingSink : EnvironmentObject<CommandBarEventsSink> {
        // Raises error 5 with description "broken", which the error callback passed to Click below
        // collects.
        void Click(CommandBarControl&, bool&, bool&) override { vb::Raise(5, "AddIn", "broken"); }
    } failing;
    // The failing sink is advised first, so the counting sink is only reached if the failure does
    // not stop delivery.
    vbe.Events().CommandBarEvents(button).Advise(&failing);
    vbe.Events().CommandBarEvents(button).Advise(&sink);
    std::vector<std::string> errors;
    // With an error callback, each sink's raised error is passed to it instead of ending the
    // click.
    static_cast<ModelControl&>(button).Click(
        [&](const vb::Error& e) { errors.push_back(e.err().Description); });
    EXPECT_EQ(errors, std::vector<std::string>{"broken"});
    EXPECT_EQ(sink.clicks, 2);

    EXPECT_EQ(&vbe.CommandBars().Item("TOOL"), &bar);
    // A second bar whose name differs only in case is refused with error 5, so bar names are
    // unique without regard to case.
    EXPECT_EQ(ErrorOf([&] { vbe.CommandBars().Add("tool"); }), 5);
}

// After a bar is deleted its name is gone from the collection, and the bar and its controls raise
// error 5. Its control no longer fires, and the event object held from before stays usable for
// Unadvise.
TEST(CommandBars, DeletedBarsAndControlsRefuseUseAndStopTheirEvents) {
    Environment vbe;
    CommandBar& bar = vbe.CommandBars().Add("Tool", msoBarTop);
    CommandBarControl& button = bar.Controls().Add();
    CountingSink sink;
    // Kept by reference across the delete, so Unadvise is made on the same event object
    // afterwards.
    auto& events = vbe.Events().CommandBarEvents(button);
    events.Advise(&sink);
    // The count is taken first because the Environment already holds bars of its own (such as the
    // add-ins menu), so only the change by one is checked.
    const int bars = vbe.CommandBars().Count();

    bar.Delete();
    EXPECT_EQ(vbe.CommandBars().Count(), bars - 1);
    EXPECT_EQ(ErrorOf([&] { vbe.CommandBars().Item("Tool"); }), 5);
    EXPECT_EQ(ErrorOf([&] { bar.Visible(); }), 5);
    EXPECT_EQ(ErrorOf([&] { button.Caption(); }), 5);
    EXPECT_FALSE(static_cast<ModelControl&>(button).Click());
    events.Unadvise(&sink); // still safe after the delete
    EXPECT_EQ(sink.clicks, 0);
    // The name is free again.
    EXPECT_EQ(ErrorOf([&] { vbe.CommandBars().Add("Tool"); }), 0);
}

TEST(CommandBars, ControlsGoWhereTheyAreAskedAndPastingNothingFails) {
    Environment vbe;
    CommandBar& bar = vbe.CommandBars().Add("Tool");
    // A bar added without a position floats.
    EXPECT_EQ(bar.Position(), msoBarFloating);
    bar.Controls().Add().SetCaption("b");
    // The fourth argument 1 puts the new control before the existing one, so "a" becomes Item(1)
    // and "b" moves to Item(2).
    bar.Controls().Add(msoControlButton, std::nullopt, std::nullopt, 1).SetCaption("a");
    EXPECT_EQ(bar.Controls().Item(1).Caption(), "a");
    EXPECT_EQ(bar.Controls().Item(2).Caption(), "b");
    // With two controls, index 3 is out of range and raises error 9.
    EXPECT_EQ(ErrorOf([&] { bar.Controls().Item(3); }), 9);
    // In a fresh Environment, where no clipboard reader was set, PasteFace raises error 5.
    EXPECT_EQ(ErrorOf([&] { bar.Controls().Item(1).PasteFace(); }), 5);
    // A face set directly never reads the clipboard.
    vbe.Bars().SetClipboardReader([]() -> vb::String { throw std::logic_error("clipboard read"); });
    bar.Controls().Item(1).SetPicture("PNG-face");
    EXPECT_EQ(static_cast<ModelControl&>(bar.Controls().Item(1)).Face(), "PNG-face");
    // An empty picture is refused with error 481.
    EXPECT_EQ(ErrorOf([&] { bar.Controls().Item(1).SetPicture(""); }), 481);
    bar.Controls().Item(1).Delete();
    EXPECT_EQ(bar.Controls().Count(), 1);
}

// Update adds only registrations not yet listed, comparing ProgIds without regard to case.
// Connecting goes through the loader once per change of state.
TEST(AddIns, UpdateListsNewRegistrationsAndConnectGoesThroughTheLoader) {
    struct Loader : AddInLoader {
        std::vector<std::string> calls;
        // Records each call; for "Bad.Connect" it raises 429 before SetConnected, so that add-in
        // stays disconnected.
        void Load(ListedAddIn& a) override {
            calls.push_back("load " + a.ProgId());
            if (a.ProgId() == "Bad.Connect") vb::Raise(429, "COM", "cannot create");
            a.SetConnected(true);
        }
        void Unload(ListedAddIn& a) override {
            calls.push_back("unload " + a.ProgId());
            a.SetConnected(false);
        }
    } loader;
    std::vector<AddInRegistration> registered = {{"One.Connect", "One", true}};
    Environment vbe;
    // The reader captures registered by reference, so entries pushed later appear at the next
    // Update.
    vbe.AddInsList().SetReader([&] { return registered; });
    vbe.AddInsList().SetLoader(&loader);

    vbe.Addins().Update();
    EXPECT_EQ(vbe.Addins().Count(), 1);
    registered.push_back({"Bad.Connect", "Bad", false});
    // "one.connect" matches "One.Connect" without regard to case, so this second Update lists only
    // Bad.Connect and the count goes from 1 to 2.
    registered.push_back({"one.connect", "again", false});
    vbe.Addins().Update();
    EXPECT_EQ(vbe.Addins().Count(), 2);

    AddIn& one = vbe.Addins().Item("ONE.Connect");
    one.SetConnect(true);
    // Setting an already connected add-in to connected again calls no loader, as the single "load
    // One.Connect" in calls shows.
    one.SetConnect(true);
    EXPECT_TRUE(one.Connect());
    // The loader's error reaches the caller with its own number, 429.
    EXPECT_EQ(ErrorOf([&] { vbe.Addins().Item("Bad.Connect").SetConnect(true); }), 429);
    EXPECT_FALSE(vbe.Addins().Item(2).Connect());
    one.SetConnect(false);
    // Exactly three loader calls: one load per add-in asked to connect, and one unload for the
    // disconnect.
    EXPECT_EQ(loader.calls, (std::vector<std::string>{"load One.Connect", "load Bad.Connect",
                                                      "unload One.Connect"}));
}
