#pragma once
// The font dialog. On OK the choice is written back into the font given.

class QFont;
class QWidget;

namespace corvane {

class CChooseFont {
public:
    // True when the user chose a font; False when the dialog was cancelled.
    // Any other failure raises the common-dialog error.
    static bool Show(QWidget* owner, QFont& font);
};

} // namespace corvane
