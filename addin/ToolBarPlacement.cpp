/*
 * Saves and restores a toolbar's position, row, left, top and visibility under one registry key,
 * opened for each call by PlacementKey. Restore reads each value with the bar's current setting as
 * the default, so a missing value changes nothing, and applies the values in a fixed order, each
 * through Offer, so a value the bar refuses leaves the later ones to be applied. Save writes the
 * same five values from the bar's current state.
 */
#include "addin/ToolBarPlacement.h"

#include "util/AddInKey.h"
#include "util/MXRegistry.h"

namespace ToolBarPlacement {

namespace {

// Visibility is stored as -1 or 0.
constexpr std::int32_t kTrue = -1;

// The key, open for as long as the object lives.
class PlacementKey {
public:
    PlacementKey()
        : hKey_(MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER,
                                       vb::String(MXRegistry::kRizovarKey) + "IDEToolBar\\",
                                       win::KEY_ALL_ACCESS)) {}
    // The close is wrapped because an exception must not leave a destructor.
    ~PlacementKey() {
        try {
            MXRegistry::CloseRegKey(hKey_);
        } catch (...) {
        }
    }
    // Copying is deleted so the key is closed by one object only.
    PlacementKey(const PlacementKey&) = delete;
    PlacementKey& operator=(const PlacementKey&) = delete;
    win::HKEY get() const { return hKey_; }

private:
    win::HKEY hKey_;
};

// Gives the toolbar one stored value; a value it refuses leaves it as it is.
template <class Apply> void Offer(Apply&& apply) {
    // Only vb::Error is caught; any other exception still leaves Restore.
    try {
        apply();
    } catch (const vb::Error&) {
    }
}

} // namespace

void Restore(vbide::CommandBar& bar) {
    PlacementKey key;
    using MXRegistry::GetRegLong;
    const std::int32_t lPosition = GetRegLong(key.get(), "Position", bar.Position());
    // Position is applied before row, left and top, and each read comes just before its apply.
    Offer([&] { bar.SetPosition(static_cast<vbide::MsoBarPosition>(lPosition)); });
    const std::int32_t lRowIndex = GetRegLong(key.get(), "RowIndex", bar.RowIndex());
    Offer([&] { bar.SetRowIndex(lRowIndex); });
    const std::int32_t lLeft = GetRegLong(key.get(), "Left", bar.Left());
    Offer([&] { bar.SetLeft(lLeft); });
    const std::int32_t lTop = GetRegLong(key.get(), "Top", bar.Top());
    Offer([&] { bar.SetTop(lTop); });
    // With no stored value the bar is shown, since the default is True.
    const bool bVisible = GetRegLong(key.get(), "Visible", kTrue) != 0;
    Offer([&] { bar.SetVisible(bVisible); });
}

void Save(vbide::CommandBar& bar) {
    PlacementKey key;
    using MXRegistry::SetRegLong;
    SetRegLong(key.get(), "Position", bar.Position());
    SetRegLong(key.get(), "RowIndex", bar.RowIndex());
    SetRegLong(key.get(), "Left", bar.Left());
    SetRegLong(key.get(), "Top", bar.Top());
    SetRegLong(key.get(), "Visible", bar.Visible() ? kTrue : 0);
}

} // namespace ToolBarPlacement
