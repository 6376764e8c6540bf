/*
 * Shows the font dialog with script selection off. On cancel it returns false and leaves the font
 * alone; on OK it copies family, size, bold, italic and then weight, so weight overrides bold.
 */
#include "runtime/ui/CChooseFont.h"

#include "platform/forms/FontDialog.h"

namespace corvane {

bool CChooseFont::Show(QWidget* owner, QFont& font) {
    forms::FontDialogOptions options;
    options.scriptSelection = false;
    const auto chosen = forms::ChooseFont(owner, &font, options, QStringLiteral("CChooseFont"));
    if (!chosen) return false;
    font.setFamily(chosen->family());
    font.setPointSizeF(chosen->pointSizeF());
    font.setBold(chosen->bold());
    font.setItalic(chosen->italic());
    font.setWeight(chosen->weight());
    return true;
}

} // namespace corvane
