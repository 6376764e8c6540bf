#pragma once
// A list box or drop-down list as the add-in's code drives it: rows of text,
// each with a 32-bit number attached, and one selected row. Rows are counted
// from 0; -1 selects nothing. The control never sorts its rows. Setting
// `ListIndex` raises the control's click, as choosing the row would.

#include "platform/vb/Error.h"

#include <cstdint>

class ListControl {
public:
    virtual ~ListControl() = default;

    virtual void Clear() = 0;
    virtual void AddItem(const vb::String& sItem) = 0;
    // The row that the last AddItem appended.
    virtual std::int32_t NewIndex() = 0;
    virtual std::int32_t ItemData(std::int32_t iRow) = 0;
    virtual void ItemData(std::int32_t iRow, std::int32_t lValue) = 0;
    virtual std::int32_t ListIndex() = 0;
    virtual void ListIndex(std::int32_t iRow) = 0;
};
