/*
 * Shows a CXRecent list as items of a menu array. Initialize binds the list to the registry key
 * and the menu, loads items 1 to 10 hidden and fills them; Add moves a file to the front and fills
 * again. FillMenuItems drops entries whose file is gone, gives each of the first nine entries an
 * item, hides the rest, and shows the separator only when an entry remains. Each method runs its
 * body in a corvane::Procedure under this module's name.
 */
#include "util/CXRecentFiles.h"

#include "runtime/client/ErrorBlock.h"
#include "util/MXFile.h"
#include "util/MXString.h"

#include <string>

namespace {

const char* const msModule = "CXRecentFiles";
constexpr int kItems = 9;
// The separator is item 10, loaded right after the nine file items.
constexpr int kSeparator = kItems + 1;
constexpr double kCaptionWidth = 2700; // twips

// "&" marks a menu caption's access key; a path shows its own as "&&".
vb::String MenuText(const vb::String& sText) {
    return MXString::StringReplace(sText, "&", "&&");
}

} // namespace

void CXRecentFiles::Initialize(MenuItemArray& Menu, win::HKEY hReg) {
    corvane::Procedure proc(msModule, "Initialize");
    proc.Run([&] {
        recent_.Initialize(hReg);
        // Set before the two calls below, which both go through menu_.
        menu_ = &Menu;
        CreateMenuItems();
        FillMenuItems();
    });
}

void CXRecentFiles::Add(const vb::String& sFile) {
    corvane::Procedure proc(msModule, "Add");
    proc.Run([&] {
        recent_.Add(sFile);
        FillMenuItems();
    });
}

void CXRecentFiles::CreateMenuItems() {
    corvane::Procedure proc(msModule, "CreateMenuItems");
    proc.Run([&] {
        for (int i = 1; i <= kItems; ++i) {
            menu_->Load(i);
            menu_->Visible(i, false);
        }
        menu_->Load(kSeparator);
        menu_->Caption(kSeparator, "-");
        menu_->Visible(kSeparator, false);
    });
}

void CXRecentFiles::FillMenuItems() {
    corvane::Procedure proc(msModule, "FillMenuItems");
    proc.Run([&] {
        if (!menu_) vb::Raise(91); // Initialize binds the menu
        // Walks from the last entry down, so removing entry i leaves entries 1 to i-1, still to be
        // checked, at their positions.
        for (std::int32_t i = recent_.Count(); i >= 1; --i) {
            if (!MXFile::FileExists(recent_.Item(i))) recent_.Remove(i);
        }
        for (int i = 1; i <= kItems; ++i) {
            // With four entries, items 5 to 9 are hidden; entries beyond the ninth, possible when
            // the list's capacity is above nine, get no item.
            if (i > recent_.Count()) {
                menu_->Visible(i, false);
                continue;
            }
            const vb::String sPath = recent_.Item(i);
            const vb::String sShown =
                MXString::TrimPathToFit(sPath, menu_->Parent(), kCaptionWidth, false);
            // The path is shortened before its ampersands are doubled, so the width is measured on
            // the text as shown; entry 2 a&b.txt gives the caption &2 a&&b.txt.
            menu_->Caption(i, "&" + std::to_string(i) + " " + MenuText(sShown));
            menu_->Tag(i, sPath);
            menu_->Visible(i, true);
        }
        menu_->Visible(kSeparator, recent_.Count() > 0);
    });
}
