/*
 * Tests the runtime's number and date routines. The covered behaviour is Val's reading of a
 * leading number and its overflow errors, the range checks and half-to-even rounding of CLng and
 * CInt, and CStr output. For dates it covers serial numbers counted from day zero, Format
 * patterns, and conversion to and from QDateTime. errorOf turns a raised vb::Error into its
 * number.
 */
#include "platform/vb/Date.h"
#include "platform/vb/Number.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Returns 0 when f returns normally; any exception other than vb::Error passes through.
template <typename F> int errorOf(F&& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// Blanks, tabs and line feeds are skipped inside the number, so "  1 2 3" gives 123, but a
// carriage return ends it ("7\r8" gives 7). Up to four hex digits read as a signed 16-bit value,
// so "&HFFFF" is -1 and "&H8000" is -32768. Five to eight digits read as 32-bit, so "&H10000" is
// 65536 and "&HFFFFFFFF" is -1. "2D2" takes D as an exponent, giving 200.
TEST(VbVal, ReadsTheLeadingNumber) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  1 2 3", 123},
        {"\t42\n", 42},
        {"7\r8", 7},
        {"-3.5", -3.5},
        {"  - 7", -7},
        {"+5", 5},
        {"+-5", 0},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"3 .  5", 3.5},
        {"1,000", 1},
        {"1e3", 1000},
        {"2D2", 200},
        {"1.5E-1x", 0.15},
        {"1e", 1},
        {"1e+", 1},
        {"1e-400", 0},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H7FFFFFFF", 2147483647},
        {"&O17", 15},
        {"&O177777", -1},
        {"&Hxyz", 0},
        {"&X1", 0},
        {"12 34 abc 5", 1234},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Val(c.text), c.value) << '"' << c.text << '"';
}

// Both give error 6, while "1e-400" above quietly becomes 0.
TEST(VbVal, NumbersBeyondADoubleOverflow) {
    EXPECT_EQ(errorOf([] { vb::Val("1e400"); }), 6);
    EXPECT_EQ(errorOf([] { vb::Val("&H123456789"); }), 6);
}

// Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. 32767.5 rounds to 32768, which
// fits a Long but gives 6 from CInt, and NaN gives 6 from both. When an error is raised, the inner
// check is never reached, so those columns are not compared.
TEST(VbConversion, RoundsHalvesToEvenAndChecksTheRange) {
    const struct {
        double value;
        std::int32_t asLong;
        int longError;
        std::int16_t asInteger;
        int integerError;
    } cases[] = {
        {2.5, 2, 0, 2, 0},
        {3.5, 4, 0, 4, 0},
        {-2.5, -2, 0, -2, 0},
        {0.5, 0, 0, 0, 0},
        {1.4999, 1, 0, 1, 0},
        {-1.5, -2, 0, -2, 0},
        {32767.4, 32767, 0, 32767, 0},
        {32767.5, 32768, 0, 0, 6},
        {-32768.5, -32768, 0, -32768, 0},
        {-32768.6, -32769, 0, 0, 6},
        {2147483647.4, 2147483647, 0, 0, 6},
        {2147483647.5, 0, 6, 0, 6},
        {-2147483648.5, -2147483648, 0, 0, 6},
        {-2147483648.6, 0, 6, 0, 6},
        {NAN, 0, 6, 0, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { EXPECT_EQ(vb::CLng(c.value), c.asLong) << c.value; }), c.longError)
            << c.value;
        EXPECT_EQ(errorOf([&] { EXPECT_EQ(vb::CInt(c.value), c.asInteger) << c.value; }),
                  c.integerError)
            << c.value;
    }
}

// Doubles print up to 15 significant digits, so 1/3 is cut there and 0.1 + 0.2 prints as 0.3. 1e15
// and 0.000015 switch to exponent form, while 0.0001 does not. Singles keep 7 digits, so 16777216
// prints as 1.677722E+07.
TEST(VbConversion, PrintsNumbersAsTheLanguageDoes) {
    const struct {
        double value;
        std::string text;
    } doubles[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-2.25, "-2.25"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.000015, "1.5E-05"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(vb::CStr(c.value), c.text) << c.value;
    EXPECT_EQ(vb::CStr(0.1f), "0.1");
    EXPECT_EQ(vb::CStr(16777216.0f), "1.677722E+07");
    EXPECT_EQ(vb::CStr(-5), "-5");
    EXPECT_EQ(vb::CStr(true), "True");
}

// Day zero is 1899-12-30 and the fraction is the time of day, so noon of day zero is 0.5. For
// -1.25 the whole part steps one day back to the 29th while .25 still adds 6:00.
TEST(VbDate, CountsDaysFromTheLanguagesDayZero) {
    EXPECT_EQ(vb::MakeDate({2000, 1, 1}).value, 36526);
    EXPECT_EQ(vb::MakeDate({1899, 12, 30, 12, 0, 0}).value, 0.5);
    EXPECT_EQ(vb::MakeDate({1899, 12, 29, 6, 0, 0}).value, -1.25);
}

// "nn" and "mm" after "hh" both give minutes, patterns ignore case, and single letters drop zero
// padding. 0.6 seconds past 23:59:59 shows as the next day's 00:00:00, so seconds are rounded, not
// cut.
TEST(VbDate, FormatsThePatternsInUse) {
    const vb::Date morning = vb::MakeDate({2026, 12, 14, 9, 48, 5});
    const vb::Date evening = vb::MakeDate({2001, 3, 5, 17, 45, 0});
    const vb::Date almostMidnight{vb::MakeDate({2026, 12, 14, 23, 59, 59}).value + 0.6 / 86400};
    const struct {
        vb::Date date;
        std::string pattern, text;
    } cases[] = {
        {morning, "yyyy/mm/dd hh:nn:ss", "2026/12/14 09:48:05"},
        {morning, "yyyy/mm/dd hh:mm:ss", "2026/12/14 09:48:05"},
        {morning, "Medium Date", "14-Dec-26"},
        {morning, "medium date", "14-Dec-26"},
        {morning, "Short Time", "09:48"},
        {evening, "Medium Date", "05-Mar-01"},
        {evening, "Short Time", "17:45"},
        {morning, "d/m/yy h:n:s", "14/12/26 9:48:5"},
        {morning, "YYYY-MM-DD", "2026-12-14"},
        {almostMidnight, "yyyy/mm/dd hh:nn:ss", "2026/12/15 00:00:00"},
        {vb::Date{-1.25}, "yyyy/mm/dd hh:nn:ss", "1899/12/29 06:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.date, c.pattern), c.text) << c.pattern;
}

// 700 ms rounds 09:48:05 up to 06 on the way in; a whole-second date converts back exactly.
TEST(VbDate, ConvertsToAndFromQt) {
    const QDateTime qt(QDate(2026, 12, 14), QTime(9, 48, 5, 700));
    const vb::Date date = vb::FromDateTime(qt);
    EXPECT_EQ(vb::Format(date, "yyyy/mm/dd hh:nn:ss"), "2026/12/14 09:48:06");
    EXPECT_EQ(vb::ToDateTime(vb::MakeDate({2026, 12, 14, 9, 48, 5})),
              QDateTime(QDate(2026, 12, 14), QTime(9, 48, 5)));
}

} // namespace
