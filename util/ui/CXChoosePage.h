#pragma once
// The page-setup dialog for the add-in's windows: margins, paper,
// orientation and printer, configured through public variables and
// returning the choice in them. Show returns True on OK, with the four
// margins, `DeviceName`, `PaperSize` (the platform's paper code) and
// `Orientation` (1 portrait, 2 landscape) filled in; with
// `SetDefaultPrinter` the printer of that name becomes the current printer
// (printing::Printer) with that paper and orientation. Cancel returns False
// and changes nothing.
//
// Margins are in the units of `ScaleMode`: 5 thousandths of an inch, 6
// hundredths of a millimetre, anything else the locale's own (hundredths
// of a millimetre where the metric system is used, else thousandths of an
// inch). The dialog starts from the current printer.

#include "platform/vb/Error.h"

#include <cstdint>

class QWidget;

class CXChoosePage {
public:
    QWidget* hWnd = nullptr;
    bool SetDefaultPrinter = true;
    bool DisableMargins = false;
    bool DisableOrientation = false;
    bool DisablePaper = false;
    bool DisablePrinter = false;
    std::int32_t LeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t BottomMargin = 0;
    vb::String DeviceName;
    std::int32_t PaperSize = 0;
    std::int32_t Orientation = 0;
    std::int32_t ScaleMode = 5;

    bool Show();
};
