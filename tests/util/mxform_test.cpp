/*
 * Tests the form-placement helpers against an offscreen screen of fixed size, with every position
 * and size in twips. Each test runs in a fixture that checks the screen size, points the global
 * error handler at its own handler and opens a registry key under a temporary registry, then
 * closes the key and clears the pointer afterwards. Rectangles reach the helpers through Place,
 * which moves a widget and then sets its outer size. They are read back through Geometry, so the
 * expected rectangles compare the same four values the helpers store and restore.
 */
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/MXRegistry.h"
#include "util/ui/MXForm.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace MXForm {
// Defined in the helpers' own namespace so that argument-dependent lookup finds them when
// EXPECT_EQ compares two rectangles and when a failing check prints one.
bool operator==(const Rect& a, const Rect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << ")";
}
} // namespace MXForm

namespace {

// The offscreen test screen: 800 x 800 pixels at 15 twips a pixel.
constexpr int kScreenWidth = 12000;
constexpr int kScreenHeight = 12000;

class MXFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every expected number below assumes this size, so a screen of another size stops the
        // test here rather than failing each case with misleading coordinates.
        ASSERT_EQ(forms::ScreenWidth(), kScreenWidth);
        ASSERT_EQ(forms::ScreenHeight(), kScreenHeight);
        // The pointer is cleared again in TearDown; otherwise it would still point at this
        // fixture's handler after the fixture is destroyed.
        goErrorHandler = &handler;
        // The key is opened here rather than in a member initialiser, so the temporary registry
        // member already exists when it is opened.
        hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\FPlaced",
                                      win::KEY_ALL_ACCESS);
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(hKey);
        goErrorHandler = nullptr;
    }
    static MXForm::Rect Geometry(const QWidget& w) {
        return {forms::Left(&w), forms::Top(&w), forms::Width(&w), forms::Height(&w)};
    }
    static void Place(QWidget& w, const MXForm::Rect& r) {
        forms::Move(&w, r.Left, r.Top);
        forms::SetOuterSize(&w, r.Width, r.Height);
    }
    // -1 is passed as the fallback, so a result of -1 means the value was never stored.
    std::int32_t Stored(const char* name) { return MXRegistry::GetRegLong(hKey, name, -1); }

    // TestApp is called while the members are built, so the application exists before any widget
    // in a test body is created.
    QApplication& app = TestApp();
    testing_support::TempRegistry store;
    ApiHandler handler;
    win::HKEY hKey = 0;
};

