/*
 * Keeps a newest-first list of entries, each with a CXParamString text of properties, mirrored in
 * registry values under hKey_. The values are "MaxCount", the numbered entries and their
 * "_PropString" companions. Initialize loads the list and sets hKey_, which every Save writes to.
 * Add, Property Let, Remove and MaxCount edit entries_ and properties_, which stay equal in length
 * and index, then trim to maxCount_ and rewrite every value. Index parameters are 1-based, and
 * invalid ones raise error 9.
 */
#include "util/CXRecent.h"

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "util/CXParamString.h"
#include "util/MXRegistry.h"

#include <algorithm>
#include <string>

namespace {

const char* const msModule = "CXRecent";
// The list never shows more than this many entries, whatever the key says.
constexpr std::int32_t kMostEntries = 9;

vb::String EntryName(std::int32_t i) {
    return std::to_string(i);
}

vb::String PropertyName(std::int32_t i) {
    return std::to_string(i) + "_PropString";
}

void RequireIndex(bool valid) {
    if (!valid) vb::Raise(9);
}

} // namespace

void CXRecent::Initialize(win::HKEY hKey) {
    corvane::Procedure proc(msModule, "Initialize");
    proc.Run([&] {
        entries_.clear();
        properties_.clear();
        hKey_ = hKey;
        // The current maxCount_ is the default when the key has no MaxCount. A stored 20 becomes 9
        // and a stored 0 becomes 1.
        maxCount_ =
            std::clamp(MXRegistry::GetRegLong(hKey_, "MaxCount", maxCount_), 1, kMostEntries);
        // Missing numbers leave no gap: the entries are numbered anew.
        for (std::int32_t i = 1; i <= maxCount_; ++i) {
            // With values "1" and "3" present and a MaxCount of 3, the entries become 1 and 2. The
            // next Save writes "1" and "2" and deletes "3".
            if (!MXRegistry::RegValueExists(hKey_, EntryName(i))) continue;
            entries_.push_back(MXRegistry::GetRegString(hKey_, EntryName(i), ""));
            properties_.push_back(MXRegistry::GetRegString(hKey_, PropertyName(i), ""));
        }
    });
}

std::int32_t CXRecent::Add(const vb::String& sEntry) {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, "Add");
    proc.Run([&] {
        vb::String sProperties;
        const vb::String sWanted = vb::LCase(sEntry);
        // The match ignores case, and sEntry's own spelling replaces the old one.
        const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const vb::String& e) {
            return vb::LCase(e) == sWanted;
        });
        if (found != entries_.end()) {
            const auto index = found - entries_.begin();
            // A moved entry keeps its properties; a new one starts with none.
            sProperties = properties_[index];
            entries_.erase(found);
            properties_.erase(properties_.begin() + index);
        }
        entries_.insert(entries_.begin(), sEntry);
        properties_.insert(properties_.begin(), sProperties);
        // Inserting first and trimming after drops the oldest entry. With 9 entries and MaxCount
        // 9, the old ninth entry goes.
        DropBeyondMaxCount();
        Save();
        // When the error block stops the body, the result stays 0.
        result = 1;
    });
    return result;
}

vb::String CXRecent::Property(std::int32_t Index, const vb::String& Name) const {
    vb::String result;
    corvane::Procedure proc(msModule, "Property [Get]");
    proc.Run([&] {
        RequireIndex(Index >= 1);
        // An Index above Count gives the empty text without raising; Property Let raises there
        // instead.
        if (Index > Count()) return;
        CXParamString oParams;
        oParams.msParamString = properties_[Index - 1];
        result = oParams.Property(Name);
    });
    return result;
}

void CXRecent::Property(std::int32_t Index, const vb::String& Name, const vb::String& Value) {
    corvane::Procedure proc(msModule, "Property [Let]");
    proc.Run([&] {
        RequireIndex(Index >= 1 && Index <= Count());
        CXParamString oParams;
        oParams.msParamString = properties_[Index - 1];
        oParams.Property(Name, Value);
        // The edited pairs are stored back into properties_ before Save writes them.
        properties_[Index - 1] = oParams.msParamString;
        Save();
    });
}

vb::String CXRecent::Item(std::int32_t Index) const {
    vb::String result;
    corvane::Procedure proc(msModule, "Item");
    proc.Run([&] {
        RequireIndex(Index >= 1);
        if (Index <= Count()) result = entries_[Index - 1];
    });
    return result;
}

void CXRecent::Remove(std::int32_t Index) {
    corvane::Procedure proc(msModule, "Remove");
    proc.Run([&] {
        RequireIndex(Index >= 1 && Index <= Count());
        // Later entries move up one place; Save renumbers them and clears the last number.
        RemoveAt(Index);
        Save();
    });
}

void CXRecent::MaxCount(std::int32_t lMaxCount) {
    corvane::Procedure proc(msModule, "MaxCount [Let]");
    proc.Run([&] {
        // There is no clamp here, unlike Initialize. A negative value empties the list through
        // DropBeyondMaxCount and is saved as given.
        maxCount_ = lMaxCount;
        DropBeyondMaxCount();
        Save();
    });
}

void CXRecent::RemoveAt(std::int32_t Index) {
    entries_.erase(entries_.begin() + (Index - 1));
    properties_.erase(properties_.begin() + (Index - 1));
}

void CXRecent::DropBeyondMaxCount() {
    // Removing from the end drops the oldest entries first.
    while (Count() > std::max(maxCount_, 0))
        RemoveAt(Count());
}

void CXRecent::Save() {
    corvane::Procedure proc(msModule, "Save");
    proc.Run([&] {
        MXRegistry::SetRegLong(hKey_, "MaxCount", maxCount_);
        for (std::int32_t i = 1; i <= Count(); ++i) {
            MXRegistry::SetRegString(hKey_, EntryName(i), entries_[i - 1]);
            // Deleting empty properties stops a value left from an earlier entry at this number
            // from attaching to the new one.
            if (properties_[i - 1].empty()) {
                MXRegistry::DeleteRegValue(hKey_, PropertyName(i));
            } else {
                MXRegistry::SetRegString(hKey_, PropertyName(i), properties_[i - 1]);
            }
        }
        // Values left from a longer list; the first missing number ends them.
        for (std::int32_t j = Count() + 1; MXRegistry::RegValueExists(hKey_, EntryName(j)); ++j) {
            MXRegistry::DeleteRegValue(hKey_, EntryName(j));
            MXRegistry::DeleteRegValue(hKey_, PropertyName(j));
        }
    });
}
