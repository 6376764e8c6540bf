#pragma once
// The recently opened files as numbered items of a window's menu: up to nine
// items ("&1 path", the path shortened to fit) followed by a separator line,
// each item's tag holding the full path. Files that no longer exist are
// dropped whenever the items are filled.

#include "util/CXRecent.h"
#include "util/MenuItemArray.h"

#include <cstdint>

class CXRecentFiles {
public:
    // Binds the list to the key, creates items 1 to 10 of the menu array
    // and fills them. The menu array must outlive this object.
    void Initialize(MenuItemArray& Menu, win::HKEY hReg);
    // Makes the file entry 1 and fills the items again.
    void Add(const vb::String& sFile);

    vb::String Item(std::int32_t Index) const { return recent_.Item(Index); }
    vb::String Property(std::int32_t Index, const vb::String& Name) const {
        return recent_.Property(Index, Name);
    }
    void Property(std::int32_t Index, const vb::String& Name, const vb::String& Value) {
        recent_.Property(Index, Name, Value);
    }
    std::int32_t Count() const { return recent_.Count(); }

private:
    void CreateMenuItems();
    void FillMenuItems();

    CXRecent recent_;
    MenuItemArray* menu_ = nullptr;
};
