/*
 * Checks the conversion between byte strings and QString in the runtime's code page: all 256 bytes
 * come back unchanged, chosen bytes map both ways to their characters, and characters with no byte
 * become '?'.
 */
#include "platform/vb/Ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(VbAnsi, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = vb::ToQString(all);
    // A size of 256 shows each byte became exactly one UTF-16 unit, none dropped or merged.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(vb::ToAnsi(text), all);
}

TEST(VbAnsi, MapsTheCodePageCharacters) {
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'},
        {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x92, u'\u2019'}, {0x9D, u'\u009D'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(vb::ToQString(byte), QString(QChar(c.unicode))) << int(c.byte);
        // Both directions are checked for each byte, so bytes such as 0x81 that become the control
        // character of the same value must also map back to themselves.
        EXPECT_EQ(vb::ToAnsi(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(VbAnsi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 has no byte (0x80 is the euro sign); an emoji is one character.
    EXPECT_EQ(vb::ToAnsi(u"a\u0080b\u4E2Dc"), "a?b?c");
    EXPECT_EQ(vb::ToAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");
}

} // namespace
