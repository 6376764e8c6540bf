#pragma once
// The runtime library's About box: its picture, description, legal notice
// and warning. Every display starts from a fresh window.

class QString;
class QWidget;

namespace forms {
class Form;
}

namespace corvane {

class FAbout {
public:
    static void Display(QWidget* over = nullptr);
};

// A new About box "FAbout" over `over`, not yet shown: the product picture,
// the file description and legal notice of the calling program's or
// library's version information, and `warning`. Shared by every About box
// of the system; the caller shows it and destroys it.
forms::Form* NewAboutBox(QWidget* over, const QString& warning);

} // namespace corvane
