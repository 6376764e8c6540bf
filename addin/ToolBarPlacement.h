#pragma once
// Where the user left the add-in's toolbar, kept under HKCU
// "Software\Mirrowen\Corvane\Rizovar\IDEToolBar\" as the DWORD values
// "Position", "RowIndex", "Left", "Top" and "Visible" (-1 True, 0 False).

#include "platform/vbide/CommandBars.h"

namespace ToolBarPlacement {

// Applies the stored placement: each value read with the toolbar's present
// one as its default (visible by default). A stored value that the toolbar
// refuses is ignored, so a bad value never keeps the toolbar from being
// placed.
void Restore(vbide::CommandBar& bar);

// Stores the toolbar's present placement.
void Save(vbide::CommandBar& bar);

} // namespace ToolBarPlacement
