#pragma once
// The error dialog's custom action buttons: one set per thread, shared by
// every handler on that thread and read by the dialog directly.

#include "platform/vb/Error.h"

#include <array>

namespace corvane {

struct CustomDialogSettings {
    bool ShowCustom = false;
    vb::String FrameCaption;
    // Entries 1 to 3 are at indexes 0 to 2.
    std::array<vb::String, 3> Captions;
    std::array<vb::String, 3> ToolTips;
};

CustomDialogSettings& ThreadCustomDialogSettings();

} // namespace corvane
