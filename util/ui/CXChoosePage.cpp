/*
 * Runs the page-setup dialog, starting from the current printer and the caller's margins, and
 * writes the choice back to the public fields. UnitOf picks inches or millimetres from ScaleMode.
 * Show divides the margins by `perUnit` before the dialog and multiplies and rounds them after it.
 * With SetDefaultPrinter it then makes the printer of the chosen name current and gives it the
 * chosen paper and orientation.
 */
#include "util/ui/CXChoosePage.h"

#include "platform/forms/PageSetupDialog.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/Printers.h"

#include <QLocale>
#include <cmath>

namespace {

const char* const msModule = "CXChoosePage";
constexpr std::int32_t kThousandthsOfAnInch = 5;
constexpr std::int32_t kHundredthsOfAMillimetre = 6;

// The margins' unit, and how many of the caller's units make one of it.
struct Unit {
    QPageLayout::Unit unit;
    double perUnit;
};

// Any mode other than 5 or 6 is replaced by the locale's choice. For example, mode 0 on a metric
// system becomes 6, which gives millimetres with 100 caller units to one.
Unit UnitOf(std::int32_t scaleMode) {
    if (scaleMode != kThousandthsOfAnInch && scaleMode != kHundredthsOfAMillimetre)
        scaleMode = QLocale::system().measurementSystem() == QLocale::MetricSystem
                        ? kHundredthsOfAMillimetre
                        : kThousandthsOfAnInch;
    return scaleMode == kThousandthsOfAnInch ? Unit{QPageLayout::Inch, 1000}
                                             : Unit{QPageLayout::Millimeter, 100};
}

std::int32_t Whole(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

} // namespace

bool CXChoosePage::Show() {
    bool result = false;
    corvane::Procedure proc(msModule, "Show");
    proc.Run([&] {
        const Unit unit = UnitOf(ScaleMode);
        printing::PrinterSurface& current = printing::Printer();
        forms::PageSetup setup;
        for (std::int32_t i = 0; i < printing::PrinterCount(); ++i)
            setup.printers << vb::ToQString(printing::PrinterItem(i).DeviceName());
        setup.printer = vb::ToQString(current.DeviceName());
        setup.paper = QPageSize::id(current.PaperSize());
        setup.orientation = current.Orientation() == printing::vbPRORLandscape
                                ? QPageLayout::Landscape
                                : QPageLayout::Portrait;
        setup.unit = unit.unit;
        // With thousandths of an inch, a LeftMargin of 1000 reaches the dialog as 1.0 inch.
        setup.margins = QMarginsF(LeftMargin / unit.perUnit, TopMargin / unit.perUnit,
                                  RightMargin / unit.perUnit, BottomMargin / unit.perUnit);
        setup.disableMargins = DisableMargins;
        setup.disableOrientation = DisableOrientation;
        setup.disablePaper = DisablePaper;
        setup.disablePrinter = DisablePrinter;
        if (!forms::ChoosePage(hWnd, setup)) return;

        // Whole rounds to the nearest unit, halves away from zero: 0.7505 inch becomes 750.5, then
        // 751.
        LeftMargin = Whole(setup.margins.left() * unit.perUnit);
        TopMargin = Whole(setup.margins.top() * unit.perUnit);
        RightMargin = Whole(setup.margins.right() * unit.perUnit);
        BottomMargin = Whole(setup.margins.bottom() * unit.perUnit);
        DeviceName = vb::ToAnsi(setup.printer);
        // Turns the dialog's paper id back into the platform's numeric paper code, which is what
        // PaperSize holds.
        PaperSize = QPageSize::windowsId(setup.paper);
        Orientation = setup.orientation == QPageLayout::Landscape ? printing::vbPRORLandscape
                                                                  : printing::vbPRORPortrait;
        if (SetDefaultPrinter) {
            // Whole names compare: a long name is never cut on one side only.
            for (std::int32_t i = 0; i < printing::PrinterCount(); ++i) {
                printing::PrinterSurface& printer = printing::PrinterItem(i);
                if (printer.DeviceName() != DeviceName) continue;
                printing::SetPrinter(printer);
                printer.PaperSize(PaperSize);
                printer.Orientation(Orientation);
            }
        }
        result = true;
    });
    return result;
}
