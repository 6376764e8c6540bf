#pragma once
// An ordered table of values: the text shown for a value (Item), its number
// (ItemData) and an optional second text (DisplayName). Entries are numbered
// from 1 in the order they were added and are never removed or reordered;
// a lookup that several entries answer finds the first. An Item of "(none)"
// stands for no value.

#include "platform/vb/Error.h"
#include "util/ListControl.h"

#include <cstdint>
#include <vector>

class CXLookup {
public:
    void Add(const vb::String& Item, std::int32_t ItemData, const vb::String& DisplayName = {});
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

    // By entry number; the empty text outside 1..Count. ItemData comes as
    // its decimal text.
    vb::String Item(std::int32_t Index) const;
    vb::String ItemData(std::int32_t Index) const;

    // The first entry with that number; "(none)" reads as the empty text.
    vb::String LookupItem(std::int32_t ItemData) const;
    vb::String LookupDisplayName(std::int32_t ItemData) const;
    // The first entry whose Item equals the text, ignoring case; 0 / False
    // when there is none.
    std::int32_t LookupItemData(const vb::String& Item) const;
    bool ItemExists(const vb::String& Item) const;

    // Fills the control with the entries in order and selects the last one
    // whose Item equals DefaultItem (ignoring case) or whose number equals
    // DefaultItemData; leaves it unselected when none does.
    void LoadListBox(ListControl& ListBox, const vb::String& DefaultItem = {},
                     std::int32_t DefaultItemData = 0) const;

private:
    struct Entry {
        vb::String Item;
        std::int32_t ItemData;
        vb::String DisplayName;
    };
    const Entry* Find(std::int32_t ItemData) const;
    const Entry* Find(const vb::String& Item) const;

    std::vector<Entry> entries_;
};
