// The common controls of the forms layer: tree view, list view sorting and
// selection, tab strip, status bar and picture box.

#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "support/ErrorOf.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::ErrorOf;

// A solid red 16-pixel icon, enough for SetImage to register an image key that a later Add can
// name.
QIcon Icon() {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
}

// SetUp only makes sure the shared QApplication exists before any widget is built.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST_F(ControlsTest, TreeNodesKeepKeysIndexesAndSortedChildren) {
    forms::TreeView tree;
    tree.SetImage("Project", Icon());
    tree.SetImage("Closed", Icon());
    tree.SetImage("Open", Icon());
    auto* project = tree.Add(nullptr, "P.", "Shop", "Project");
    // Sorting is switched on before any child is added, so each Add places its child by text.
    forms::TreeView::SetSorted(project, true);
    auto* folder = tree.Add(project, "P.2.", "modules", "Closed", "Open");
    tree.Add(project, "P.1.", "Forms", "Closed");
    tree.Add(project, "P.3.", "Class Modules", "Closed");
    // Sorted by text, letter case ignored; indexes in the order of adding.
    ASSERT_EQ(project->childCount(), 3);
    EXPECT_EQ(project->child(0)->text(0), "Class Modules");
    EXPECT_EQ(project->child(1)->text(0), "Forms");
    EXPECT_EQ(project->child(2)->text(0), "modules");
    // Index counts nodes in the order they were added, from 1: project 1, modules 2, Forms 3,
    // Class Modules 4. So Item(4) is Class Modules, even though it is shown first.
    EXPECT_EQ(tree.Index(folder), 2);
    EXPECT_EQ(tree.Item(4)->text(0), "Class Modules");
    EXPECT_EQ(tree.Find("P.1."), tree.Item(3));
    EXPECT_EQ(tree.Find("P.9."), nullptr);

    // A duplicate key, an image key never registered, and an index past the four nodes each raise
    // their own error number.
    EXPECT_EQ(ErrorOf([&] { tree.Add(nullptr, "P.", "again"); }), 35602);
    EXPECT_EQ(ErrorOf([&] { tree.Add(nullptr, "Q.", "Q", "Missing"); }), 35601);
    EXPECT_EQ(ErrorOf([&] { tree.Item(5); }), 35600);

    auto* component = tree.Add(folder, "P.2.7.", "modMain");
    forms::TreeView::SetTag(component, "7");
    EXPECT_EQ(forms::TreeView::Tag(component), "7");
    // Removing modules takes modMain with it, so five nodes become three and Class Modules moves
    // from index 4 to 3.
    tree.Remove(folder); // with its child: the later nodes move up
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.Index(tree.Find("P.3.")), 3);
    EXPECT_EQ(tree.Find("P.2.7."), nullptr);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_NE(tree.Add(nullptr, "P.", "Shop"), nullptr); // keys free again
}

TEST_F(ControlsTest, TreeRaisesNodeClickForTheUserOnly) {
    forms::TreeView tree;
    tree.resize(200, 200);
    tree.show();
    auto* first = tree.Add(nullptr, "A.", "A");
    auto* second = tree.Add(nullptr, "B.", "B");
    std::vector<QString> clicked;
    QObject::connect(&tree, &forms::TreeView::NodeClick,
                     [&](QTreeWidgetItem* node) { clicked.push_back(forms::TreeView::Key(node)); });
    // Selecting from code raises no NodeClick. The Down key and the mouse click each raise one, in
    // that order, giving B. then A.
    tree.Select(first);
    EXPECT_EQ(tree.SelectedItem(), first);
    EXPECT_TRUE(clicked.empty());
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.SelectedItem(), second);
    const QRect area = tree.visualItemRect(first);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(clicked, (std::vector<QString>{"B.", "A."}));
}

