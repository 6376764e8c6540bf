/*
 * Keeps the process-wide list of printer surfaces and the index of the current one. On first use,
 * Printers fills the list from the system's printers followed by one PDF surface, unless
 * InstallPrinters has filled it already. Every lookup goes through Printers, so the fill happens
 * at most once.
 */
#include "util/ui/Printers.h"

#include "util/ui/QtPrinter.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace printing {
namespace {

constexpr int kSubscriptOutOfRange = 9;
constexpr int kInvalidProcedureCall = 5;
constexpr int kNoPrinter = 484; // "Problem getting printer information from the system"

struct List {
    std::vector<std::unique_ptr<PrinterSurface>> printers;
    std::size_t current = 0;
    bool filled = false;
};

List SystemPrinters() {
    List list;
    const QString preferred = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // The current index follows the system default printer. If a default is named but not
        // listed, the index stays 0.
        if (info.printerName() == preferred) list.current = list.printers.size();
        list.printers.push_back(std::make_unique<QtPrinter>(info));
    }
    // With no default printer, the current index points at the PDF surface appended next: after
    // two system printers it is 2.
    if (preferred.isEmpty()) list.current = list.printers.size();
    list.printers.push_back(QtPrinter::Pdf(PdfFolder()));
    list.filled = true;
    return list;
}

// Never destroyed: printers outlive every window that uses them.
List& Slot() {
    static auto* list = new List;
    return *list;
}

List& Printers() {
    List& list = Slot();
    if (!list.filled) list = SystemPrinters();
    return list;
}

} // namespace

std::int32_t PrinterCount() {
    return static_cast<std::int32_t>(Printers().printers.size());
}

PrinterSurface& PrinterItem(std::int32_t index) {
    List& list = Printers();
    // Indexes run from 0, so the last valid one is PrinterCount() - 1.
    if (index < 0 || index >= PrinterCount()) vb::Raise(kSubscriptOutOfRange);
    return *list.printers[static_cast<std::size_t>(index)];
}

PrinterSurface& Printer() {
    List& list = Printers();
    if (list.printers.empty()) vb::Raise(kNoPrinter);
    return *list.printers.at(list.current);
}

void SetPrinter(PrinterSurface& printer) {
    List& list = Printers();
    for (std::size_t i = 0; i < list.printers.size(); ++i) {
        // Matches by object identity, not by name, so a surface from outside this list raises
        // error 5.
        if (list.printers[i].get() == &printer) {
            list.current = i;
            return;
        }
    }
    vb::Raise(kInvalidProcedureCall);
}

void InstallPrinters(std::vector<std::unique_ptr<PrinterSurface>> printers, std::int32_t current) {
    // An empty list accepts any current index that is not negative; Printer then raises error 484
    // for it.
    if (current < 0 || (!printers.empty() && static_cast<std::size_t>(current) >= printers.size()))
        vb::Raise(kSubscriptOutOfRange);
    List& list = Slot();
    list.printers = std::move(printers);
    list.current = static_cast<std::size_t>(current);
    list.filled = true;
}

QString PdfFolder() {
    // The environment variable wins, then the documents folder, then the home folder when no
    // documents folder is known.
    const QString named = qEnvironmentVariable("CORVANE_PDF_FOLDER");
    if (!named.isEmpty()) return named;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace printing
