#pragma once
// The runtime library's About box: its picture, description, legal notice
// and warning. Every display starts from a fresh window.

#include "platform/vb/Error.h"

class QString;
class QWidget;

namespace forms {
class Form;
}

namespace corvane {

// What a program's or library's version information says of it.
struct VersionData {
    vb::String fileDescription;
    vb::String legalCopyright;
};

class FAbout {
public:
    // The About box of the library build `version` describes.
    static void Display(const VersionData& version, QWidget* over = nullptr);
};

// A new About box "FAbout" over `over`, not yet shown: the product picture,
// the file description and legal notice of `version`, and `warning`. Shared
// by every About box of the system; the caller shows it and destroys it.
forms::Form* NewAboutBox(QWidget* over, const VersionData& version, const QString& warning);

} // namespace corvane
