/*
 * Builds a pane font from a stored face, size and style; a size of zero or less keeps the base
 * font's size.
 */
#include "addin/OptionFont.h"

#include "platform/vb/Ansi.h"

#include <QFontDatabase>

QFont OptionFont(const vb::String& face, std::int32_t size, bool bold, bool italic) {
    QFont font;
    const QString family = vb::ToQString(face);
    // An empty face, or "MS Sans Serif" when it is not installed, takes the system's general font.
    if (family.isEmpty() ||
        (family == QLatin1String("MS Sans Serif") && !QFontDatabase::hasFamily(family)))
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else
        font.setFamily(family);
    if (size > 0) font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
