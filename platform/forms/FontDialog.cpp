/*
 * Shows Qt's own font dialog over its owner, narrowed by the options. Cancelling gives nothing.
 * Accepting gives the chosen font, keeping the start's effects when effects were not offered and
 * pulling the size into the limits.
 */
#include "platform/forms/FontDialog.h"

#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <algorithm>

namespace forms {
namespace {

// The dialog's group of effect check boxes (strike-out, underline).
QGroupBox* EffectsGroup(QFontDialog& dialog) {
    // The first group box holding a check box counts as the effects group; with none found,
    // nothing is hidden.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->findChild<QCheckBox*>()) return group;
    }
    return nullptr;
}

} // namespace

std::optional<QFont> ChooseFont(QWidget* owner, const QFont* start,
                                const FontDialogOptions& options, const QString& objectName) {
    QFontDialog dialog(owner);
    dialog.setObjectName(objectName);
    // The non-native dialog has the child widgets that the searches below hide or disable.
    QFontDialog::FontDialogOptions flags = QFontDialog::DontUseNativeDialog;
    if (options.fixedPitchOnly) flags |= QFontDialog::MonospacedFonts;
    if (options.scalableOnly) flags |= QFontDialog::ScalableFonts;
    dialog.setOptions(flags);
    if (start) dialog.setCurrentFont(*start);
    if (!options.effects) {
        if (QGroupBox* effects = EffectsGroup(dialog)) effects->hide();
    }
    if (!options.scriptSelection) {
        if (auto* scripts = dialog.findChild<QComboBox*>()) scripts->setEnabled(false);
    }
    const forms::SystemDialogPointer pointer;
    ComeUpOver(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    QFont chosen = dialog.selectedFont();
    if (!options.effects && start) {
        chosen.setUnderline(start->underline());
        chosen.setStrikeOut(start->strikeOut());
    }
    const double size = chosen.pointSizeF();
    // Both tests use the size as chosen, and a limit of 0 is off: with limits 8 and 72, a chosen 6
    // becomes 8.
    if (options.minSize > 0 && size < options.minSize) chosen.setPointSizeF(options.minSize);
    if (options.maxSize > 0 && size > options.maxSize) chosen.setPointSizeF(options.maxSize);
    return chosen;
}

} // namespace forms
