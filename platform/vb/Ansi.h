#pragma once
// Text is kept as Windows-1252 bytes ("ANSI") everywhere; these turn it
// into Unicode where Qt shows it or the file system names it, and back.
// Every one of the 256 bytes survives the round trip: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number.

#include "platform/vb/Error.h"

#include <QString>
#include <string_view>

namespace vb {

QString ToQString(std::string_view ansi);
// Characters the code page lacks become "?".
String ToAnsi(QStringView text);

// A path as the file system spells it (the locale's encoding), and back.
std::string ToNativePath(std::string_view ansiPath);
String FromNativePath(std::string_view nativePath);

} // namespace vb
