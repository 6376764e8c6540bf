/*
 * Tests the Qt adapters. QtListControl puts a QComboBox or a QListWidget behind the ListControl
 * interface that CXLookup::LoadListBox fills and selects. QtMenuItemArray grows a QMenu from a
 * placeholder action so that CXRecentFiles can show its entries. The suite makes one QApplication
 * before any widget is built.
 */
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/CXLookup.h"
#include "util/CXRecentFiles.h"
#include "util/MXRegistry.h"
#include "util/ui/QtListControl.h"
#include "util/ui/QtMenuItemArray.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class UiAdaptersTest : public ::testing::Test {
protected:
    // QApplication keeps a reference to argc, so the counts and the application are static and
    // outlive every test in the suite.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
    static CXLookup Table() {
        // Each Table() call builds a fresh lookup of three captions with their item data.
        CXLookup table;
        table.Add("(none)", 0);
        table.Add("Caf\xE9", 7); // Windows-1252 text
        table.Add("Other", 8);
        return table;
    }
};

TEST_F(UiAdaptersTest, LoadListBoxOntoComboAndList) {
    QComboBox combo;
    QListWidget list;
    QtListControl comboControl(&combo);
    QtListControl listControl(&list);
    // Both controls go through the same steps. The spy counts the control's selection-change
    // signal, which stands in for a click.
    for (ListControl* control :
         {static_cast<ListControl*>(&comboControl), static_cast<ListControl*>(&listControl)}) {
        QWidget* widget = control == &comboControl ? static_cast<QWidget*>(&combo) : &list;
        QSignalSpy clicks(widget, control == &comboControl ? SIGNAL(currentIndexChanged(int))
                                                           : SIGNAL(currentRowChanged(int)));
        // No match: filled, nothing selected, no click.
        Table().LoadListBox(*control, "", 99);
        EXPECT_EQ(control->ListIndex(), -1);
        EXPECT_EQ(clicks.count(), 0);
        // A match selects its row and clicks once, also when reloaded.
        Table().LoadListBox(*control, "CAF\xC9", -1);
        EXPECT_EQ(control->ListIndex(), 1);
        EXPECT_EQ(control->ItemData(1), 7);
        EXPECT_EQ(clicks.count(), 1);
        // Reloading matches by item data 8. The old selection is cleared without a signal, so the
        // count rises by exactly one.
        Table().LoadListBox(*control, "", 8);
        EXPECT_EQ(control->ListIndex(), 2);
        EXPECT_EQ(clicks.count(), 2); // cleared quietly, then the new row
    }
    // The captions are converted from Windows-1252 when they are shown.
    EXPECT_EQ(combo.itemText(1), QString::fromUtf8("Café"));
    EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("Café"));
    // An index past the three rows raises.
    EXPECT_THROW(comboControl.ItemData(3), vb::Error);
}

TEST_F(UiAdaptersTest, RecentFilesInAMenu) {
    testing_support::TempRegistry store;
    testing_support::TempDir dir;
    ApiHandler handler;
    // The handler is set before the key is opened, and it is removed only after the key is closed
    // at the end.
    goErrorHandler = &handler;
    const win::HKEY hKey =
        MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test", win::KEY_ALL_ACCESS);

    QWidget window;
    QMenu menu;
    menu.addAction("Open");
    QAction* item0 = menu.addAction("placeholder");
    // The placeholder's object name ends in (0). The array adds items numbered from 1 after it,
    // and it stays hidden.
    item0->setObjectName("mnuFileRecent(0)");
    item0->setVisible(false);
    menu.addAction("Exit");
    QtMenuItemArray items(&menu, item0, &window);

    CXRecentFiles files;
    files.Initialize(items, hKey);
    const vb::String path = dir.file("a&b.dat");
    std::ofstream(path) << "x";
    files.Add(path);

    const QList<QAction*> actions = menu.actions();
    // The three original actions plus ten added items give 13, with Exit still last.
    ASSERT_EQ(actions.size(), 13);
    EXPECT_EQ(actions[2]->objectName(), "mnuFileRecent(1)");
    EXPECT_EQ(actions[11]->objectName(), "mnuFileRecent(10)");
    EXPECT_TRUE(actions[11]->isSeparator());
    // Item 10 becomes a real separator with no text, and it is shown because the list is not
    // empty.
    EXPECT_TRUE(actions[11]->text().isEmpty()); // a text would be drawn on the line
    EXPECT_TRUE(actions[11]->isVisible());
    EXPECT_EQ(actions[12]->text(), "Exit");
    EXPECT_TRUE(actions[2]->isVisible());
    // Only the first entry is visible, and its ampersand is doubled.
    EXPECT_FALSE(actions[3]->isVisible());
    EXPECT_TRUE(actions[2]->text().startsWith("&1 "));
    EXPECT_TRUE(actions[2]->text().endsWith("a&&b.dat"));
    EXPECT_EQ(items.Tag(1), path);

    MXRegistry::CloseRegKey(hKey);
    goErrorHandler = nullptr;
}

} // namespace
