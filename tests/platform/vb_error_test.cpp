/*
 * Checks that Raise throws vb::Error carrying the given number and source and fills in the
 * standard text only when the description is empty. An unknown number such as 32001 gets the
 * generic application-defined text. When no source is given, it takes the program's EXEName, and
 * the last system error becomes LastDllError.
 */
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/LastError.h"

#include <gtest/gtest.h>

TEST(VbError, RaiseFillsStandardTextAndKeepsGivenOnes) {
    struct Case {
        int number;
        std::string source, description, wantDescription;
    } cases[] = {
        {53, "Src", "", "File not found"},
        {438, "Src", "", "Object doesn't support this property or method"},
        {32001, "Src", "", "Application-defined or object-defined error"},
        {5, "Src", "Own text", "Own text"},
    };
    for (const auto& c : cases) {
        try {
            vb::Raise(c.number, c.source, c.description);
            FAIL() << "no exception for " << c.number;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.err().Source, c.source);
            EXPECT_EQ(e.err().Description, c.wantDescription);
        }
    }
}

TEST(VbError, RaiseTakesTheProgramNameAndTheLastSystemError) {
    vb::SetLastSystemError(5);
    try {
        vb::Raise(53);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.err().Source, vb::App().EXEName);
        EXPECT_EQ(e.err().Source, "test_vb_error");
        EXPECT_EQ(e.err().LastDllError, 5);
    }
    // Reset so the error set above does not carry into later tests on this thread.
    vb::SetLastSystemError(0);
}
