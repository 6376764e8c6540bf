/*
 * Wraps a QTreeWidget with indexes counted from 1, raising the platform's error numbers when an
 * index is out of range. columnCount_ counts the columns added, while the tree always keeps at
 * least one. So column 1 is tree column 0, and sub-item n is tree column n. Each row's tag and
 * icon key sit in data roles of tree column 0. Sorting uses Row::operator<, which reads the list's
 * sortKey_, and runs only from Sort.
 */
#include "platform/forms/ListView.h"

#include "platform/forms/Screen.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>

namespace forms {
namespace {

constexpr int kReportView = 3;
constexpr int kIndexOutOfBounds = 35600;
constexpr int kElementNotFound = 35601;
constexpr int kInvalidPropertyValue = 380;
// Both values are stored on column 0 of each row, so these two roles must differ.
constexpr int kTagRole = Qt::UserRole;
constexpr int kIconKeyRole = Qt::UserRole + 1;

} // namespace

// A row that sorts by the text of the control's sort column, letter case
// ignored.
class ListView::Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // A row not yet in a tree compares column 0. "Abc" and "abc" compare equal, so neither comes
    // first.
    bool operator<(const QTreeWidgetItem& other) const override {
        const auto* list = static_cast<const ListView*>(treeWidget());
        const int column = list ? list->sortKey_ : 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit ColumnClick(section + 1); });
    // Starts with the one blank tree column and a count of 0.
    ClearColumns();
}

void ListView::SetView(int view) {
    if (view != kReportView) vb::Raise(kInvalidPropertyValue);
    setHeaderHidden(false);
}

void ListView::AddColumn(const QString& heading, int width) {
    // The first column added reuses the tree's placeholder column: the count goes 0 to 1 and
    // setColumnCount(1) keeps one column, now with a heading.
    ++columnCount_;
    setColumnCount(columnCount_);
    headerItem()->setText(columnCount_ - 1, heading);
    // The new count is also the 1-based index of the new column, so RequireColumn accepts it.
    SetColumnWidth(columnCount_, width == -1 ? kDefaultColumnWidth : width);
}

int ListView::ColumnWidth(int index) const {
    RequireColumn(index);
    return ToTwipsX(columnWidth(index - 1));
}

void ListView::SetColumnWidth(int index, int width) {
    RequireColumn(index);
    // A negative width becomes 0 pixels.
    setColumnWidth(index - 1, ToPixelsX(std::max(0, width)));
}

void ListView::ClearColumns() {
    columnCount_ = 0;
    // One column stays, so rows still have a column for their text.
    setColumnCount(1);
    headerItem()->setText(0, QString());
}

QTreeWidgetItem* ListView::AddItem(const QString& text, const QString& smallIcon) {
    auto* item = new Row(this);
    item->setText(0, text);
    if (!smallIcon.isEmpty()) SetSmallIcon(item, smallIcon);
    return item;
}

QTreeWidgetItem* ListView::Item(int index) const {
    if (index < 1 || index > topLevelItemCount())
        vb::Raise(kIndexOutOfBounds, {}, "Index out of bounds");
    return topLevelItem(index - 1);
}

void ListView::SetSubItem(QTreeWidgetItem* item, int index, const QString& text) const {
    // Sub-items are tree columns 1 to columnCount_ - 1. With 3 columns added, indexes 1 and 2 are
    // valid and 3 raises.
    if (index < 1 || index >= columnCount_) vb::Raise(kInvalidPropertyValue);
    item->setText(index, text);
}

QString ListView::SubItem(const QTreeWidgetItem* item, int index) const {
    if (index < 1 || index >= columnCount_) vb::Raise(kInvalidPropertyValue);
    return item->text(index);
}

void ListView::SetSmallIcon(QTreeWidgetItem* item, const QString& key) const {
    const auto found = smallImages_.constFind(key);
    // An unknown key raises before the row's icon or key changes.
    if (found == smallImages_.constEnd()) vb::Raise(kElementNotFound, {}, "Element not found");
    item->setIcon(0, *found);
    // The key is kept beside the icon so SmallIcon can return it.
    item->setData(0, kIconKeyRole, key);
}

QString ListView::SmallIcon(const QTreeWidgetItem* item) {
    return item->data(0, kIconKeyRole).toString();
}

QString ListView::Tag(const QTreeWidgetItem* item) {
    return item->data(0, kTagRole).toString();
}

void ListView::SetTag(QTreeWidgetItem* item, const QString& tag) {
    item->setData(0, kTagRole, tag);
}

void ListView::SetMultiSelect(bool multiSelect) {
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

void ListView::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    QPalette p = palette();
    const QPalette standard = QApplication::palette(this);
    // Only the inactive group changes. When hidden, the selection takes the base and text colours,
    // so it looks unselected while focus is elsewhere. Colours come from the application palette,
    // so turning hiding off restores the standard look.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               standard.color(QPalette::Inactive, hide ? QPalette::Base : QPalette::Highlight));
    p.setColor(
        QPalette::Inactive, QPalette::HighlightedText,
        standard.color(QPalette::Inactive, hide ? QPalette::Text : QPalette::HighlightedText));
    setPalette(p);
}

void ListView::SetSelectedItem(QTreeWidgetItem* item) {
    // Select adds to the selection; under multi-select, rows selected earlier stay selected.
    setCurrentItem(item, 0, QItemSelectionModel::Select);
}

void ListView::SetSorted(bool sorted) {
    sorted_ = sorted;
    Sort();
}

void ListView::SetSortKey(int key) {
    // A negative key becomes 0.
    sortKey_ = std::max(0, key);
    Sort();
}

void ListView::SetSortOrder(int order) {
    // Any order other than 1 is ascending.
    sortOrder_ = order == 1 ? 1 : 0;
    Sort();
}

void ListView::Sort() {
    // The tree has at least one column, hence max(1, …): with no columns added, key 0 still sorts.
    // With 2 columns, keys 0 and 1 sort and 2 is skipped.
    if (!sorted_ || sortKey_ >= std::max(1, columnCount_)) return;
    sortItems(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::RequireColumn(int index) const {
    // With no columns added, every index raises.
    if (index < 1 || index > columnCount_) vb::Raise(kIndexOutOfBounds, {}, "Index out of bounds");
}

} // namespace forms
