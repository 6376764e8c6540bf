#pragma once
// A Qt list box or drop-down list driven as a ListControl. Like the
// platform's controls, adding rows and clearing select nothing and raise no
// click; setting ListIndex selects the row and emits the widget's
// current-row signal (currentRowChanged, currentIndexChanged), which the
// window handles as the control's click. Item data is kept in Qt::UserRole.

#include "util/ListControl.h"

class QAbstractItemModel;
class QComboBox;
class QListWidget;
class QWidget;

class QtListControl : public ListControl {
public:
    explicit QtListControl(QListWidget* pList);
    explicit QtListControl(QComboBox* pCombo);

    void Clear() override;
    void AddItem(const vb::String& sItem) override;
    std::int32_t NewIndex() override { return newIndex_; }
    std::int32_t ItemData(std::int32_t iRow) override;
    void ItemData(std::int32_t iRow, std::int32_t lValue) override;
    std::int32_t ListIndex() override;
    void ListIndex(std::int32_t iRow) override;

private:
    QAbstractItemModel* Model() const;
    void RequireRow(std::int32_t iRow, bool allowNone = false) const;

    QWidget* widget_;
    QListWidget* list_ = nullptr;
    QComboBox* combo_ = nullptr;
    std::int32_t newIndex_ = -1;
};
