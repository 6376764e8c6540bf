#pragma once
// The list-view control in report view, on a QTreeWidget: columns with
// headings and widths in twips, rows with a text in the first column,
// sub-items in the others, a small icon from the control's image list and a
// tag. Columns and rows are counted from 1, as the platform's collections
// are; an index outside them raises error 35600 ("Index out of bounds").
//
// The last column does not stretch: every column keeps the width it was
// given or the user dragged.
//
// Sorting is the control's own: while Sorted is on, the rows are ordered by
// the text of column SortKey + 1 (letter case ignored), ascending (SortOrder
// 0) or descending (1), each time one of the three changes and when Sort is
// called; rows added meanwhile stand where they were added until then.
// Clicking a column heading only raises ColumnClick.

#include <QIcon>
#include <QMap>
#include <QTreeWidget>

namespace forms {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    // A column added without a width gets this one.
    static constexpr int kDefaultColumnWidth = 1440;

    explicit ListView(QWidget* parent = nullptr);

    // Report view (3) is the only view this control offers; the others are
    // refused with error 380.
    void SetView(int view);

    int ColumnCount() const { return columnCount_; }
    // Width -1: the control's own default width. A negative width is 0.
    void AddColumn(const QString& heading, int width = -1);
    int ColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);
    void ClearColumns();

    int ItemCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* AddItem(const QString& text, const QString& smallIcon = QString());
    QTreeWidgetItem* Item(int index) const;
    void ClearItems() { clear(); }

    // Sub-item `index` (1 to ColumnCount() - 1) of a row.
    void SetSubItem(QTreeWidgetItem* item, int index, const QString& text) const;
    QString SubItem(const QTreeWidgetItem* item, int index) const;

    // The small-image list: icons by key.
    void SetSmallImage(const QString& key, const QIcon& icon) { smallImages_[key] = icon; }
    // Gives the row the image of that key; an unknown key raises error 35601.
    void SetSmallIcon(QTreeWidgetItem* item, const QString& key) const;
    static QString SmallIcon(const QTreeWidgetItem* item);

    static QString Tag(const QTreeWidgetItem* item);
    static void SetTag(QTreeWidgetItem* item, const QString& tag);

    // Several rows may be selected at once.
    void SetMultiSelect(bool multiSelect);
    // The selection shows only while the control has the focus.
    void SetHideSelection(bool hide);
    bool HideSelection() const { return hideSelection_; }

    // The row with the focus (null when none); setting it also selects it.
    QTreeWidgetItem* SelectedItem() const { return currentItem(); }
    void SetSelectedItem(QTreeWidgetItem* item);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    int SortKey() const { return sortKey_; }
    void SetSortKey(int key);
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    void Sort();

signals:
    // Column `index`, counted from 1.
    void ColumnClick(int index);

private:
    class Row;
    void RequireColumn(int index) const;

    // The tree always keeps one column; this counts the ones added.
    int columnCount_ = 0;
    QMap<QString, QIcon> smallImages_;
    bool hideSelection_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
};

} // namespace forms
