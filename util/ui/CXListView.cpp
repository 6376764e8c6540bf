/*
 * Wraps a forms::ListView so its column widths persist as "ColWidthN" values under hRegNode. Every
 * call reaches the control through Control, which raises error 91 until ListView has attached one.
 * AddHeading reads a stored width only while the layout name is non-empty. Layout applies stored
 * widths to every existing column. ClearRows writes them back through SaveWidths. `column_`
 * remembers the next cell between NewRow and AddRowItems calls.
 */
#include "util/ui/CXListView.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXRegistry.h"

#include <cmath>
#include <string>

namespace {

const char* const msModule = "CXListView";
constexpr int kReportView = 3;

vb::String ColWidthName(std::int32_t column) {
    return "ColWidth" + std::to_string(column);
}

} // namespace

void CXListView::AddHeading(const vb::String& Heading, std::int32_t DefaultWidth) {
    corvane::Procedure proc(msModule, "AddHeading");
    proc.Run([&] {
        std::int32_t width = DefaultWidth;
        // The new column is not added yet, so its number is one past the count: with two columns
        // it reads "ColWidth3".
        if (!layout_.empty()) width = StoredWidth(Control().ColumnCount() + 1, DefaultWidth);
        Control().AddColumn(vb::ToQString(Heading), width);
    });
}

void CXListView::SetWidths(const std::vector<std::int32_t>& Widths) {
    corvane::Procedure proc(msModule, "SetWidths");
    proc.Run([&] {
        for (std::size_t i = 0; i < Widths.size(); ++i)
            Control().SetColumnWidth(static_cast<int>(i) + 1, Widths[i]);
    });
}

void CXListView::ResizeColumns() {
    corvane::Procedure proc(msModule, "ResizeColumns");
    proc.Run([&] {
        const int count = Control().ColumnCount();
        if (count == 0) return;
        // For example, a 6000-twip control with 3 columns gives each column 6000 / 3 - 300 = 1700.
        const int width = forms::Width(&Control()) / count - 300;
        for (int i = 1; i <= count; ++i)
            Control().SetColumnWidth(i, width);
    });
}

void CXListView::NewRow() {
    corvane::Procedure proc(msModule, "NewRow");
    proc.Run([&] {
        // Resetting `column_` makes the next value passed to AddRowItems the row's own text rather
        // than a sub-item.
        Control().AddItem(QString());
        column_ = 0;
    });
}

void CXListView::AddRowItems(const Texts& Items) {
    corvane::Procedure proc(msModule, "AddRowItems");
    proc.Run([&] {
        // Works on the row at position ItemCount(). Because `column_` carries over between calls,
        // several AddRowItems calls can fill one row.
        QTreeWidgetItem* row = Control().Item(Control().ItemCount());
        for (const vb::String& item : Items) {
            if (column_ == 0) {
                row->setText(0, vb::ToQString(item));
                column_ = 1;
            } else {
                Control().SetSubItem(row, column_, vb::ToQString(item));
                ++column_;
            }
        }
    });
}

void CXListView::AddIconRow(const vb::String& sIcon, const Texts& Items) {
    corvane::Procedure proc(msModule, "AddIconRow");
    // The icon goes onto the row that AddRow returns.
    proc.Run([&] { Control().SetSmallIcon(AddRow(Items), vb::ToQString(sIcon)); });
}

QTreeWidgetItem* CXListView::AddRow(const Texts& Items) {
    QTreeWidgetItem* row = nullptr;
    corvane::Procedure proc(msModule, "AddRow");
    proc.Run([&] {
        // Error 5 is raised before anything is added, so no blank row is left behind.
        if (Items.empty()) vb::Raise(5); // a row needs its text
        row = Control().AddItem(vb::ToQString(Items.front()));
        for (std::size_t i = 1; i < Items.size(); ++i)
            Control().SetSubItem(row, static_cast<int>(i), vb::ToQString(Items[i]));
    });
    return row;
}

void CXListView::ClearRows() {
    corvane::Procedure proc(msModule, "ClearRows");
    proc.Run([&] {
        // Widths are saved before the rows go; the columns themselves stay.
        if (!layout_.empty()) SaveWidths();
        Control().ClearItems();
    });
}

void CXListView::ListView(forms::ListView* pListView) {
    corvane::Procedure proc(msModule, "ListView");
    proc.Run([&] {
        // Attaching clears the columns, so headings added before this call are lost. That is why
        // ListView comes before AddHeading.
        control_ = pListView;
        Control().SetView(kReportView);
        Control().ClearColumns();
        Control().ClearItems();
    });
}

bool CXListView::Visible() const {
    bool result = false;
    corvane::Procedure proc(msModule, "Visible");
    proc.Run([&] { result = Control().isVisible(); });
    return result;
}

void CXListView::Visible(bool bVisible) {
    corvane::Procedure proc(msModule, "Visible");
    proc.Run([&] {
        Control().setVisible(bVisible);
        Control().update();
    });
}

void CXListView::Layout(const vb::String& sLayout) {
    corvane::Procedure proc(msModule, "Layout");
    proc.Run([&] {
        layout_ = sLayout;
        // Each column's current width is the fallback when no usable width is stored.
        for (int i = 1; i <= Control().ColumnCount(); ++i)
            Control().SetColumnWidth(i, StoredWidth(i, Control().ColumnWidth(i)));
    });
}

void CXListView::SaveWidths() {
    corvane::Procedure proc(msModule, "SaveWidths");
    proc.Run([&] {
        for (int i = 1; i <= Control().ColumnCount(); ++i)
            MXRegistry::SetRegLong(hRegNode, ColWidthName(i), Control().ColumnWidth(i));
    });
}

// A stored width of 0 or less would hide the column for good: it counts as
// missing.
std::int32_t CXListView::StoredWidth(std::int32_t column, std::int32_t lDefault) {
    // `lDefault` is both the registry fallback and the replacement for a non-positive value. For
    // AddHeading's -1 this means a missing width passes -1 on to AddColumn.
    const std::int32_t width = MXRegistry::GetRegLong(hRegNode, ColWidthName(column), lDefault);
    return width > 0 ? width : lDefault;
}

forms::ListView& CXListView::Control() const {
    // Error 91 is raised for every call made before ListView has attached a control.
    if (!control_) vb::Raise(91); // no control attached
    return *control_;
}
