/*
 * Converts between 8-bit ANSI text and Qt's UTF-16 strings. Bytes below 0x80 and from 0xA0 to 0xFF
 * map to the same code point, and 0x80 to 0x9F go through kHighControls. The path helpers add Qt's
 * file-name encoding on top.
 */
#include "platform/vb/Ansi.h"

#include <QFile>
#include <array>

namespace vb {

namespace {

// Unicode of the bytes 0x80 to 0x9F; the undefined ones keep their number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A reverse lookup over the 32 table entries; anything else beyond 0xFF becomes '?'.
char toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString ToQString(std::string_view ansi) {
    // Each byte gives exactly one UTF-16 unit, so the length is known up front.
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char b : ansi)
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
    return text;
}

String ToAnsi(QStringView text) {
    String ansi;
    ansi.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is consumed whole and written as a single '?', so U+1F600 gives one
        // byte.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ansi += c.isSurrogate() ? '?' : toByte(c.unicode());
    }
    return ansi;
}

std::string ToNativePath(std::string_view ansiPath) {
    return QFile::encodeName(ToQString(ansiPath)).toStdString();
}

String FromNativePath(std::string_view nativePath) {
    return ToAnsi(QFile::decodeName(QByteArray(nativePath.data(), nativePath.size())));
}

} // namespace vb
