#pragma once
// The tree-view control: nodes with a unique key, a text, an image and an
// expanded image from the control's image list, and a tag. A node can keep
// its children sorted by text (letter case ignored); other children stay in
// the order they were added. Nodes are counted from 1 in the order they were
// added (Index), as the platform's Nodes collection counts them; removing a
// node renumbers the ones after it.
//
// NodeClick is raised when the user picks a node with the mouse or the
// keyboard, never when code selects one.

#include <QIcon>
#include <QMap>
#include <QTreeWidget>
#include <vector>

namespace forms {

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    using Node = QTreeWidgetItem;

    explicit TreeView(QWidget* parent = nullptr);

    // The image list: icons by key.
    void SetImage(const QString& key, const QIcon& icon) { images_[key] = icon; }
    bool HasImage(const QString& key) const { return images_.contains(key); }

    // Adds a node under `parent` (a root node when null). A key that is
    // already used raises error 35602, an unknown image key 35601.
    Node* Add(Node* parent, const QString& key, const QString& text, const QString& image = {},
              const QString& expandedImage = {});
    // Removes the node with its children.
    void Remove(Node* node);
    void Clear();

    int Count() const { return static_cast<int>(nodes_.size()); }
    // Node `index`, 1 to Count; outside them error 35600.
    Node* Item(int index) const;
    int Index(const Node* node) const;
    // The node with that key; null when there is none.
    Node* Find(const QString& key) const;

    static QString Key(const Node* node);
    static QString Tag(const Node* node);
    static void SetTag(Node* node, const QString& tag);
    static QString Image(const Node* node);
    void SetImage(Node* node, const QString& key) const;

    // Children of `node` added from now on are placed in text order.
    static void SetSorted(Node* node, bool sorted);

    // The selected node; null when none.
    Node* SelectedItem() const { return currentItem(); }
    // Selects the node without raising NodeClick.
    void Select(Node* node);

signals:
    void NodeClick(QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowExpandedImage(Node* node, bool expanded) const;
    void Forget(Node* node);

    QMap<QString, QIcon> images_;
    std::vector<Node*> nodes_; // in the order they were added
    QMap<QString, Node*> keys_;
};

} // namespace forms
