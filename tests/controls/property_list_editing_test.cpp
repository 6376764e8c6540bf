// Selecting rows and editing values with the mouse and the keys, and what
// the grid reports.

#include "controls/GridFixture.h"
#include "controls/Twips.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Changes = std::vector<std::pair<vb::String, vb::String>>;

class GridEditingTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.Tip(1, "Pending tip");
        grid.Tip(13, "Boundary tip");
        connect();
        FillPending();
    }

    void connect() {
        QObject::connect(&grid, &PropertyList::PropertyChange, &grid,
                         [this](const vb::String& name, const vb::String& value) {
                             changes.emplace_back(name, value);
                             if (rebuild) {
                                 // What the main window does: store, refill
                                 // (here with many more rows than before),
                                 // select the same row again.
                                 (name == "Boundary" ? boundaryValue : templateValue) = value;
                                 const int row = grid.Row();
                                 FillPending(40);
                                 grid.Row(row);
                                 // The arguments outlive the rebuild.
                                 seen.emplace_back(name, value);
                             }
                         });
    }

    // Keys go where the focus is, as typed.
    void Key(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w, button, {}, QPoint(4, w->height() / 2));
    }
    void ClickEntry(int row) {
        const QRect item = List()->visualItemRect(List()->item(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, item.center());
    }
    // QTest's double-click is the second click alone.
    void DoubleClick(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 5));
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(4, 5));
    }
    bool Inside(QWidget* w) { return w && (w == &grid || grid.isAncestorOf(w)); }
    QColor Back(int row) { return Name(row)->palette().color(QPalette::Window); }
    QColor Fore(int row) { return Name(row)->palette().color(QPalette::WindowText); }

    Changes changes, seen;
    bool rebuild = false;
};

TEST_F(GridEditingTest, SelectingPutsEachKindOfRowsEditorOnIt) {
    const int vTop2 = Value(2)->y();
    struct Case {
        int row;
        bool text;   // txtValue shown (over the value, or out of sight)
        int textTop; // pixels
        bool readOnly;
        bool button;
        QWidget* focus; // nullptr: the grid itself
        const char* title;
        const char* tip;
    } cases[] = {
        {1, false, 0, false, false, &grid, "Pending", "Pending tip"},
        {2, true, forms::ToPixelsY(-3000), true, true, Text(), "Boundary", "Boundary tip"},
        {3, true, Value(3)->y(), false, false, Text(), "Template", ""}, // tip 11 empty
        // Tips 14 and 16 lie beyond the table: the last tip text stays.
        {4, true, forms::ToPixelsY(-3000), true, false, Text(), "Severity", "Boundary tip"},
        {5, false, 0, true, false, &grid, "Trace", "Boundary tip"}, // locked: keys stay here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        grid.Row(2);
        grid.Row(c.row);
        EXPECT_EQ(Text()->isVisible(), c.text);
        if (c.text) {
            EXPECT_EQ(Text()->y(), c.textTop);
            EXPECT_EQ(Text()->isReadOnly(), c.readOnly);
            // A list row's text is the entry it matched.
            EXPECT_EQ(Text()->text().toLower(), Value(c.row)->text().toLower());
        }
        EXPECT_EQ(Button()->isVisible(), c.button);
        if (c.button) {
            EXPECT_EQ(Button()->y(), vTop2);
        }
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(TipLabel(1)->text(), c.title);
        EXPECT_EQ(TipLabel(2)->text(), c.tip);
        EXPECT_FALSE(List()->isVisible());
        EXPECT_EQ(Back(c.row), forms::SysColor(13));
        EXPECT_EQ(Fore(c.row), forms::SysColor(14));
    }
    // Once selected, a row's name keeps the button-text colour.
    EXPECT_EQ(Back(2), forms::SysColor(5));
    EXPECT_EQ(Fore(2), forms::SysColor(18));
    // A list row's list holds its table, the value preselected whatever its
    // case, and is as high as its entries.
    grid.Row(2);
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(Text()->text(), "VB");
    EXPECT_EQ(List()->height(), forms::ToPixelsY(4 * 195 + 2 * py));
    EXPECT_TRUE(changes.empty());
}

