/*
 * Keeps a menu-item control array as a map from index to QAction, with tags in a second map under
 * the same indexes. The array's base name comes from item 0's object name. Each accessor goes
 * through Item, which raises for an index never loaded.
 */
#include "util/ui/QtMenuItemArray.h"

#include "platform/forms/Geometry.h"
#include "platform/vb/Ansi.h"

#include <QAction>
#include <QMenu>

QtMenuItemArray::QtMenuItemArray(QMenu* pMenu, QAction* pItem0, QWidget* pOwner)
    : menu_(pMenu), base_(pItem0->objectName()), surface_(pOwner) {
    // Strips "(0)" so that ArrayName can build the later items' names from the bare base.
    base_.remove(QStringLiteral("(0)"));
    items_[0] = pItem0;
}

void QtMenuItemArray::Load(int iIndex) {
    // Index 0 is present from the constructor and Load accepts only positive indexes, so
    // lower_bound has a predecessor and std::prev stays valid.
    if (iIndex <= 0 || items_.count(iIndex)) vb::Raise(360, {}, "Object already loaded");
    // After the nearest lower item: before whatever follows it in the menu.
    QAction* previous = std::prev(items_.lower_bound(iIndex))->second;
    const QList<QAction*> actions = menu_->actions();
    const qsizetype at = actions.indexOf(previous);
    // When the previous item is last in the menu, before is null and insertAction appends.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;

    auto* action = new QAction(menu_);
    action->setObjectName(forms::ArrayName(base_, iIndex));
    menu_->insertAction(before, action);
    items_[iIndex] = action;
}

void QtMenuItemArray::Caption(int iIndex, const vb::String& sCaption) {
    QAction* action = Item(iIndex);
    // A separator draws only its line: a text would show on it.
    const bool separator = sCaption == "-";
    action->setSeparator(separator);
    action->setText(separator ? QString() : vb::ToQString(sCaption));
}

void QtMenuItemArray::Visible(int iIndex, bool bVisible) {
    Item(iIndex)->setVisible(bVisible);
}

void QtMenuItemArray::Tag(int iIndex, const vb::String& sTag) {
    Item(iIndex); // the item must exist
    tags_[iIndex] = sTag;
}

QAction* QtMenuItemArray::Item(int iIndex) const {
    const auto it = items_.find(iIndex);
    if (it == items_.end()) vb::Raise(340, {}, "Control array element doesn't exist");
    return it->second;
}

vb::String QtMenuItemArray::Tag(int iIndex) const {
    Item(iIndex); // the item must exist
    const auto it = tags_.find(iIndex);
    return it == tags_.end() ? vb::String() : it->second;
}
