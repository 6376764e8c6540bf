/*
 * Tests CXParamString, which keeps name=value pairs in msParamString, each ended by "&". Setting a
 * value removes any old pair of that name and puts the new pair at the front. Reading matches
 * whole names exactly, case included, and copes with a last pair that lacks its "&". ParamString
 * reads the text without its final "&" and, when set, adds one to non-empty text that lacks it.
 */
#include "util/CXParamString.h"

#include <gtest/gtest.h>

namespace {

TEST(CXParamStringTest, SettingMovesThePairToTheFront) {
    CXParamString p;
    p.Property("a", "1");
    p.Property("b", "2");
    EXPECT_EQ(p.msParamString, "b=2&a=1&");
    EXPECT_EQ(p.ParamString(), "b=2&a=1");
    p.Property("a", "3");
    EXPECT_EQ(p.msParamString, "a=3&b=2&");
    p.Property("b", "");
    EXPECT_EQ(p.msParamString, "b=&a=3&");
    EXPECT_EQ(p.Property("b"), "");
    EXPECT_EQ(p.Property("a"), "3");
}

TEST(CXParamStringTest, Reading) {
    struct Case {
        const char* stored;
        const char* name;
        const char* want;
    } cases[] = {
        {"ab=1&", "b", ""},                         // only whole names match
        {"ab=1&b=2&", "b", "2"}, {"x=1&", "X", ""}, // names compare exactly
        {"x=1", "x", "1"}, // a text without its final "&" still has a last value
        {"", "x", ""},           {"x=a=b&", "x", "a=b"},
    };
    for (const auto& c : cases) {
        CXParamString p;
        p.msParamString = c.stored;
        EXPECT_EQ(p.Property(c.name), c.want) << c.stored << " / " << c.name;
    }
}

TEST(CXParamStringTest, WritingIntoStoredTexts) {
    // Writing also completes a stored last pair that lacks its "&", and a name that is only a
    // prefix of another, such as k in kk, leaves that other pair alone.
    struct Case {
        const char* stored;
        const char* want;
    } cases[] = {
        {"", "k=v&"},
        {"k=old&", "k=v&"},
        {"a=1&k=old&b=2&", "k=v&a=1&b=2&"},
        {"a=1&k=old", "k=v&a=1&"}, // the last pair lacks its "&"
        {"k=old", "k=v&"},
        {"kk=1&", "k=v&kk=1&"},
    };
    for (const auto& c : cases) {
        CXParamString p;
        p.msParamString = c.stored;
        p.Property("k", "v");
        EXPECT_EQ(p.msParamString, c.want) << c.stored;
    }
}

TEST(CXParamStringTest, ParamStringAddsTheFinalAmpersand) {
    CXParamString p;
    p.ParamString("x=1");
    EXPECT_EQ(p.msParamString, "x=1&");
    p.ParamString("x=1&");
    EXPECT_EQ(p.msParamString, "x=1&");
    p.ParamString("");
    EXPECT_EQ(p.msParamString, "");
    EXPECT_EQ(p.ParamString(), "");
}

} // namespace
