#pragma once
// A list-view control in report view whose column widths are kept in the
// registry, so the widths a user drags survive from one run to the next.
//
// The owner sets, in this order, hRegNode (an open key), ListView, Layout
// and then adds its headings: each heading reads its stored width. With a
// layout name set, ClearRows first writes every column's width back as
// "ColWidth1", "ColWidth2", ... (twips); the owner calls it before it fills
// the list again and when it closes. With the layout name empty nothing is
// read or written. A stored width of 0 or less counts as missing, so a
// column can never stay hidden for good.
//
// Rows are filled either whole (AddRow, AddIconRow) or cell by cell
// (NewRow, then AddRowItems: the first value is the row's text, every
// further one the next sub-item).

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

#include <cstdint>
#include <vector>

class QTreeWidgetItem;

namespace forms {
class ListView;
}

class CXListView {
public:
    using Texts = std::vector<vb::String>;

    win::HKEY hRegNode = 0;

    // -1: the stored width, else the control's own default width.
    void AddHeading(const vb::String& Heading, std::int32_t DefaultWidth = -1);
    // Column 1 takes the first width, column 2 the second, ...; every width
    // needs its column.
    void SetWidths(const std::vector<std::int32_t>& Widths);
    // Every column gets the control's width divided by the number of
    // columns, less 300.
    void ResizeColumns();

    void NewRow();
    void AddRowItems(const Texts& Items);
    // Like AddRow, with the small icon of that key from the control's list.
    void AddIconRow(const vb::String& sIcon, const Texts& Items);
    // The first value is the row's text, the others its sub-items 1, 2, ...
    QTreeWidgetItem* AddRow(const Texts& Items);
    void ClearRows();

    // Attaches the control, switches it to report view and removes all its
    // columns and rows. The control must outlive this object.
    void ListView(forms::ListView* pListView);

    bool Visible() const;
    void Visible(bool bVisible);

    const vb::String& Layout() const { return layout_; }
    // Stores the name and gives every existing column its stored width.
    void Layout(const vb::String& sLayout);

private:
    void SaveWidths();
    std::int32_t StoredWidth(std::int32_t column, std::int32_t lDefault);
    forms::ListView& Control() const;

    forms::ListView* control_ = nullptr;
    vb::String layout_;
    std::int16_t column_ = 0;
};
