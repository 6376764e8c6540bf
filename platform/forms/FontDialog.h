#pragma once
// The platform's font dialog, shared by every program's windows: it starts
// from a font (or from its own choice), offers what the options allow and
// returns the font chosen.

#include <QFont>
#include <optional>

class QWidget;

namespace forms {

struct FontDialogOptions {
    bool fixedPitchOnly = false; // only fonts whose characters share one width
    bool scalableOnly = false;   // only outline fonts
    bool effects = false;        // offer underline and strike-out
    bool scriptSelection = true; // let the user pick the writing system
    int minSize = 0;             // size limits in points; 0: none
    int maxSize = 0;
};

// Shows the dialog owned by `owner`, starting from `start` when given. The
// font chosen, or nothing when the user cancelled. A size outside the
// limits becomes the nearest limit; without the effects the start's
// underline and strike-out are kept.
std::optional<QFont> ChooseFont(QWidget* owner, const QFont* start,
                                const FontDialogOptions& options, const QString& objectName);

} // namespace forms
