/*
 * Tests CXListView, which fills a forms::ListView with headings and rows and keeps column widths
 * in the registry as ColWidth1, ColWidth2 and so on, under the key it is handed. Each test opens a
 * key in a temporary registry, attaches the list in the owner's order (key, control, layout), then
 * adds headings and rows and checks both the control and the stored values. Widths are read when a
 * heading is added or the layout is set again. They are written only when a layout name is given
 * and there are columns to save.
 */
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/MXRegistry.h"
#include "util/ui/CXListView.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

class CXListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler turns a failed registry call into a raised error instead of a quiet failure,
        // so it must be in place before the key is opened.
        goErrorHandler = &handler;
        // store is a member declared before hKey, so the temporary registry already exists when
        // SetUp runs.
        hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\FMain\\ModList",
                                      win::KEY_ALL_ACCESS);
    }
    void TearDown() override {
        // The key is closed while the handler is still set, so a failed close is raised as well.
        MXRegistry::CloseRegKey(hKey);
        goErrorHandler = nullptr;
    }
    // The owner's order: key, control, layout, headings.
    void Attach(CXListView& list, forms::ListView& control, const char* layout) {
        // The key comes first because Layout reads stored widths through it.
        list.hRegNode = hKey;
        list.ListView(&control);
        list.Layout(layout);
    }
    // The -1 default marks a value that was never written, which a stored width of 0 could not
    // show.
    std::int32_t Stored(int column) {
        return MXRegistry::GetRegLong(hKey, "ColWidth" + std::to_string(column), -1);
    }
    // Rows are counted from 1 here (the first added row is Item(1)), while cell columns in text()
    // count from 0.
    static QString Cell(forms::ListView& control, int row, int column) {
        return control.Item(row)->text(column);
    }

    // Members are built in order, so the application exists before any widget in a test.
    QApplication& app = TestApp();
    testing_support::TempRegistry store;
    ApiHandler handler;
    win::HKEY hKey = 0;
};

TEST_F(CXListViewTest, WidthsRoundTripThroughTheStore) {
    {
        forms::ListView control;
        CXListView list;
        Attach(list, control, "ModList");
        list.AddHeading("Name", 2400);
        list.AddHeading("Type"); // no default: the control's own
        list.AddHeading("FileName", 3000);
        EXPECT_EQ(control.ColumnWidth(1), 2400);
        EXPECT_EQ(control.ColumnWidth(2), forms::ListView::kDefaultColumnWidth);
        // Only the control changes here; the list learns the new width when it saves.
        control.SetColumnWidth(1, 1800); // the user drags
        list.ClearRows();
    }
    // The dragged width is kept, and column 2 stores the control's default because no default was
    // given.
    EXPECT_EQ(Stored(1), 1800);
    EXPECT_EQ(Stored(2), forms::ListView::kDefaultColumnWidth);
    EXPECT_EQ(Stored(3), 3000);

    // With ColWidth3 at 0, column 3 falls back to its default of 3000.
    MXRegistry::SetRegLong(hKey, "ColWidth3", 0); // a column dragged shut
    forms::ListView control;
    CXListView list;
    Attach(list, control, "ModList");
    list.AddHeading("Name", 2400);
    list.AddHeading("Type", 900);
    list.AddHeading("FileName", 3000);
    list.AddHeading("Extra", 750); // nothing stored yet
    // Stored widths beat the given defaults: 1800 instead of 2400, and the stored control default
    // instead of 900.
    EXPECT_EQ(control.ColumnWidth(1), 1800);
    EXPECT_EQ(control.ColumnWidth(2), forms::ListView::kDefaultColumnWidth);
    EXPECT_EQ(control.ColumnWidth(3), 3000); // 0 reads as missing
    EXPECT_EQ(control.ColumnWidth(4), 750);

    // Writing the layout over existing columns reads their widths too.
    MXRegistry::SetRegLong(hKey, "ColWidth4", 1200);
    list.Layout("ModList");
    EXPECT_EQ(control.ColumnWidth(4), 1200);
}