TEST_F(MXFormTest, CenterOnParentOrScreenAndKeepOnTheWorkArea) {
    struct Case {
        const char* what;
        bool parentIsForm;
        MXForm::Rect parent;
        int width, height;
        int left, top;
    };
    // In the first case the form is centred across 12000 twips, (12000 - 6000) / 2 = 3000, and 35
    // % of the free height 12000 - 3000 = 9000 gives 3150. On a parent form it is centred both
    // ways: 1500 + (9000 - 3000) / 2 = 4500 and 1500 + (6000 - 1500) / 2 = 3750. Near the corner
    // the centred spot 7500, 9750 would overhang, so the far edges are pulled back to 12000 - 6000
    // = 6000 and 12000 - 3000 = 9000.
    const Case cases[] = {
        {"screen: 35 % of the free height above", false, {}, 6000, 3000, 3000, 3150},
        {"on the parent", true, {1500, 1500, 9000, 6000}, 3000, 1500, 4500, 3750},
        {"parent near the corner: pulled onto the screen",
         true,
         {9000, 10500, 3000, 1500},
         6000,
         3000,
         6000,
         9000},
        {"taller than the screen: top at 0, not above it", false, {}, 6000, 13500, 3000, 0},
        {"a control is no parent: the screen",
         false,
         {1500, 1500, 9000, 6000},
         6000,
         3000,
         3000,
         3150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parentForm;
        QWidget control(&parentForm);
        // A default parent rectangle places the parent form at zero size, and the Width check in
        // the call below then passes no parent at all.
        Place(parentForm, c.parent);
        forms::Move(&control, c.parent.Left, c.parent.Top, c.parent.Width, c.parent.Height);
        QWidget form;
        Place(form, {0, 0, c.width, c.height});
        // The last case passes the child control, not a form, and expects the same result as
        // passing no parent.
        MXForm::Center(&form, c.parentIsForm ? &parentForm : (c.parent.Width ? &control : nullptr));
        EXPECT_EQ(Geometry(form), (MXForm::Rect{c.left, c.top, c.width, c.height}));
    }
}

TEST_F(MXFormTest, PositionRoundTripWithAndWithoutSize) {
    QWidget form;
    Place(form, {1500, 1200, 4500, 3000});
    // Saving with the size writes the position and the size, and State 0 is what a form that is
    // not minimised stores.
    MXForm::SavePosition(&form, hKey, true);
    EXPECT_EQ(Stored("State"), 0);
    EXPECT_EQ(Stored("Left"), 1500);
    EXPECT_EQ(Stored("Height"), 3000);

    Place(form, {300, 300, 2400, 1800});
    // Restoring without the size moves the form to the stored 1500, 1200 but keeps its current
    // 2400 x 1800; the second restore also brings back 4500 x 3000.
    MXForm::RestorePosition(&form, hKey, false);
    EXPECT_EQ(Geometry(form), (MXForm::Rect{1500, 1200, 2400, 1800}));
    MXForm::RestorePosition(&form, hKey, true);
    EXPECT_EQ(Geometry(form), (MXForm::Rect{1500, 1200, 4500, 3000}));
}

TEST_F(MXFormTest, MinimisedFormKeepsItsLastNormalPosition) {
    QWidget form;
    Place(form, {1500, 1200, 4500, 3000});
    // This first save, made before the form is minimised and without the size, writes no Width,
    // which is why Width still reads -1 at the end.
    MXForm::SavePosition(&form, hKey, false);
    form.show();
    form.showMinimized();
    ASSERT_TRUE(form.isMinimized());
    // The move while minimised must not reach the store: the save below records State 1, leaves
    // Left and Top at the last normal 1500, 1200, and writes no size.
    forms::Move(&form, 6000, 6000);
    MXForm::SavePosition(&form, hKey, true);
    EXPECT_EQ(Stored("State"), 1);
    EXPECT_EQ(Stored("Left"), 1500);
    EXPECT_EQ(Stored("Top"), 1200);
    EXPECT_EQ(Stored("Width"), -1); // never written
}

TEST_F(MXFormTest, RestoredPositionIsPulledOntoASmallerScreen) {
    // Stored on a larger screen than today's.
    MXRegistry::SetRegLong(hKey, "Left", 15000);
    MXRegistry::SetRegLong(hKey, "Top", 15000);
    MXRegistry::SetRegLong(hKey, "Width", 3000);
    MXRegistry::SetRegLong(hKey, "Height", 2250);
    QWidget form;
    Place(form, {0, 0, 1500, 1500});
    MXForm::RestorePosition(&form, hKey, true);
    EXPECT_EQ(Geometry(form), (MXForm::Rect{9000, 9750, 3000, 2250}));

    // A control is not checked against anything.
    QWidget container;
    QWidget control(&container);
    // A widget with a parent gets the stored values unchanged, although 15000 lies beyond the
    // screen.
    MXForm::RestorePosition(&control, hKey, true);
    EXPECT_EQ(Geometry(control), (MXForm::Rect{15000, 15000, 3000, 2250}));
}

// A size stored at another resolution or font size may exceed today's
// screen: the window shrinks to the work area and lies on it, title bar and
// close box included. Without the size the window keeps its own.
TEST_F(MXFormTest, ARestoredSizeLargerThanTheScreenShrinksToItsWorkArea) {
    const forms::TwipsRect area = forms::WorkArea();
    struct Case {
        const char* what;
        MXForm::Rect stored;
        bool withSize;
        MXForm::Rect restored;
    };
    // A stored size larger than the work area in one direction becomes the work area's size in
    // that direction, and that axis's position becomes 0. A width of 15000 placed at 6000
    // therefore ends at 0 with the full width, while the top 1500 and height 4500 stay. Without
    // the size, the 3000 x 3000 form keeps its size and takes the stored 6000, 6000 as it is,
    // since 6000 + 3000 fits.
    const Case cases[] = {
        {"wider and taller", {-300, -450, 18000, 14000}, true, {0, 0, area.width, area.height}},
        {"wider only, placed right", {6000, 1500, 15000, 4500}, true, {0, 1500, area.width, 4500}},
        {"taller only, placed low", {1500, 9000, 4500, 20000}, true, {1500, 0, 4500, area.height}},
        {"size not restored", {6000, 6000, 18000, 14000}, false, {6000, 6000, 3000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MXRegistry::SetRegLong(hKey, "Left", c.stored.Left);
        MXRegistry::SetRegLong(hKey, "Top", c.stored.Top);
        MXRegistry::SetRegLong(hKey, "Width", c.stored.Width);
        MXRegistry::SetRegLong(hKey, "Height", c.stored.Height);
        QWidget form;
        Place(form, {0, 0, 3000, 3000});
        MXForm::RestorePosition(&form, hKey, c.withSize);
        EXPECT_EQ(Geometry(form), c.restored);
    }
}

TEST_F(MXFormTest, NormalizePositionFixesFarEdgesFirst) {
    struct Case {
        MXForm::Rect in, out;
    };
    // Far edges are moved in first and near edges second. So a rectangle larger than the 1000 x
    // 1000 container ends with left and top at 0: 500 + 1200 overhangs, giving 1000 - 1200 = -200,
    // which the near-edge step raises to 0. Inside the container, 900 + 300 overhangs by 200,
    // giving 700, and 800 + 400 gives 600. The size is kept in every case.
    const Case cases[] = {
        {{100, 200, 300, 400}, {100, 200, 300, 400}},   // inside
        {{900, 800, 300, 400}, {700, 600, 300, 400}},   // past right and bottom
        {{-50, -60, 300, 400}, {0, 0, 300, 400}},       // negative
        {{500, 500, 1200, 1300}, {0, 0, 1200, 1300}},   // larger than the container
        {{-500, -500, 1200, 1300}, {0, 0, 1200, 1300}}, // larger and negative
    };
    for (const Case& c : cases) {
        MXForm::Rect r = c.in;
        MXForm::NormalizePosition(r, 1000, 1000);
        EXPECT_EQ(r, c.out) << "from " << c.in;
    }
}

TEST_F(MXFormTest, FitToScreenCoversTheWorkArea) {
    QWidget form;
    Place(form, {300, 300, 1500, 1500});
    // The form takes the work area's whole rectangle, left and top included, whatever its earlier
    // 300, 300, 1500, 1500.
    MXForm::FitToScreen(&form);
    const forms::TwipsRect area = forms::WorkArea();
    EXPECT_EQ(Geometry(form), (MXForm::Rect{area.left, area.top, area.width, area.height}));
}

} // namespace
