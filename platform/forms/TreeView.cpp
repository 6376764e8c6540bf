/*
 * Keeps the tree's nodes in the Qt tree widget and in two indexes beside it: nodes_, in the order
 * nodes were added, for the 1-based Item and Index, and keys_ for Find. Each node's key, tag,
 * image keys and sorted flag sit in data roles of column 0. Add checks the key and both image keys
 * before it makes the item. Remove drops a node and all its descendants from both indexes before
 * it deletes the item. The icon shown follows expanding and collapsing through ShowExpandedImage.
 */
#include "platform/forms/TreeView.h"

#include "platform/vb/Error.h"

#include <QKeyEvent>
#include <algorithm>

namespace forms {
namespace {

constexpr int kIndexOutOfBounds = 35600;
constexpr int kElementNotFound = 35601;
constexpr int kKeyNotUnique = 35602;
// Roles from Qt::UserRole up keep these values apart from Qt's own text and icon roles.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kExpandedImageRole = Qt::UserRole + 3;
constexpr int kSortedRole = Qt::UserRole + 4;

// Where a child with `text` goes among the children of a sorted node: after
// every child whose text does not come later.
int SortedPosition(const QTreeWidgetItem* parent, const QString& text) {
    // Finds the first child whose text comes later, ignoring case, so it relies on the children
    // already being in text order; with "a","B","c" and text "b": mid 1 "B" compares equal, low 2;
    // mid 2 "c" is later, high 2; the result is 2, after "B".
    int low = 0, high = parent->childCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(parent->child(mid)->text(0), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { emit NodeClick(node); });
    // Expanding and collapsing switch between the expanded image and the plain one.
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { ShowExpandedImage(node, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { ShowExpandedImage(node, false); });
}

TreeView::Node* TreeView::Add(Node* parent, const QString& key, const QString& text,
                              const QString& image, const QString& expandedImage) {
    if (keys_.contains(key)) vb::Raise(kKeyNotUnique, {}, "Key is not unique in collection");
    for (const QString& k : {image, expandedImage}) {
        if (!k.isEmpty() && !images_.contains(k))
            vb::Raise(kElementNotFound, {}, "Element not found");
    }
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kExpandedImageRole, expandedImage);
    SetImage(node, image);
    if (parent) {
        const bool sorted = parent->data(0, kSortedRole).toBool();
        parent->insertChild(sorted ? SortedPosition(parent, text) : parent->childCount(), node);
    } else {
        addTopLevelItem(node);
    }
    nodes_.push_back(node);
    keys_.insert(key, node);
    return node;
}

void TreeView::Remove(Node* node) {
    // Forget runs first, while the children can still be reached through the item; deleting the
    // item then deletes its children with it.
    Forget(node);
    delete node;
}

void TreeView::Forget(Node* node) {
    for (int i = 0; i < node->childCount(); ++i)
        Forget(node->child(i));
    keys_.remove(Key(node));
    // Every later node moves down one place, so its Index drops by one.
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), node), nodes_.end());
}

void TreeView::Clear() {
    nodes_.clear();
    keys_.clear();
    clear();
}

TreeView::Node* TreeView::Item(int index) const {
    if (index < 1 || index > Count()) vb::Raise(kIndexOutOfBounds, {}, "Index out of bounds");
    // Index 1 is nodes_[0].
    return nodes_[static_cast<std::size_t>(index - 1)];
}

int TreeView::Index(const Node* node) const {
    const auto it = std::find(nodes_.begin(), nodes_.end(), node);
    // 0 for a node that is not in this tree.
    return it == nodes_.end() ? 0 : static_cast<int>(it - nodes_.begin()) + 1;
}

TreeView::Node* TreeView::Find(const QString& key) const {
    return keys_.value(key, nullptr);
}

QString TreeView::Key(const Node* node) {
    return node->data(0, kKeyRole).toString();
}

QString TreeView::Tag(const Node* node) {
    return node->data(0, kTagRole).toString();
}

void TreeView::SetTag(Node* node, const QString& tag) {
    node->setData(0, kTagRole, tag);
}

QString TreeView::Image(const Node* node) {
    return node->data(0, kImageRole).toString();
}

void TreeView::SetImage(Node* node, const QString& key) const {
    if (!key.isEmpty() && !images_.contains(key))
        vb::Raise(kElementNotFound, {}, "Element not found");
    node->setData(0, kImageRole, key);
    // Redraws the icon at once for the node's current expanded state.
    ShowExpandedImage(node, node->isExpanded());
}

void TreeView::SetSorted(Node* node, bool sorted) {
    node->setData(0, kSortedRole, sorted);
}

void TreeView::Select(Node* node) {
    // Blocks every signal of the widget while the selection changes, so a selection made by code
    // raises none.
    const QSignalBlocker quiet(this);
    setCurrentItem(node);
    if (node) node->setSelected(true);
    viewport()->update();
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    Node* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Only a key that moves the current node raises NodeClick; a key that leaves it where it was
    // raises nothing.
    if (currentItem() && currentItem() != before) emit NodeClick(currentItem());
}

void TreeView::ShowExpandedImage(Node* node, bool expanded) const {
    QString key = node->data(0, kExpandedImageRole).toString();
    // A collapsed node, or one without an expanded image, shows its plain image; an empty key
    // shows no icon.
    if (!expanded || key.isEmpty()) key = Image(node);
    node->setIcon(0, key.isEmpty() ? QIcon() : images_.value(key));
}

} // namespace forms
