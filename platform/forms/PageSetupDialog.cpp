/*
 * Builds the page-setup dialog on the stack for each call. It fills the dialog from a PageSetup,
 * runs it modally and writes the chosen values back only on OK. Help context, window flags and
 * placement over the owner are set before any control exists. The paper list carries each
 * QPageSize id as item data, so the result is read from the data and not from the name. Margins
 * are shown and returned in setup.unit with no conversion.
 */
#include "platform/forms/PageSetupDialog.h"

#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {
namespace {

// The paper sizes offered besides the one the printer has.
const QPageSize::PageSizeId kPapers[] = {
    QPageSize::A3,     QPageSize::A4,    QPageSize::A5,        QPageSize::B4,     QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid};

// In inches: 3 decimals, step 0.1, at most 100. In millimetres: 2 decimals, step 1, at most 2540,
// which is the same length as 100 inches. Decimals and range are set before the value, so the
// value is rounded and clamped: 0.12345 in shows 0.123, and -1 shows 0.
QDoubleSpinBox* MarginBox(const QString& name, QPageLayout::Unit unit, double value,
                          QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    const bool inches = unit == QPageLayout::Inch;
    box->setDecimals(inches ? 3 : 2);
    box->setSingleStep(inches ? 0.1 : 1);
    box->setRange(0, inches ? 100 : 2540);
    box->setSuffix(inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

} // namespace

bool ChoosePage(QWidget* owner, PageSetup& setup) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    dialog.setWindowFlags(FixedDialogFlags(true));
    // F1 opens the topic of the window that asked for the page setup.
    help::SetHelpContextID(&dialog, help::ContextFor(owner));
    help::EnableF1Help(&dialog);
    ComeUpOver(&dialog, owner);

    auto* printer = new QComboBox(&dialog);
    printer->setObjectName(QStringLiteral("cboPrinter"));
    printer->addItems(setup.printers);
    // A printer not in the list gives index -1, which leaves no entry selected.
    printer->setCurrentIndex(int(setup.printers.indexOf(setup.printer)));
    printer->setEnabled(!setup.disablePrinter);

    auto* paper = new QComboBox(&dialog);
    paper->setObjectName(QStringLiteral("cboPaper"));
    for (QPageSize::PageSizeId id : kPapers)
        paper->addItem(QPageSize::name(id), int(id));
    // A size outside kPapers, such as the printer's own, is appended so it can be shown and kept.
    if (paper->findData(int(setup.paper)) < 0)
        paper->addItem(QPageSize::name(setup.paper), int(setup.paper));
    paper->setCurrentIndex(paper->findData(int(setup.paper)));
    paper->setEnabled(!setup.disablePaper);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), &dialog);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
    portrait->setObjectName(QStringLiteral("optPortrait"));
    auto* landscape = new QRadioButton(QStringLiteral("L&andscape"), orientation);
    landscape->setObjectName(QStringLiteral("optLandscape"));
    (setup.orientation == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);
    // Disabling the group box disables both radio buttons inside it.
    orientation->setEnabled(!setup.disableOrientation);

    auto* margins = new QGroupBox(QStringLiteral("Margins"), &dialog);
    auto* left = MarginBox(QStringLiteral("txtLeft"), setup.unit, setup.margins.left(), margins);
    auto* right = MarginBox(QStringLiteral("txtRight"), setup.unit, setup.margins.right(), margins);
    auto* top = MarginBox(QStringLiteral("txtTop"), setup.unit, setup.margins.top(), margins);
    auto* bottom =
        MarginBox(QStringLiteral("txtBottom"), setup.unit, setup.margins.bottom(), margins);
    auto* marginLayout = new QGridLayout(margins);
    const struct {
        const char* caption;
        QDoubleSpinBox* box;
    } marginRows[] = {{"&Left:", left}, {"Ri&ght:", right}, {"&Top:", top}, {"&Bottom:", bottom}};
    // Two margins per row: Left at grid row 0, columns 0 and 1; Right at row 0, columns 2 and 3;
    // Top and Bottom the same on row 1.
    for (int i = 0; i < 4; ++i) {
        // The label's access key moves to its box; without one the "&" shows.
        auto* label = new QLabel(QString::fromLatin1(marginRows[i].caption), margins);
        label->setBuddy(marginRows[i].box);
        marginLayout->addWidget(label, i / 2, 2 * (i % 2));
        marginLayout->addWidget(marginRows[i].box, i / 2, 2 * (i % 2) + 1);
    }
    margins->setEnabled(!setup.disableMargins);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Printer:"), printer);
    form->addRow(QStringLiteral("Pape&r:"), paper);
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog's size is fixed at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize); // as its contents need
    layout->addLayout(form);
    layout->addWidget(orientation);
    layout->addWidget(margins);
    layout->addWidget(buttons);

    // Held in scope for the whole run of the dialog and released when the function returns, by
    // either path.
    const forms::SystemDialogPointer pointer;
    // Cancel, Escape or the close box return before any field of `setup` is written.
    if (dialog.exec() != QDialog::Accepted) return false;
    setup.printer = printer->currentText();
    setup.paper = QPageSize::PageSizeId(paper->currentData().toInt());
    setup.orientation = landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // QMarginsF takes left, top, right, bottom, not the grid's order.
    setup.margins = QMarginsF(left->value(), top->value(), right->value(), bottom->value());
    return true;
}

} // namespace forms
