#pragma once
// The platform's page-setup dialog: the printer, the paper, the
// orientation and the four page margins, each part of which the caller may
// disable. It works on any printer the program knows, the file printers
// among them.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

class QWidget;

namespace forms {

struct PageSetup {
    QStringList printers; // the printers offered
    QString printer;      // in: the one selected at first; out: the one chosen
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageLayout::Unit unit = QPageLayout::Inch; // of the margins: Inch or Millimeter
    QMarginsF margins;                          // left, top, right, bottom
    bool disableMargins = false;
    bool disableOrientation = false;
    bool disablePaper = false;
    bool disablePrinter = false;
};

// Shows the dialog owned by `owner`, a fixed dialog in which F1 opens the
// help topic of `owner`'s help context. True on OK, with the choice in
// `setup`; False on Cancel, with `setup` untouched.
bool ChoosePage(QWidget* owner, PageSetup& setup);

} // namespace forms