TEST_F(CXListViewTest, WithoutALayoutNothingIsReadOrWritten) {
    MXRegistry::SetRegLong(hKey, "ColWidth1", 999);
    forms::ListView control;
    CXListView list;
    Attach(list, control, "");
    list.AddHeading("Procedure", 2100);
    list.AddRow({"Main"});
    list.ClearRows();
    EXPECT_EQ(control.ColumnWidth(1), 2100);
    // With an empty layout, 999 is neither applied to the column nor overwritten with 2100.
    EXPECT_EQ(Stored(1), 999);
    EXPECT_EQ(control.ItemCount(), 0);
    EXPECT_EQ(control.ColumnCount(), 1); // the columns stay
}

TEST_F(CXListViewTest, ClearRowsWithoutColumnsWritesNothing) {
    forms::ListView control;
    CXListView list;
    Attach(list, control, "ModList");
    control.AddItem("left over");
    list.ClearRows();
    EXPECT_EQ(control.ItemCount(), 0);
    // There are no columns, so no ColWidth1 is written.
    EXPECT_EQ(Stored(1), -1);
}

TEST_F(CXListViewTest, RowsWholeAndCellByCell) {
    forms::ListView control;
    control.SetSmallImage("Module", QIcon(QPixmap(16, 16)));
    // Attaching clears any columns and items the control already had.
    control.AddColumn("old"); // removed by attaching
    control.AddItem("old");
    CXListView list;
    Attach(list, control, "");
    EXPECT_EQ(control.ColumnCount(), 0);
    EXPECT_EQ(control.ItemCount(), 0);
    for (const char* h : {"Procedure", "Type", "Scope", "Template"})
        list.AddHeading(h);

    QTreeWidgetItem* row = list.AddRow({"Main", "Sub", "Public"});
    EXPECT_EQ(row, control.Item(1));
    EXPECT_EQ(row->text(2), "Public");
    list.AddRow({"Only"});
    // A row with fewer values than columns leaves the rest of its cells empty.
    EXPECT_EQ(Cell(control, 2, 1), "");

    // NewRow starts an empty row; each AddRowItems call carries on from the next free cell, so the
    // second call fills column 3.
    list.NewRow();
    list.AddRowItems({"Load", "Function", "Private"});
    list.AddRowItems({"(none)"});
    EXPECT_EQ(Cell(control, 3, 0), "Load");
    EXPECT_EQ(Cell(control, 3, 2), "Private");
    EXPECT_EQ(Cell(control, 3, 3), "(none)");

    // The byte 0xE9 is read as Windows-1252, so it comes out as e with an acute accent.
    list.AddIconRow("Module", {"Caf\xE9"}); // Windows-1252 text
    EXPECT_EQ(Cell(control, 4, 0), QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(forms::ListView::SmallIcon(control.Item(4)), "Module");
}

TEST_F(CXListViewTest, ResizeColumnsSharesTheWidth) {
    QWidget window;
    forms::ListView control(&window);
    // At 15 twips per pixel, 6300 twips is 420 pixels.
    forms::Move(&control, 0, 0, 6300, 3000); // 420 pixels
    CXListView list;
    Attach(list, control, "");
    list.ResizeColumns(); // no columns: nothing to do
    for (const char* h : {"A", "B", "C"})
        list.AddHeading(h);
    list.ResizeColumns();
    // Each of the three columns gets 6300 / 3 - 300 = 1800.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(control.ColumnWidth(i), 6300 / 3 - 300);
    // Only the leading columns are set; column 3 keeps its 1800.
    list.SetWidths({600, 900});
    EXPECT_EQ(control.ColumnWidth(2), 900);
    EXPECT_EQ(control.ColumnWidth(3), 1800);
}

} // namespace
