/*
 * Space-only trimming and single-byte lower-casing for Windows-1252 text, each returning a new
 * string.
 */
#include "util/VBText.h"

namespace text {

vb::String LTrim(const vb::String& sText) {
    const auto first = sText.find_first_not_of(' ');
    // An empty or all-space text has no non-space character and gives the empty string.
    return first == vb::String::npos ? vb::String() : sText.substr(first);
}

vb::String RTrim(const vb::String& sText) {
    const auto last = sText.find_last_not_of(' ');
    return last == vb::String::npos ? vb::String() : sText.substr(0, last + 1);
}

vb::String Trim(const vb::String& sText) {
    return LTrim(RTrim(sText));
}

vb::String LCase(const vb::String& sText) {
    vb::String result = sText;
    for (char& ch : result) {
        const auto c = static_cast<unsigned char>(ch);
        // 0xC0 to 0xDE are capitals lying 0x20 below their small letters, except 0xD7, which is
        // not a letter.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            ch = static_cast<char>(c + 0x20);
        } else if (c == 0x8A || c == 0x8C || c == 0x8E) { // Š Œ Ž
            ch = static_cast<char>(c + 0x10);
        } else if (c == 0x9F) { // Ÿ
            ch = static_cast<char>(0xFF);
        }
    }
    return result;
}

} // namespace text
