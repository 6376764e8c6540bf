/*
 * Shows the environment's add-ins in a table, each with a check box for whether it is connected.
 * Fill rebuilds every row from the collection. Toggled turns a changed check box into SetConnect
 * on that add-in and then refills, so each box shows the add-in's actual state. filling_ keeps the
 * itemChanged signals that Fill itself raises from counting as the user's toggles.
 */
#include "platform/vbide/host/AddInManagerDialog.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/Services.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vbide {

AddInManagerDialog::AddInManagerDialog(Addins& addIns, QWidget* parent)
    : QDialog(parent), addIns_(addIns), table_(new QTableWidget(this)) {
    setObjectName("AddInManager");
    setWindowTitle("Add-In Manager");
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({"Available Add-Ins", "Loaded"});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(table_, &QTableWidget::itemChanged, this, &AddInManagerDialog::Toggled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* refresh = buttons->addButton("&Refresh", QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(refresh, &QPushButton::clicked, this, [this] {
        addIns_.Update();
        Fill();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(560, 320);
    Fill();
}

void AddInManagerDialog::Fill() {
    filling_ = true;
    table_->setRowCount(addIns_.Count());
    // The collection counts from 1 and the table from 0, so item 3 fills row 2.
    for (int i = 1; i <= addIns_.Count(); ++i) {
        AddIn& addIn = addIns_.Item(i);
        auto* name = new QTableWidgetItem(vb::ToQString(addIn.Description()));
        name->setToolTip(vb::ToQString(addIn.ProgId()));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* loaded = new QTableWidgetItem();
        loaded->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        loaded->setCheckState(addIn.Connect() ? Qt::Checked : Qt::Unchecked);
        table_->setItem(i - 1, 0, name);
        table_->setItem(i - 1, 1, loaded);
    }
    filling_ = false;
}

void AddInManagerDialog::Toggled(QTableWidgetItem* item) {
    if (filling_ || item->column() != 1) return;
    // Row r maps back to item r + 1, matching the way Fill laid out the rows.
    AddIn& addIn = addIns_.Item(item->row() + 1);
    try {
        addIn.SetConnect(item->checkState() == Qt::Checked);
    } catch (const vb::Error& e) {
        vb::MsgBox(e.err().Description, vb::vbExclamation, "Add-In Manager");
    }
    // After a failed SetConnect, the refill puts the box back to the add-in's actual state, since
    // Qt has already changed the check.
    Fill();
}

} // namespace vbide
