/*
 * Table-driven test of CTag: a single parser is reused for every case, and each raw tag is passed
 * to Tag before the error code, the tag name and selected parameters are checked.
 */
#include "templates/CTag.h"

#include <gtest/gtest.h>

namespace {

TEST(CTag, ParsesNamesValuesAndFaults) {
    struct Case {
        const char* tag;
        // 0 for a well-formed tag; the cases give 1 without the opening '<', 2 without the closing
        // '>', and 3 for text right after a closing quote.
        std::int32_t error;
        // Empty whenever the error is 1 or 2.
        const char* name;
        std::vector<std::pair<const char*, const char*>> want; // parameter, value ("" = absent)
    } cases[] = {
        {"<#Template name=Std type=procedure>",
         0,
         "#Template",
         {{"name", "Std"}, {"type", "procedure"}}},
        {"<#TEMPLATE NAME=X TYPE=Procedure>",
         0,
         "#TEMPLATE",
         {{"name", "X"}, {"type", "Procedure"}}},
        {"<#BodyStart like='on error goto *'>", 0, "#BodyStart", {{"like", "on error goto *"}}},
        {"<#X a=\"b c\" d=>", 0, "#X", {{"a", "b c"}, {"d", ""}}},
        {"<#X  a = 1   b=2 >", 0, "#X", {{"a", ""}, {"b", ""}}}, // "a " ... "1   b" has a blank
        {"<#X a=1 a=2>", 0, "#X", {{"a", "1"}}},                 // the first one wins
        {"<#X name=My Tpl type=procedure>", 0, "#X", {{"name", "My"}, {"type", ""}}},
        {"<#X name='x'y type=procedure>", 3, "#X", {{"name", ""}, {"type", ""}}},
        {"<#X a='x' b=2>", 0, "#X", {{"a", "x"}, {"b", "2"}}},
        {"<#X a='x'>", 0, "#X", {{"a", "x"}}}, // a closing quote may end the tag
        {"<#X\r\na=1>", 0, "#X", {{"a", "1"}}},
        {"#X a=1>", 1, "", {{"a", ""}}},
        {"<#X a=1", 2, "", {{"a", ""}}},
        {"<#End>", 0, "#End", {{"like", ""}}},
    };
    // Because the parser is reused, each Tag call must drop the previous tag's parameters;
    // "<#End>" after "<#BodyStart like=...>" checks that.
    CTag tag;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        tag.Tag(c.tag);
        EXPECT_EQ(tag.Error(), c.error);
        EXPECT_EQ(tag.Name(), c.name);
        // Lookups ignore case: "name" finds NAME in the upper-case tag.
        for (const auto& [param, value] : c.want)
            EXPECT_EQ(tag.Parameter(param), value) << param;
    }
}

} // namespace
