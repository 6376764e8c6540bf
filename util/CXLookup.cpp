/*
 * Implements the CXLookup table over a vector kept in insertion order. Each public member runs its
 * body inside a corvane::Procedure named after the module and the member. The body writes into a
 * local that keeps its default when nothing is found. Lookups by number and by text go through the
 * two private Find overloads. These scan linearly, return the first match and compare text after
 * vb::LCase. LoadListBox copies the entries into a list control and picks the row to select.
 */
#include "util/CXLookup.h"

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"

#include <string>

namespace {
const char* const msModule = "CXLookup";
// LookupItem compares against this exactly, so only this exact spelling reads as empty; "(None)"
// would be returned as it stands.
const char* const kNone = "(none)";
} // namespace

void CXLookup::Add(const vb::String& Item, std::int32_t ItemData, const vb::String& DisplayName) {
    corvane::Procedure proc(msModule, "Add");
    proc.Run([&] { entries_.push_back({Item, ItemData, DisplayName}); });
}

vb::String CXLookup::Item(std::int32_t Index) const {
    vb::String result;
    corvane::Procedure proc(msModule, "Item [Get]");
    proc.Run([&] {
        // Index is 1-based. The check keeps 0, negatives and Count()+1 away from the vector and
        // leaves the empty text instead.
        if (Index >= 1 && Index <= Count()) result = entries_[Index - 1].Item;
    });
    return result;
}

vb::String CXLookup::ItemData(std::int32_t Index) const {
    vb::String result;
    corvane::Procedure proc(msModule, "ItemData [Get]");
    proc.Run([&] {
        // to_string gives plain decimal text, so an ItemData of -3 reads as "-3".
        if (Index >= 1 && Index <= Count()) result = std::to_string(entries_[Index - 1].ItemData);
    });
    return result;
}

vb::String CXLookup::LookupItem(std::int32_t ItemData) const {
    vb::String result;
    corvane::Procedure proc(msModule, "LookupItem");
    proc.Run([&] {
        const Entry* entry = Find(ItemData);
        if (entry && entry->Item != kNone) result = entry->Item;
    });
    return result;
}

vb::String CXLookup::LookupDisplayName(std::int32_t ItemData) const {
    vb::String result;
    corvane::Procedure proc(msModule, "LookupDisplayName");
    proc.Run([&] {
        // Unlike LookupItem, this applies no "(none)" rule; it returns the stored DisplayName as
        // is.
        if (const Entry* entry = Find(ItemData)) result = entry->DisplayName;
    });
    return result;
}

std::int32_t CXLookup::LookupItemData(const vb::String& Item) const {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, "LookupItemData");
    proc.Run([&] {
        // 0 is also a valid ItemData, so a result of 0 cannot tell a missing Item from one stored
        // with 0; ItemExists can.
        if (const Entry* entry = Find(Item)) result = entry->ItemData;
    });
    return result;
}

bool CXLookup::ItemExists(const vb::String& Item) const {
    bool result = false;
    corvane::Procedure proc(msModule, "ItemExists");
    proc.Run([&] { result = Find(Item) != nullptr; });
    return result;
}

void CXLookup::LoadListBox(ListControl& ListBox, const vb::String& DefaultItem,
                           std::int32_t DefaultItemData) const {
    corvane::Procedure proc(msModule, "LoadListBox");
    proc.Run([&] {
        // -1 means no row chosen yet; ListIndex is left untouched then.
        std::int32_t selection = -1;
        const vb::String defaultItem = vb::LCase(DefaultItem);
        ListBox.Clear();
        for (std::int32_t i = 0; i < Count(); ++i) {
            const Entry& entry = entries_[i];
            ListBox.AddItem(entry.Item);
            // NewIndex names the row that AddItem just made, so the number goes with that row.
            ListBox.ItemData(ListBox.NewIndex(), entry.ItemData);
            if (vb::LCase(entry.Item) == defaultItem) selection = i;
            // Both tests run for every entry and later matches overwrite earlier ones. With A(1),
            // B(2), DefaultItem "b" and DefaultItemData 1, row 0 matches first, then row 1 wins.
            // With DefaultItemData left at 0, an entry numbered 0 is selected too.
            if (entry.ItemData == DefaultItemData) selection = i;
        }
        // ListIndex is 0-based like i, unlike the 1-based Index taken by Item.
        if (selection != -1) ListBox.ListIndex(selection);
    });
}

const CXLookup::Entry* CXLookup::Find(std::int32_t ItemData) const {
    for (const Entry& entry : entries_) {
        // The pointer points into entries_; the next Add's push_back can move the entries, so it
        // must not be kept.
        if (entry.ItemData == ItemData) return &entry;
    }
    return nullptr;
}

const CXLookup::Entry* CXLookup::Find(const vb::String& Item) const {
    // The wanted text is lowered once; each entry's Item is lowered as it is compared.
    const vb::String item = vb::LCase(Item);
    for (const Entry& entry : entries_) {
        if (vb::LCase(entry.Item) == item) return &entry;
    }
    return nullptr;
}