TEST_F(GridEditingTest, TypingInATextRowReportsEveryChange) {
    grid.Clear();
    grid.AddRow("Template", "", PropertyList::kTextRow, true, nullptr);
    grid.ShowProperties();
    Click(Name(1));
    ASSERT_EQ(QApplication::focusWidget(), Text());
    Type("abc");
    EXPECT_EQ(changes, (Changes{{"Template", "a"}, {"Template", "ab"}, {"Template", "abc"}}));
    EXPECT_EQ(Value(1)->text(), "abc");
    // Selecting the row again reloads the editor from what is shown.
    grid.Row(1);
    EXPECT_EQ(Text()->text(), "abc");
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(GridEditingTest, TheListOpensOnTheValueAndReportsTheChoiceOnce) {
    Click(Value(2), Qt::RightButton);
    EXPECT_EQ(grid.Row(), 2);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), List());
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(List()->y(), forms::ToPixelsY((240 + py) * 2 + 2 * py)); // below the row
    ClickEntry(2);
    EXPECT_EQ(changes, (Changes{{"Boundary", "Firewall"}}));
    EXPECT_FALSE(List()->isVisible()); // closed by the release
    EXPECT_EQ(Value(2)->text(), "Firewall");
    EXPECT_EQ(QApplication::focusWidget(), Text());
    // The button opens and closes it.
    QTest::mousePress(Button(), Qt::LeftButton);
    QTest::mouseRelease(Button(), Qt::LeftButton);
    EXPECT_TRUE(List()->isVisible());
    EXPECT_EQ(List()->currentRow(), 2);
    QTest::mousePress(Button(), Qt::LeftButton);
    QTest::mouseRelease(Button(), Qt::LeftButton);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(changes.size(), 1u);
    // A value that matches no entry preselects none.
    grid.Clear();
    grid.AddRow("Boundary", "Nowhere", PropertyList::kListRow, true, boundary);
    grid.ShowProperties();
    grid.Row(1);
    EXPECT_EQ(List()->currentRow(), -1);
    EXPECT_EQ(Text()->text(), "Nowhere");
    // Opening its list picks nothing either: the list has the focus and no
    // entry until the user picks one.
    QTest::mousePress(Button(), Qt::LeftButton);
    QTest::mouseRelease(Button(), Qt::LeftButton);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), List());
    EXPECT_EQ(List()->currentRow(), -1);
    EXPECT_EQ(Text()->text(), "Nowhere");
    EXPECT_EQ(changes.size(), 1u);
    ClickEntry(3);
    EXPECT_EQ(changes.back(), std::make_pair(vb::String("Boundary"), vb::String("ActiveX")));
}

TEST_F(GridEditingTest, DoubleClickStepsAListValueAndWraps) {
    grid.Row(2); // "vb" is entry 2 of 4
    for (const char* want : {"Firewall", "ActiveX", "None", "VB"}) {
        DoubleClick(Value(2));
        EXPECT_EQ(changes.back(), std::make_pair(vb::String("Boundary"), vb::String(want)));
        EXPECT_EQ(Value(2)->text(), want);
    }
    EXPECT_EQ(changes.size(), 4u);
    // On a text row the editor lies over the value: a double-click edits
    // nothing. Locked and heading values take no clicks at all.
    DoubleClick(Value(3));
    EXPECT_EQ(grid.Row(), 3);
    Click(Value(1), Qt::RightButton);
    DoubleClick(Value(4));
    Click(Value(4), Qt::RightButton);
    DoubleClick(Value(5));
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridEditingTest, ArrowKeysMoveRowsWhileTheListIsClosedAndStepItWhileOpen) {
    grid.Row(1);
    // Down through every kind of row, locked ones too, and not past the end.
    for (int want : {2, 3, 4, 5, 5}) {
        Key(Qt::Key_Down);
        EXPECT_EQ(grid.Row(), want);
        EXPECT_TRUE(Inside(QApplication::focusWidget())) << want;
    }
    for (int want : {4, 3, 2, 1, 1}) {
        Key(Qt::Key_Up);
        EXPECT_EQ(grid.Row(), want);
    }
    EXPECT_TRUE(changes.empty());
    // With the list open the keys are the list's: each step is reported.
    grid.Row(2);
    Click(Value(2), Qt::RightButton);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(
        changes,
        (Changes{{"Boundary", "Firewall"}, {"Boundary", "ActiveX"}, {"Boundary", "Firewall"}}));
    EXPECT_EQ(grid.Row(), 2);
    // Enter and Escape close it; the choice stays.
    Key(Qt::Key_Return);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(Value(2)->text(), "Firewall");
    QTest::mousePress(Button(), Qt::LeftButton);
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(Value(2)->text(), "ActiveX");
    EXPECT_EQ(changes.size(), 4u);
    // Closed again, the keys move rows.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridEditingTest, LockedAndHeadingRowsReportNothing) {
    for (int row : {1, 4, 5}) {
        SCOPED_TRACE(row);
        Click(Name(row));
        Type("xy");
        Key(Qt::Key_Backspace);
        EXPECT_EQ(grid.Row(), row);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Value(4)->text(), "Normal");
    EXPECT_EQ(Value(5)->text(), "False");
}

