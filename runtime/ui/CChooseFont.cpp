#include "runtime/ui/CChooseFont.h"

#include <QFontDialog>

namespace corvane {

bool CChooseFont::Show(QWidget* owner, QFont& font) {
    QFontDialog dialog(font, owner);
    dialog.setObjectName(QStringLiteral("CChooseFont"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    font.setFamily(chosen.family());
    font.setPointSizeF(chosen.pointSizeF());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    font.setWeight(chosen.weight());
    return true;
}

} // namespace corvane