TEST_F(ControlsTest, TreeShowsTheExpandedImageWhileExpanded) {
    forms::TreeView tree;
    QPixmap closed(16, 16), open(16, 16);
    closed.fill(Qt::gray);
    open.fill(Qt::yellow);
    tree.SetImage("Closed", QIcon(closed));
    tree.SetImage("Open", QIcon(open));
    auto* folder = tree.Add(nullptr, "F.", "Forms", "Closed", "Open");
    tree.Add(folder, "F.1.", "frmMain");
    // Reads the middle pixel of the folder's current icon, which tells the grey closed image from
    // the yellow open one.
    const auto colour = [&] { return folder->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_EQ(colour(), QColor(Qt::gray));
    folder->setExpanded(true);
    EXPECT_EQ(colour(), QColor(Qt::yellow));
    folder->setExpanded(false);
    EXPECT_EQ(colour(), QColor(Qt::gray));
}

TEST_F(ControlsTest, ListSortsByItsKeyColumnIgnoringCase) {
    forms::ListView list;
    list.AddColumn("Name");
    list.AddColumn("Type");
    const std::vector<std::pair<QString, QString>> rows = {
        {"b", "Sub"}, {"A", "Function"}, {"c", "Property Get"}};
    // Rows are added unsorted; column 1 holds each row's type.
    for (const auto& [name, type] : rows)
        list.SetSubItem(list.AddItem(name), 1, type);
    const auto order = [&] {
        QStringList names;
        for (int i = 1; i <= list.ItemCount(); ++i)
            names << list.Item(i)->text(0);
        return names.join(',');
    };
    EXPECT_EQ(order(), "b,A,c"); // not sorted yet
    list.SetSorted(true);
    EXPECT_EQ(order(), "A,b,c");
    // Sort order 1 sorts descending on the same key column.
    list.SetSortOrder(1);
    EXPECT_EQ(order(), "c,b,A");
    list.SetSortKey(1);
    list.SetSortOrder(0);
    EXPECT_EQ(order(), "A,c,b"); // Function, Property Get, Sub
    list.AddItem("a");           // stands where it was added until sorted
    EXPECT_EQ(order(), "A,c,b,a");
    // Switching back to column 0 sorts all four rows again, including the one added while column 1
    // was the key.
    list.SetSortKey(0);
    EXPECT_EQ(order(), "A,a,b,c"); // equal texts keep their order
}

TEST_F(ControlsTest, ListReportsColumnClicksAndKeepsSeveralRowsSelected) {
    forms::ListView list;
    list.resize(300, 200);
    list.AddColumn("Name", 1500);
    list.AddColumn("Type", 1500);
    list.SetMultiSelect(true);
    for (const char* name : {"one", "two", "three"})
        list.AddItem(name);
    list.show();
    std::vector<int> clicks;
    QObject::connect(&list, &forms::ListView::ColumnClick, [&](int i) { clicks.push_back(i); });
    QHeaderView* header = list.header();
    // The click lands 5 pixels into the second header section. ColumnClick reports it as 2, so
    // columns are counted from 1.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_EQ(list.Item(1)->text(0), "one"); // the click sorts nothing itself

    list.Item(1)->setSelected(true);
    list.Item(3)->setSelected(true);
    EXPECT_EQ(list.selectedItems().size(), 2);
    // SetSelectedItem adds row 2 to the existing selection instead of replacing it, so all three
    // rows end up selected.
    list.SetSelectedItem(list.Item(2));
    EXPECT_EQ(list.SelectedItem(), list.Item(2));
    EXPECT_TRUE(list.Item(2)->isSelected());
    EXPECT_EQ(list.selectedItems().size(), 3);
}

TEST_F(ControlsTest, TabStripRaisesClickWhenTheSelectionMoves) {
    QWidget container;
    container.resize(400, 300);
    forms::TabStrip tabs(&container);
    // The client-area checks below compare forms::Left, Top, Width and Height with the Client
    // values, read in the same units this Move takes.
    forms::Move(&tabs, 150, 300, 4500, 3000);
    int clicks = 0;
    QObject::connect(&tabs, &forms::TabStrip::Click, [&] { ++clicks; });
    // The first tab added becomes selected at once and raises Click.
    tabs.Add(0, "Results", "&Results");
    EXPECT_EQ(tabs.SelectedKey(), "Results");
    EXPECT_EQ(clicks, 1);
    // Index 1 inserts at the front. Adding Code and then Properties there pushes Results to the
    // end, so the keys read Properties, Code, Results.
    tabs.Add(1, "Code", "&Code");
    tabs.Add(1, "Properties", "&Properties");
    EXPECT_EQ(clicks, 1); // adding before the selected tab keeps it selected
    EXPECT_EQ(tabs.Key(1), "Properties");
    EXPECT_EQ(tabs.Key(2), "Code");
    EXPECT_EQ(tabs.Key(3), "Results");
    tabs.Select("Code");
    EXPECT_EQ(clicks, 2);
    tabs.Remove("Code"); // the selection moves: Click
    EXPECT_EQ(clicks, 3);
    EXPECT_NE(tabs.SelectedKey(), "Code");
    // Code is gone, so removing it again fails, adding Results again hits the duplicate key, and
    // Key(3) is past the two tabs left.
    EXPECT_EQ(ErrorOf([&] { tabs.Remove("Code"); }), 35601);
    EXPECT_EQ(ErrorOf([&] { tabs.Add(0, "Results", "again"); }), 35602);
    EXPECT_EQ(ErrorOf([&] { tabs.Key(3); }), 35600);

    // The client area lies inside the strip, below its tabs.
    EXPECT_GE(tabs.ClientLeft(), forms::Left(&tabs));
    EXPECT_GT(tabs.ClientTop(), forms::Top(&tabs) + 150);
    EXPECT_LE(tabs.ClientLeft() + tabs.ClientWidth(), forms::Left(&tabs) + forms::Width(&tabs));
    EXPECT_LE(tabs.ClientTop() + tabs.ClientHeight(), forms::Top(&tabs) + forms::Height(&tabs));
    EXPECT_GT(tabs.ClientHeight(), 0);
}

TEST_F(ControlsTest, StatusBarPanelsHoldWidthTextAndTag) {
    forms::StatusBar bar;
    // AddPanel returns the new panel's index, counted from 1. A negative width is read back as 0.
    EXPECT_EQ(bar.AddPanel(2145), 1);
    EXPECT_EQ(bar.AddPanel(-5), 2);
    EXPECT_EQ(bar.PanelWidth(2), 0);
    bar.SetPanelText(1, "12 Object(s)");
    bar.SetPanelTag(2, "/projects/Shop.vbp");
    EXPECT_EQ(bar.PanelText(1), "12 Object(s)");
    EXPECT_EQ(bar.PanelTag(2), "/projects/Shop.vbp");
    // Only two panels exist, so index 3 raises an error.
    EXPECT_EQ(ErrorOf([&] { bar.SetPanelText(3, "x"); }), 35600);
    bar.resize(400, 21);
    // Once the bar has a real size, grabbing it gives a non-empty image.
    EXPECT_FALSE(bar.grab().isNull());
}

TEST_F(ControlsTest, PictureBoxReportsTheMouseInTwips) {
    forms::PictureBox box;
    // The size is given in twips, and the mouse events report positions in twips as well.
    forms::Move(&box, 0, 0, 285, 270);
    box.show();
    std::vector<std::vector<int>> seen;
    const auto record = [&](int kind) {
        return [&, kind](int button, int shift, int x, int y) {
            seen.push_back({kind, button, shift, x, y});
        };
    };
    QObject::connect(&box, &forms::PictureBox::MouseDown, record(0));
    QObject::connect(&box, &forms::PictureBox::MouseUp, record(2));
    // Left with Shift gives button 1 and shift 1, and the right-button release gives button 2.
    // Pixel (2,3) is reported as 2*tx and 3*ty twips.
    QTest::mousePress(&box, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 3));
    QTest::mouseRelease(&box, Qt::RightButton, {}, QPoint(4, 1));
    const int tx = forms::TwipsPerPixelX(), ty = forms::TwipsPerPixelY();
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1, 1, 2 * tx, 3 * ty},
                                                   {2, 2, 0, 4 * tx, 1 * ty}}));
    // A disabled box raises no MouseDown, so seen keeps only the two earlier events.
    box.setEnabled(false);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(2, 3));
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
