#pragma once
// The printers the program knows and its current printer, the one reports
// print on: the system's printers, then the file printer "PDF", so a
// machine without printers can still print. The current printer is at first
// the system's default printer, else "PDF". The list is made on first use;
// tests install printers of their own instead.
//
// The "PDF" printer writes each document as "Corvane <date> <time>.pdf" into
// the folder named by the environment variable CORVANE_PDF_FOLDER, else
// into the user's documents folder.

#include "util/PrinterSurface.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace printing {

std::int32_t PrinterCount();
// Printer `index`, counted from 0.
PrinterSurface& PrinterItem(std::int32_t index);
PrinterSurface& Printer();
// Makes one of the listed printers the current one.
void SetPrinter(PrinterSurface& printer);

// Replaces the list; `current` is the index of the current printer. An
// empty list is a machine without any printer: Printer() raises error 484.
void InstallPrinters(std::vector<std::unique_ptr<PrinterSurface>> printers,
                     std::int32_t current = 0);

QString PdfFolder();

} // namespace printing
