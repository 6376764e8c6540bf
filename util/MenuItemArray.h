#pragma once
// A control array of menu items as a window defines it: item 0 exists (a
// hidden placeholder), further items are created by number at run time and
// stand after it in the same menu, in the order of their numbers.

#include "platform/vb/Error.h"
#include "util/TextSurface.h"

class MenuItemArray {
public:
    virtual ~MenuItemArray() = default;

    // Creates item `iIndex`; a caption of "-" makes it a separator line.
    virtual void Load(int iIndex) = 0;
    virtual void Caption(int iIndex, const vb::String& sCaption) = 0;
    virtual void Visible(int iIndex, bool bVisible) = 0;
    virtual void Tag(int iIndex, const vb::String& sTag) = 0;
    // The window that owns the menu, measuring in twips with its font.
    virtual TextSurface& Parent() = 0;
};
