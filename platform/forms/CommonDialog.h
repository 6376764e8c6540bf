#pragma once
// The failure of a common dialog: the dialog's extended error code as the
// error number, with source "comdlg32.dll" and description "Common Dialog
// Error " followed by the code. A cancelled dialog is no failure.

#include <cstdint>

namespace forms {

// The extended error codes the dialogs report.
enum CommonDialogError : std::int32_t {
    FNERR_BUFFERTOOSMALL = 0x3003, // the chosen names do not fit the caller's buffer
};

[[noreturn]] void RaiseCommonDialogError(std::int32_t code);

} // namespace forms
