#pragma once
// A most-recent-first list of texts, each with a property text in the form
// of CXParamString, kept in a registry key that the owner opens, hands over
// and closes. The key holds "MaxCount", the entries as values "1", "2", …
// and each non-empty property text as "1_PropString", …; every change is
// saved at once.

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

#include <cstdint>
#include <vector>

class CXRecent {
public:
    // Binds the list to the key and loads it.
    void Initialize(win::HKEY hKey);
    // Puts the entry first, carrying over the properties of an entry that
    // equals it ignoring case; returns its position, 1.
    std::int32_t Add(const vb::String& sEntry);

    // Entries count from 1; the empty text above the count. An index below
    // 1 raises error 9, as does one above the count for Remove and writing.
    vb::String Property(std::int32_t Index, const vb::String& Name) const;
    void Property(std::int32_t Index, const vb::String& Name, const vb::String& Value);
    vb::String Item(std::int32_t Index) const;
    void Remove(std::int32_t Index);

    // The capacity, 9 unless set; writing drops the entries above it.
    std::int32_t MaxCount() const { return maxCount_; }
    void MaxCount(std::int32_t lMaxCount);
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

    // For-each over the entries, most recent first.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    void Save();
    void RemoveAt(std::int32_t Index);
    void DropBeyondMaxCount();

    win::HKEY hKey_ = 0;
    std::vector<vb::String> entries_;
    std::vector<vb::String> properties_;
    std::int32_t maxCount_ = 9;
};
