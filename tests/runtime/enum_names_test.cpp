// The enumerations' constant names, the one table the type library, the
// log and the add-in's code writer and reader take them from.

#include "runtime/client/EnumNames.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace corvane;

// Each constant's value maps to its exact name, and its lower-case name maps back to the value.
// The mixed-case name reads back as 0, so lookup is exact and 0 means not found. The APIReturn
// value 4 is spelled with the cvb prefix.
TEST(EnumNames, EveryConstantByNameAndBack) {
    struct Case {
        std::span<const EnumConstant> constants;
        std::int32_t value;
        const char *name, *lower;
    } cases[] = {
        {BoundaryConstants(), 1, "cvnBoundaryNone", "cvnboundarynone"},
        {BoundaryConstants(), 2, "cvnBoundaryVB", "cvnboundaryvb"},
        {BoundaryConstants(), 3, "cvnBoundaryFirewall", "cvnboundaryfirewall"},
        {BoundaryConstants(), 4, "cvnBoundaryActiveX", "cvnboundaryactivex"},
        {SeverityConstants(), 1, "cvnSeverityCosmetic", "cvnseveritycosmetic"},
        {SeverityConstants(), 2, "cvnSeverityNormal", "cvnseveritynormal"},
        {SeverityConstants(), 3, "cvnSeverityFatal", "cvnseverityfatal"},
        {RetryConstants(), 1, "cvnRetryLine", "cvnretryline"},
        {RetryConstants(), 2, "cvnRetryProcedure", "cvnretryprocedure"},
        {RetryConstants(), 3, "cvnRetryNone", "cvnretrynone"},
        {APIReturnConstants(), 1, "cvnAPIBool", "cvnapibool"},
        {APIReturnConstants(), 4, "cvbAPIVoid", "cvbapivoid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConstantName(c.constants, c.value), c.name);
        EXPECT_EQ(ConstantValue(c.constants, c.lower), c.value);
        EXPECT_EQ(ConstantValue(c.constants, c.name), 0); // read back in lower case only
    }
    // Values outside a table give an empty name. An empty string, a trailing space or another
    // enumeration's name all give 0.
    EXPECT_EQ(ConstantName(BoundaryConstants(), 0), "");
    EXPECT_EQ(ConstantName(SeverityConstants(), 4), "");
    EXPECT_EQ(ConstantValue(RetryConstants(), ""), 0);
    EXPECT_EQ(ConstantValue(SeverityConstants(), "cvnseveritynormal "), 0);
    EXPECT_EQ(ConstantValue(SeverityConstants(), "cvnboundaryvb"), 0); // another enumeration's
}

} // namespace
