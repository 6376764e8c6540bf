#include "addin/MPrintCommands.h"

#include "addin/FPrintOption.h"
#include "addin/MOptions.h"
#include "engine/CIDEHandler.h"
#include "engine/MRizovar.h"
#include "platform/forms/ListView.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/CXChoosePage.h"
#include "util/ui/Printers.h"

#include <QWidget>

namespace MPrintCommands {
namespace {

const char* const msModule = "MPrintCommands";
// Scale-mode code handed to the page dialog so it works in thousandths of an inch, the unit of the
// MOptions margins.
constexpr std::int32_t kThousandthsOfAnInch = 5;

// The on-screen widths of every column of a list.
ColumnWidths Widths(const forms::ListView& list) {
    // Columns are 1-based; the widths are kept in column order.
    ColumnWidths widths;
    for (int i = 1; i <= list.ColumnCount(); ++i)
        widths.push_back(list.ColumnWidth(i));
    return widths;
}

const CXLookup& Table(const std::shared_ptr<CXLookup>& table) {
    // A missing table raises error 91 in the caller's block rather than being dereferenced.
    if (!table) vb::Raise(91); // the value tables come with the template file
    return *table;
}

} // namespace

bool PrintCommand(QWidget* window, CIDEHandler& oIDEHandler, forms::ListView& lvwMods,
                  forms::ListView& lvwProcs, std::int32_t hProject, std::int32_t hComponent) {
    bool bPrinters = false;
    corvane::Procedure proc(msModule, "PrintCommand", cvnBoundaryNone, cvnSeverityNormal,
                            cvnRetryLine, "", false);
    proc.Run([&] {
        // Set before the early return so that False reaches the caller when no printer exists.
        bPrinters = printing::PrinterCount() > 0;
        if (!bPrinters) return;
        // A positive component handle counts as a selected component and offers "Current Module".
        const FPrintOption::Choice choice = FPrintOption::Display(hComponent > 0);
        // Repaints before printing starts, so the area under the closed dialog does not stay
        // blank.
        if (window) window->repaint();
        const ReportPage page{printing::Printer(), MOptions::glLeftMargin, MOptions::glTopMargin,
                              MOptions::glRightMargin, MOptions::glBottomMargin};
        // The summary prints before the procedure settings when both are chosen.
        if (choice.Summary) oIDEHandler.PrintProjects(page, Widths(lvwMods), hProject);
        if (choice.bModule || choice.Project) {
            oIDEHandler.PrintSettings(
                page, Widths(lvwProcs), Table(MRizovar::goLookupBoundary),
                Table(MRizovar::goLookupSeverity), Table(MRizovar::goLookupRetry),
                Table(MRizovar::goLookupTrace), hProject, choice.bModule ? hComponent : 0);
        }
    });
    return bPrinters;
}

bool PageSetup(QWidget* owner) {
    bool bOK = false;
    corvane::Procedure proc(msModule, "PageSetup", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            "", false);
    proc.Run([&] {
        CXChoosePage oPage;
        oPage.hWnd = owner;
        oPage.ScaleMode = kThousandthsOfAnInch;
        oPage.LeftMargin = MOptions::glLeftMargin;
        oPage.TopMargin = MOptions::glTopMargin;
        oPage.RightMargin = MOptions::glRightMargin;
        oPage.BottomMargin = MOptions::glBottomMargin;
        // Cancel leaves bOK False and the stored margins untouched.
        if (!oPage.Show()) return;
        if (owner) owner->repaint();
        MOptions::glLeftMargin = oPage.LeftMargin;
        MOptions::glTopMargin = oPage.TopMargin;
        MOptions::glRightMargin = oPage.RightMargin;
        MOptions::glBottomMargin = oPage.BottomMargin;
        // The new margins are stored at once, so the next print and the next start-up use them.
        MOptions::SetPage();
        bOK = true;
    });
    return bOK;
}

} // namespace MPrintCommands
