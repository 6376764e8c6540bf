// The stored display and page options.

#include "AddInFixture.h"
#include "addin/MOptions.h"
#include "addin/OptionFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace addintest {
namespace {

class OptionsTest : public AddInTest {
protected:
    // Every option as the number or text it is stored as.
    static std::vector<std::string> Values() {
        using namespace MOptions;
        // Flags are written as the words True and False, so a failed comparison shows which flag
        // differs rather than a bare 1 or 0.
        auto b = [](bool v) { return std::string(v ? "True" : "False"); };
        auto n = [](std::int32_t v) { return std::to_string(v); };
        // The order is three fonts (each as face, size, bold, italic), then the left, top, right
        // and bottom margins. The tests compare whole vectors, so each expected list must follow
        // this order.
        return {
            gsCodeFontFace,    n(glCodeFontSize),    b(gbCodeFontBold),    b(gbCodeFontItalic),
            gsResultsFontFace, n(glResultsFontSize), b(gbResultsFontBold), b(gbResultsFontItalic),
            gsErrorFontFace,   n(glErrorFontSize),   b(gbErrorFontBold),   b(gbErrorFontItalic),
            n(glLeftMargin),   n(glTopMargin),       n(glRightMargin),     n(glBottomMargin)};
    }
};

// On an empty store every face is the default, every size is 8, every flag is off and every margin
// is 500. Both keys are created anyway.
TEST_F(OptionsTest, WithoutStoredValuesTheDefaultsHoldAndBothKeysExist) {
    // The start-up read them from an empty store.
    EXPECT_EQ(Values(),
              (std::vector<std::string>{"MS Sans Serif", "8", "False", "False", "MS Sans Serif",
                                        "8", "False", "False", "MS Sans Serif", "8", "False",
                                        "False", "500", "500", "500", "500"}));
    const vb::String key = MXRegistry::kRizovarKey;
    EXPECT_TRUE(MXRegistry::RegKeyExists(win::HKEY_CURRENT_USER, key + "Options"));
    EXPECT_TRUE(MXRegistry::RegKeyExists(win::HKEY_CURRENT_USER, key + "Page Setup"));
    // Reading the options creates the Options key but writes no value into it.
    EXPECT_FALSE(MXRegistry::RegValueExists(MOptions::ghOptionsKey, "Code Font Face"));
}

// A number flag of 1 reads as true. A size stored as text, a face stored as a number and a margin
// stored as text are not converted: each reads as its default.
TEST_F(OptionsTest, AnyNonZeroFlagIsTrueAndValuesOfTheWrongTypeReadAsDefaults) {
    MXRegistry::SetRegLong(MOptions::ghOptionsKey, "Code Font Bold", 1);
    MXRegistry::SetRegString(MOptions::ghOptionsKey, "Results Font Size", "12");
    MXRegistry::SetRegLong(MOptions::ghOptionsKey, "Error Font Face", 7);
    MXRegistry::SetRegString(MOptions::ghPageSetupKey, "Top Margin", "250");
    // Both readers run again, so the values planted above replace what the fixture's start-up
    // read.
    MOptions::GetOptions();
    MOptions::GetPage();
    EXPECT_TRUE(MOptions::gbCodeFontBold);
    EXPECT_EQ(MOptions::glResultsFontSize, 8);
    EXPECT_EQ(MOptions::gsErrorFontFace, "MS Sans Serif");
    EXPECT_EQ(MOptions::glTopMargin, 500);

    // Writing back stores true as -1, not as the 1 that was read.
    MOptions::SetOptions();
    EXPECT_EQ(MXRegistry::GetRegLong(MOptions::ghOptionsKey, "Code Font Bold", 0), -1);
}

TEST_F(OptionsTest, WhatIsSetIsReadBack) {
    using namespace MOptions;
    gsCodeFontFace = "Courier New";
    glCodeFontSize = 10;
    gbCodeFontItalic = true;
    gsResultsFontFace = "Arial";
    gbResultsFontBold = true;
    glErrorFontSize = 14;
    gbErrorFontItalic = true;
    glLeftMargin = 250;
    glBottomMargin = 1000;
    SetOptions();
    SetPage();
    // The vector is captured after the writes, so it covers both the fields set above and those
    // left at their defaults.
    const auto written = Values();

    // Initialize overwrites every global from the store, so any field that was not written back
    // would return as its default and break the equality.
    Initialize(); // as the next start-up reads them
    EXPECT_EQ(Values(), written);
}

TEST(OptionFont, TheDefaultFaceStandsForTheSystemFontWhereItIsNotInstalled) {
    TestApp();
    const QFont standIn = OptionFont("MS Sans Serif", 8, true, false);
    // The expected family depends on the machine: the default face itself where it is installed,
    // otherwise the general system font's family.
    const QString expected = QFontDatabase::hasFamily("MS Sans Serif")
                                 ? QString("MS Sans Serif")
                                 : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    EXPECT_EQ(standIn.family(), expected);
    EXPECT_EQ(standIn.pointSize(), 8);
    EXPECT_TRUE(standIn.bold());
    EXPECT_FALSE(standIn.italic());

    // A fixed-pitch system family is surely installed, so it shows that an available face passes
    // through unchanged with its size and italic flag.
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const QFont other = OptionFont(fixed.toStdString(), 11, false, true);
    EXPECT_EQ(other.family(), fixed);
    EXPECT_EQ(other.pointSize(), 11);
    EXPECT_TRUE(other.italic());
}

} // namespace
} // namespace addintest