TEST_F(GridEditingTest, AListThatWouldRunPastTheBottomOpensAboveItsRow) {
    grid.Clear();
    for (int i = 1; i <= 8; ++i)
        grid.AddRow("Row " + std::to_string(i), "VB", PropertyList::kListRow, true, boundary);
    grid.ShowProperties();
    forms::Move(&grid, 0, 0, 4500, 2600);
    grid.Row(8);
    QTest::mousePress(Button(), Qt::LeftButton);
    ASSERT_TRUE(List()->isVisible());
    const int height = 4 * 195 + 2 * py;
    const int top = (240 + py) * 8 + 2 * py - height - 225;
    EXPECT_EQ(List()->y(), forms::ToPixelsY(top));
    // Its bottom lies 15 twips below the row's top.
    EXPECT_EQ(top + height, (240 + py) * 7 + 3 * py + 15);
    // One higher it still fits below.
    Key(Qt::Key_Escape);
    grid.Row(3);
    QTest::mousePress(Button(), Qt::LeftButton);
    EXPECT_EQ(List()->y(), forms::ToPixelsY((240 + py) * 3 + 2 * py));
}

TEST_F(GridEditingTest, ListsOfAnyLength) {
    auto many = std::make_shared<CXLookup>();
    for (int i = 0; i < 500; ++i)
        many->Add("Entry " + std::to_string(i), i);
    grid.Clear();
    grid.AddRow("Template", "Entry 499", PropertyList::kListRow, true, many);
    grid.ShowProperties();
    grid.Row(1);
    EXPECT_EQ(List()->count(), 500);
    EXPECT_EQ(List()->currentRow(), 499);
    EXPECT_EQ(List()->height(), forms::ToPixelsY(500 * 195 + 2 * py));
    DoubleClick(Value(1));
    EXPECT_EQ(changes, (Changes{{"Template", "Entry 0"}}));
}

TEST_F(GridEditingTest, SelectedNameTurnsGreyWhileTheFocusIsElsewhere) {
    QWidget window;
    auto* host = new PropertyList(&window);
    auto* other = new QLineEdit(&window);
    forms::Move(host, 0, 0, 4000, 3000);
    forms::Move(other, 0, 3200, 2000, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    host->AddRow("Template", "Standard", PropertyList::kTextRow, true, nullptr);
    host->ShowProperties();
    host->Row(1);
    auto* name = host->findChild<QLabel*>("lblName(1)");
    const auto colours = [name] {
        return std::make_pair(name->palette().color(QPalette::Window),
                              name->palette().color(QPalette::WindowText));
    };
    EXPECT_EQ(colours(), std::make_pair(forms::SysColor(13), forms::SysColor(14)));
    other->setFocus();
    EXPECT_EQ(colours(), std::make_pair(forms::SysColor(15), forms::SysColor(18)));
    host->findChild<QLineEdit*>("txtValue")->setFocus();
    EXPECT_EQ(colours(), std::make_pair(forms::SysColor(13), forms::SysColor(14)));
}

TEST_F(GridEditingTest, TheHandlerMayRebuildTheGridFromEveryKindOfEdit) {
    rebuild = true;
    // Typing, a double-click on a value label, a key and a click in the
    // list, each rebuilding the grid under the widget that reported it.
    Click(Value(3));
    Type("xy");
    DoubleClick(Value(2));
    Click(Value(2), Qt::RightButton);
    Key(Qt::Key_Down); // selecting the row again closes the list
    EXPECT_FALSE(List()->isVisible());
    QTest::mousePress(Button(), Qt::LeftButton);
    ClickEntry(0);
    const Changes want{{"Template", "Standardx"},
                       {"Template", "Standardxy"},
                       {"Boundary", "Firewall"},
                       {"Boundary", "ActiveX"},
                       {"Boundary", "None"}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(changes, want);
    EXPECT_EQ(grid.RowCount(), 45);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(Value(2)->text(), "None");
    EXPECT_EQ(Value(3)->text(), "Standardxy");
}

TEST_F(GridEditingTest, AFailedSelectionDoesNotSilenceLaterEdits) {
    ScriptedHandler handler;
    goErrorHandler = &handler;
    grid.Clear();
    grid.AddRow("Boundary", "VB", PropertyList::kListRow, true, boundary);
    grid.AddRow("Broken", "x", PropertyList::kListRow, true, nullptr); // a list without a table
    grid.ShowProperties();
    Click(Name(1));
    Click(Name(2));
    EXPECT_NE(
        std::find(handler.calls.begin(), handler.calls.end(), "handle PropertyList.SelectRow 91"),
        handler.calls.end());
    // The button has moved onto the failed row and the list still holds
    // the first row's entries: a choice made there is reported.
    ASSERT_TRUE(Button()->isVisible());
    QTest::mousePress(Button(), Qt::LeftButton);
    ASSERT_TRUE(List()->isVisible());
    ClickEntry(3);
    goErrorHandler = nullptr;
    EXPECT_EQ(changes, (Changes{{"Broken", "ActiveX"}}));
}

} // namespace
