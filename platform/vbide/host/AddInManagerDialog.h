#pragma once
// Lists the registered add-ins; checking or clearing one loads or unloads it.

#include "platform/vbide/AddIns.h"

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace vbide {

class AddInManagerDialog : public QDialog {
public:
    AddInManagerDialog(Addins& addIns, QWidget* parent = nullptr);

private:
    void Fill();
    void Toggled(QTableWidgetItem* item);

    Addins& addIns_;
    QTableWidget* table_;
    bool filling_ = false;
};

} // namespace vbide
