/*
 * Raises a common dialog's extended error code as a VB error that names the code.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/vb/Error.h"

#include <string>

namespace forms {

void RaiseCommonDialogError(std::int32_t code) {
    vb::Raise(code, "comdlg32.dll", "Common Dialog Error " + std::to_string(code));
}

} // namespace forms
