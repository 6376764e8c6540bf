#pragma once
// What the project model's printed reports are given besides the model:
// where they print, and how wide the columns of the main window's lists are.

#include "util/PrinterSurface.h"

#include <cstdint>
#include <vector>

// The printer a report prints on and its page margins, in thousandths of
// an inch as the add-in keeps them.
struct ReportPage {
    printing::PrinterSurface& oPrinter;
    std::int32_t lLeftMargin = 500;
    std::int32_t lTopMargin = 500;
    std::int32_t lRightMargin = 500;
    std::int32_t lBottomMargin = 500;
};

// The on-screen widths of a list's columns 1, 2, ... in twips.
using ColumnWidths = std::vector<std::int32_t>;
