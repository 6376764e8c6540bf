/*
 * Wraps either a QListWidget or a QComboBox, and each method branches on list_ because the
 * constructor used sets exactly one of list_ and combo_. Row checks and item data go through the
 * widget's item model, so both kinds of widget share that code. Clear and AddItem block the
 * widget's signals, while setting ListIndex does not.
 */
#include "util/ui/QtListControl.h"

#include "platform/vb/Ansi.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

QtListControl::QtListControl(QListWidget* pList) : widget_(pList), list_(pList) {}

QtListControl::QtListControl(QComboBox* pCombo) : widget_(pCombo), combo_(pCombo) {}

void QtListControl::Clear() {
    const QSignalBlocker quiet(widget_);
    if (list_) {
        list_->clear();
    } else {
        combo_->clear();
    }
    // NewIndex reports -1 after clearing, until a row is added.
    newIndex_ = -1;
}

void QtListControl::AddItem(const vb::String& sItem) {
    // A combo box selects the first row added to it; the platform's does not.
    const QSignalBlocker quiet(widget_);
    const std::int32_t before = ListIndex();
    if (list_) {
        list_->addItem(vb::ToQString(sItem));
    } else {
        combo_->addItem(vb::ToQString(sItem));
    }
    // With an empty combo box `before` is -1, and the first addItem makes the index 0. So the
    // index is set back while signals are still blocked.
    if (ListIndex() != before) ListIndex(before);
    // Rows are appended, so the new one is the last: after three adds NewIndex is 2.
    newIndex_ = Model()->rowCount() - 1;
}

std::int32_t QtListControl::ItemData(std::int32_t iRow) {
    RequireRow(iRow);
    return Model()->index(iRow, 0).data(Qt::UserRole).toInt();
}

void QtListControl::ItemData(std::int32_t iRow, std::int32_t lValue) {
    RequireRow(iRow);
    Model()->setData(Model()->index(iRow, 0), lValue, Qt::UserRole);
}

std::int32_t QtListControl::ListIndex() {
    return list_ ? list_->currentRow() : combo_->currentIndex();
}

void QtListControl::ListIndex(std::int32_t iRow) {
    // -1 passes here and means no row; any other row outside 0 to rowCount-1 raises.
    RequireRow(iRow, true);
    if (list_) {
        list_->setCurrentRow(iRow);
    } else {
        combo_->setCurrentIndex(iRow);
    }
}

QAbstractItemModel* QtListControl::Model() const {
    return list_ ? list_->model() : combo_->model();
}

void QtListControl::RequireRow(std::int32_t iRow, bool allowNone) const {
    const bool valid = (allowNone && iRow == -1) || (iRow >= 0 && iRow < Model()->rowCount());
    if (!valid) vb::Raise(381); // invalid property array index
}
