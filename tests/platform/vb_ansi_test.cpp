#include "platform/vb/Ansi.h"
#include "platform/vb/AnsiFile.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(VbAnsi, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = vb::ToQString(all);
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
        EXPECT_EQ(vb::ToAnsi(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(VbAnsi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 has no byte (0x80 is the euro sign); an emoji is one character.
    EXPECT_EQ(vb::ToAnsi(u"a\u0080b\u4E2Dc"), "a?b?c");
    EXPECT_EQ(vb::ToAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");
}

TEST(VbAnsiFile, ReadsTheBytesAsTheyAre) {
    testing_support::TempDir dir;
    const std::string content("line 1\r\nline 2\n\x00\x81\xFF end", 22);
    std::ofstream(dir.file("t.dat"), std::ios::binary) << content;
    std::ofstream(dir.file("empty.dat"), std::ios::binary);
    EXPECT_EQ(vb::ReadAnsiFile(dir.file("t.dat")), content);
    EXPECT_EQ(vb::ReadAnsiFile(dir.file("empty.dat")), "");
}

TEST(VbAnsiFile, NamesWithAccentsReachTheFileSystem) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("caf\xC3\xA9.dat"), std::ios::binary) << "x";
    EXPECT_EQ(vb::ReadAnsiFile(dir.path() + "/caf\xE9.dat"), "x");
}

TEST(VbAnsiFile, RaisesTheLanguagesFileErrors) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("plain"), std::ios::binary) << "x";
    std::ofstream(dir.file("locked"), std::ios::binary) << "x";
    chmod(dir.file("locked").c_str(), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.file("missing.dat"), 53},
        {dir.file("no/such/folder.dat"), 76},
        {dir.file("plain/below.dat"), 76},
        {dir.path(), 75},
        {"", 75},
        {dir.file("locked"), 70},
    };
    for (const auto& c : cases) {
        if (c.error == 70 && geteuid() == 0) continue; // permissions do not stop root
        try {
            vb::ReadAnsiFile(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.path;
        }
    }
}

} // namespace
