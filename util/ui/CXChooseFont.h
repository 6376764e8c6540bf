#pragma once
// The font dialog for the add-in's windows, configured through public
// variables: Show starts from `Font` (or from the dialog's own choice when
// it is null) and on OK writes name, size (to a tenth of a point), bold,
// italic, underline, strike-out and weight into that same font object, or
// into a new one when there was none. Cancel returns False and changes
// nothing.
//
// The platform's dialog lists one set of fonts for screen and printer and
// offers no colour: `PrinterDC`, `Screen` and `Printer` change nothing, and
// `Color` comes back as it went in. A size outside `MinSize` to `MaxSize`
// (when either is above 0) becomes the nearest limit; a `MaxSize` below a
// non-zero `MinSize` counts as 144.

#include <QFont>
#include <cstdint>
#include <memory>

class QWidget;

class CXChooseFont {
public:
    QWidget* hWnd = nullptr;
    std::int32_t PrinterDC = 0;
    bool Screen = true;
    bool Printer = true;
    bool FixedOnly = false;
    bool TrueTypeOnly = false;
    bool Effects = false; // offer underline and strike-out
    bool Script = false;  // True disables the choice of writing system
    std::int32_t MinSize = 0;
    std::int32_t MaxSize = 0;
    std::shared_ptr<QFont> Font;
    std::int32_t Color = 0;

    bool Show();
};
