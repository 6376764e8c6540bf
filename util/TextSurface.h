#pragma once
// Anything that can tell how wide a text is in its current font: a window, the
// printer, or a fake in tests. Widths are in the surface's own scale units
// (twips for the windows and the printer).

#include "platform/vb/Error.h"

class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual double TextWidth(const vb::String& sText) = 0;
};
