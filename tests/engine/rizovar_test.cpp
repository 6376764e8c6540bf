/*
 * Checks MRizovar's lookups against tables of cases. Numeric codes map to display names, and a
 * code outside a table gives an empty string. Ids are read back only from lower-case names. The
 * kind of a procedure is read from the start of its declaration line. The folder test calls
 * Initialize first and then reads the arrays it fills.
 */
#include "engine/MRizovar.h"
#include "platform/vb/Strings.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(MRizovarTest, NameFunctions) {
    using NameFn = std::function<vb::String(std::int32_t)>;
    struct Case {
        const char* what;
        NameFn fn;
        std::int32_t value;
        const char* want;
    } cases[] = {
        {"component", MRizovar::VBComponentTypeName, 1, "Standard Module"},
        {"component", MRizovar::VBComponentTypeName, 6, "MDIForm"},
        {"component", MRizovar::VBComponentTypeName, 11, "Active Designer"},
        {"component", MRizovar::VBComponentTypeName, 12, ""},
        {"component", MRizovar::VBComponentTypeName, 14, ""},
        {"component", MRizovar::VBComponentTypeName, 15, "MDIChild"},
        {"component", MRizovar::VBComponentTypeName, 0, ""},
        {"project", MRizovar::VBProjectTypeName, 0, "Standard EXE"},
        {"project", MRizovar::VBProjectTypeName, 3, "ActiveX Control"},
        {"project", MRizovar::VBProjectTypeName, 4, ""},
        {"instancing", MRizovar::InstancingTypeName, 0, ""},
        {"instancing", MRizovar::InstancingTypeName, 2, "PublicNotCreatable"},
        {"instancing", MRizovar::InstancingTypeName, 6, "GlobalMultiUse"},
        {"scope", MRizovar::ScopeTypeName, 3, "Friend"},
        {"scope", MRizovar::ScopeTypeName, 4, ""},
        {"boundary", MRizovar::BoundaryName, 0, ""},
        {"boundary", MRizovar::BoundaryName, 4, "cvnBoundaryActiveX"},
        {"severity", MRizovar::SeverityName, 3, "cvnSeverityFatal"},
        {"severity", MRizovar::SeverityName, 4, ""},
        {"retry", MRizovar::RetryName, 2, "cvnRetryProcedure"},
        {"retry", MRizovar::RetryName, -1, ""},
    };
    for (const auto& c : cases) {
        // The same expectation line serves every case, so the trace names the table and the value
        // in any failure.
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.value));
        EXPECT_EQ(c.fn(c.value), c.want);
    }
}

TEST(MRizovarTest, IdsReadBackTheNamesInLowerCaseOnly) {
    for (std::int32_t v = 1; v <= 4; ++v) {
        // BoundaryName gives mixed-case names, for example cvnBoundaryActiveX for 4. Each name is
        // therefore tried once as given, which yields 0, and once lowered, which yields the code
        // back.
        const vb::String name = MRizovar::BoundaryName(v);
        EXPECT_EQ(MRizovar::BoundaryId(name), 0) << name; // mixed case is not recognised
        EXPECT_EQ(MRizovar::BoundaryId(vb::LCase(name)), v);
    }
    EXPECT_EQ(MRizovar::SeverityId("cvnseveritynormal"), 2);
    EXPECT_EQ(MRizovar::RetryId("cvnretrynone"), 3);
    // An empty name and a name with a trailing blank (next line) both give 0, so a name must match
    // exactly: nothing is trimmed.
    EXPECT_EQ(MRizovar::RetryId(""), 0);
    EXPECT_EQ(MRizovar::SeverityId("cvnseveritynormal "), 0);
}

TEST(MRizovarTest, ProcTypeName) {
    struct Case {
        const char* line;
        const char* want;
    } cases[] = {
        {"Sub Main()", "Sub"},
        {"Private Function SubTotal() As Long", "Function"},
        {"Public Property Let Name(ByVal s As String)", "Property Let"},
        {"Friend Property Set Font(ByVal o As Object)", "Property Set"},
        {"Property Get Count() As Long", "Property Get"},
        {"Private Sub SubTotal_Click()", "Sub"},
        {"", ""},
        {"public sub main()", ""},
        {"Private Sub", ""}, // the keyword must be followed by a blank
    };
    // A keyword counts only with exact case and a following blank. "SubTotal" in a Function line
    // does not make it a Sub, and "public sub" gives an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(MRizovar::ProcTypeName(c.line), c.want) << c.line;
}

TEST(MRizovarTest, InitializeFillsTheFolders) {
    MRizovar::Initialize();
    // Folder names are indexed by folder constant; index 0 holds no name.
    EXPECT_EQ(MRizovar::gasFolderNames[ftForms], "Forms");
    EXPECT_EQ(MRizovar::gasFolderNames[ftRelatedDocuments], "Related Documents");
    EXPECT_EQ(MRizovar::gasFolderItemNames[ftDesigners], "Active Designer");
    EXPECT_EQ(MRizovar::gasFolderNames[0], "");
    // The expected folder for each component type from 0 to 15, checked entry by entry with the
    // type in the failure message.
    const std::int16_t want[16] = {0, 2, 3, 1, 8, 1, 1, 5, 4, 6, 8, 7, 0, 0, 0, 1};
    for (int type = 0; type < 16; ++type) {
        EXPECT_EQ(MRizovar::gaiFolderOfType[type], want[type]) << "type " << type;
    }
}

} // namespace
