// Identifiers, Variants and their conversions, and errors across a boundary.

#include "Raised.h"
#include "platform/com/Members.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace com;
using comtest::RaisedBy;

namespace {

// Guid is constexpr, so the braced text is parsed at compile time. Data1 holds the first group as
// one number, and Data4[7] holds the last byte. ToString gives upper case with braces.
TEST(Guid, RoundTripsRegistryForm) {
    constexpr GUID g = Guid("{5D909CAA-CAE3-11D2-9937-204C4F4F5020}");
    EXPECT_EQ(g.Data1, 0x5D909CAAu);
    EXPECT_EQ(g.Data4[7], 0x20);
    EXPECT_EQ(g.ToString(), "{5D909CAA-CAE3-11D2-9937-204C4F4F5020}");
    EXPECT_EQ(GUID::Parse("5d909caa-cae3-11d2-9937-204c4f4f5020"), g);

    // Parse returns a false value for empty text, a short last group, a wrong separator, a non-hex
    // digit, or a closing brace without an opening one.
    for (const char* bad :
         {"", "{5D909CAA-CAE3-11D2-9937-204C4F4F502}", "{5D909CAA+CAE3-11D2-9937-204C4F4F5020}",
          "{5D909CAA-CAE3-11D2-9937-204C4F4F502G}", "5D909CAA-CAE3-11D2-9937-204C4F4F5020}"})
        EXPECT_FALSE(GUID::Parse(bad)) << bad;
}

// Arrays are named by their element type plus (). Missing is named Error. A reference Variant
// takes the name of its target.
TEST(Variant, TypeNamesAreVBs) {
    struct Case {
        Variant value;
        const char* name;
    } cases[] = {
        {Variant(), "Empty"},
        {Variant::Null(), "Null"},
        {std::int16_t{5}, "Integer"},
        {5, "Long"},
        {1.5f, "Single"},
        {1.5, "Double"},
        {Currency{15000}, "Currency"},
        {Date{1}, "Date"},
        {"text", "String"},
        {true, "Boolean"},
        {std::uint8_t{7}, "Byte"},
        {Variant::Missing(), "Error"},
        {Variant::Nothing(), "Nothing"},
        {Array::FromBytes("ab"), "Byte()"},
        {Array(VarType::Long, 0, 2), "Long()"},
        {Array(VarType::Variant), "Variant()"},
        {Variant(Ptr<IDispatch>(NewErrObject())), "ErrObject"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeName(c.value), c.name);

    Variant target = 5;
    EXPECT_EQ(TypeName(Variant::Ref(&target)), "Long");
}

TEST(Variant, ConvertsAsVB) {
    // Halves round to even, so 3.5 goes to 4. Spaces are trimmed, &H reads hex, True is -1 and
    // Empty is 0. Currency counts ten-thousandths, so 25000 is 2.5. A time is a fraction of a day:
    // 13:05:09 adds 47109/86400 to the date.
    EXPECT_EQ(Variant(2.5).ToInteger(), 2); // halves round to even
    EXPECT_EQ(Variant(3.5).ToLong(), 4);
    EXPECT_EQ(Variant(" 12 ").ToLong(), 12);
    EXPECT_EQ(Variant("&H1F").ToLong(), 31);
    EXPECT_EQ(Variant(true).ToInteger(), -1);
    EXPECT_EQ(Variant().ToLong(), 0);
    EXPECT_TRUE(Variant("true").ToBoolean());
    EXPECT_FALSE(Variant(0.0).ToBoolean());
    EXPECT_EQ(Variant(Currency{25000}).ToDouble(), 2.5);
    EXPECT_EQ(Variant(1.25).ToCurrency(), Currency{12500});
    EXPECT_EQ(Variant("2024/02/29 13:05:09").ToDate().value,
              Variant("2024-02-29").ToDate().value + (13 * 3600 + 5 * 60 + 9) / 86400.0);
}

// Double prints with 15 significant digits, as 1/3 shows, and large exponents use E+. Currency
// drops trailing zeros. A Date with no whole part prints only the time, and one with no fraction
// prints only the date. Day 1.25 is 1899/12/31 06:00:00, so day 0 is 1899/12/30.
TEST(Variant, TextsAreCStrs) {
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {std::int16_t{-3}, "-3"},
        {1.5, "1.5"},
        {0.1f, "0.1"},
        {1e20, "1E+20"},
        {1.0 / 3, "0.333333333333333"},
        {Currency{-5000}, "-0.5"},
        {Currency{20000}, "2"},
        {true, "True"},
        {Date{0.5}, "12:00:00"},
        {Date{45351}, "2024/02/29"},
        {Date{1.25}, "1899/12/31 06:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text) << TypeName(c.value);
}

// Text that won't parse, empty text included, gives 13. Out-of-range values give 6: 40000 as
// Integer, 256 and -1 as Byte, 1e300 as Single. Null gives 94 even when converted to String, and
// Nothing gives 91. An array converted to String and a number converted to Object give 13.
TEST(Variant, FailedConversionsRaiseVBsErrors) {
    struct Case {
        Variant value;
        VarType to;
        int error;
    } cases[] = {
        {"abc", VarType::Long, 13},
        {"", VarType::Double, 13},
        {"12x", VarType::Integer, 13},
        {40000, VarType::Integer, 6},
        {256, VarType::Byte, 6},
        {-1, VarType::Byte, 6},
        {1e300, VarType::Single, 6},
        {Variant::Null(), VarType::Long, 94},
        {Variant::Null(), VarType::String, 94},
        {Variant::Nothing(), VarType::Long, 91},
        {"not a date", VarType::Date, 13},
        {Array(VarType::Long, 0, 1), VarType::String, 13},
        {5, VarType::Object, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy([&] { c.value.ConvertedTo(c.to); }).Number, c.error)
            << TypeName(c.value) << " -> " << int(c.to);
}

TEST(Array, KeepsBoundsAndElementType) {
    // Set converts to the element type, so "7" is stored as a Long and "x" raises 13. An index
    // outside 1..2 raises 9, on read and on write alike.
    Array a(VarType::Long, 1, 2);
    a.Set(2, "7");
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.UBound(), 2);
    EXPECT_EQ(TypeName(a[2]), "Long");
    EXPECT_EQ(a[2].ToLong(), 7);
    EXPECT_EQ(RaisedBy([&] { a[0]; }).Number, 9);
    EXPECT_EQ(RaisedBy([&] { a.Set(3, 1); }).Number, 9);
    EXPECT_EQ(RaisedBy([&] { a.Set(1, "x"); }).Number, 13);

    // Putting the array in a Variant copies its elements, so the later Set on a leaves copy's
    // element 1 at 0.
    Variant copy = a; // arrays are values
    a.Set(1, 1);
    EXPECT_EQ(copy.ToArray()[1].ToLong(), 0);
    // FromBytes and Bytes keep an embedded null byte.
    EXPECT_EQ(Array::FromBytes(std::string("a\0b", 3)).Bytes(), std::string("a\0b", 3));
}

TEST(ErrorInfo, ErrorCrossesAsStatusAndComesBackWhole) {
    // Guard catches the thrown vb::Error and returns the status for its number. The rest of the
    // ErrObject is kept aside, so Check can rebuild the whole error from that status.
    HRESULT hr = Guard([] {
        vb::ErrObject err;
        err.Number = 32005;
        err.Source = "Server";
        err.Description = "Broken";
        err.HelpFile = "Corvane.chm";
        err.HelpContext = 7;
        throw vb::Error(err);
    });
    EXPECT_EQ(hr, StatusOfErrorNumber(32005));
    try {
        Check(hr);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32005);
        EXPECT_EQ(e.err().Source, "Server");
        EXPECT_EQ(e.err().Description, "Broken");
        EXPECT_EQ(e.err().HelpFile, "Corvane.chm");
        EXPECT_EQ(e.err().HelpContext, 7);
    }
    // The slot was emptied: the same status again carries only VB's text.
    try {
        Check(hr);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.err().Description, "Application-defined or object-defined error");
    }
}

// With no stored information, known dispatch and activation statuses map to VB's numbers. A status
// made from an error number maps back to that number, even a negative one. Any other status, such
// as E_FAIL, keeps its own value as the number, with the text Automation error. A non-VB exception
// in Guard becomes the status for 440.
TEST(ErrorInfo, StatusesWithoutInformationBecomeVBErrors) {
    struct Case {
        HRESULT status;
        int number;
    } cases[] = {
        {DISP_E_MEMBERNOTFOUND, 438},
        {DISP_E_UNKNOWNNAME, 438},
        {DISP_E_BADPARAMCOUNT, 450},
        {DISP_E_TYPEMISMATCH, 13},
        {REGDB_E_CLASSNOTREG, 429},
        {E_NOINTERFACE, 430},
        {StatusOfErrorNumber(53), 53},
        {StatusOfErrorNumber(-2147221503), -2147221503},
        {E_FAIL, E_FAIL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOfStatus(c.status).Number, c.number) << std::hex << c.status;
    EXPECT_EQ(ErrorOfStatus(DISP_E_MEMBERNOTFOUND).Description,
              "Object doesn't support this property or method");
    EXPECT_EQ(ErrorOfStatus(E_FAIL).Description, "Automation error");
    EXPECT_EQ(Guard([] { throw std::runtime_error("boom"); }), StatusOfErrorNumber(440));
}

} // namespace
