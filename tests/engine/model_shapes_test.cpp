// Applying and removing error handlers on shapes that real code has:
// attribute lines under #If alternatives and given twice, alternatives with
// code of their own, lines ending in CR LF and in LF mixed, and
// conditional compilation that cannot be read safely.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

fs::path ShapesDir() {
    return model_test::VbideFixtures() / "Shapes";
}

const char* const kFiles[] = {"CNative.cls", "CWindow.cls", "modAlternatives.bas", "modMixed.bas"};

// The Shapes project with the suggested settings applied and saved.
class Shapes : public ::testing::Test {
protected:
    Shapes() {
        m.model.ApplySuggestedSettings(0, 0, 0, true);
        applied = m.ApplyGroup();
        m.Save();
    }
    Model m{ShapesDir(), "Shapes.vbp"};
    Lines applied;
};

TEST_F(Shapes, AppliedNumberedAndRemovedInOtherSessionsEveryFileIsAsItWas) {
    ASSERT_EQ(applied.back(), "11 Procedures Processed - No Failures\r\n")
        << testing::PrintToString(applied);
    Model numbered(m.dir_, "Shapes.vbp");
    EXPECT_EQ(numbered.ApplyGroup(true, lnaInsert).back(),
              "11 Procedures Processed - No Failures\r\n");
    numbered.Save();
    EXPECT_NE(numbered.Read("modMixed.bas").find("    Dim t As Long\n"), std::string::npos);

    Model removed(numbered.dir_, "Shapes.vbp");
    EXPECT_EQ(removed.ApplyGroup(true, lnaRemove).back(),
              "11 Procedures Processed - No Failures\r\n");
    removed.SetEveryTemplate("");
    EXPECT_EQ(removed.ApplyGroup().back(), "11 Procedures Processed - No Failures\r\n");
    removed.Save();
    for (const char* name : kFiles)
        EXPECT_EQ(removed.Read(name), model_test::ReadFile(ShapesDir() / name)) << name;
}

TEST_F(Shapes, ABlockFollowsTheEndIfOfAlternativesAndLeavesTheirCodeAlone) {
    const std::string code = m.Read("modAlternatives.bas");
    EXPECT_NE(code.find("#If A Then\r\nPublic Function F() As Long\r\nF = 1\r\n#Else\r\n"
                        "Public Function F() As Long\r\nF = 2\r\n#End If\r\n    ' Corvane: "),
              std::string::npos)
        << code;
    // Lines it did not write keep their own line ends; its own take the file's.
    const std::string mixed = m.Read("modMixed.bas");
    EXPECT_NE(mixed.find("As Long\r\n    ' Corvane: "), std::string::npos) << mixed;
    EXPECT_NE(mixed.find("\r\n    Dim t As Long\n    t = a + b\n"), std::string::npos) << mixed;
}

TEST(ModelShapes, ConditionalCodeThatCannotBeReadFailsItsProcedureAloneAndTheRestIsApplied) {
    const struct Case {
        const char* what;
        std::string alternatives; // F's lines, left as they are
        const char* why;
    } cases[] = {
        {"another procedure under #Else",
         "#If A Then\r\nFunction F() As Long\r\nF = 1\r\n#Else\r\nFunction G() As Long\r\n"
         "G = 2\r\n#End If\r\nEnd Function",
         "a declaration under '#If' in it cannot be read as an alternative of its own"},
        // Applying by name would reach the first copy only.
        {"the whole procedure under each alternative",
         "#If A Then\r\nFunction F() As Long\r\nF = 1\r\nEnd Function\r\n#Else\r\n"
         "Function F() As Long\r\nF = 2\r\nEnd Function\r\n#End If",
         "it is declared under more than one '#If' alternative, so it must be changed by hand"},
        {"the whole procedure plainly and again under #Else",
         "Function F() As Long\r\nF = 1\r\nEnd Function\r\n#If A Then\r\n#Else\r\n"
         "Function F() As Long\r\nF = 2\r\nEnd Function\r\n#End If",
         "it is declared twice, plainly here and under an '#Else' alternative below, so it must "
         "be changed by hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const std::string code = "Attribute VB_Name = \"modOdd\"\r\n" + c.alternatives +
                                 "\r\n\r\nSub H()\r\nEnd Sub\r\n";
        model_test::WriteFile(fs::path(dir.path()) / "modOdd.bas", code);
        model_test::WriteFile(fs::path(dir.path()) / "P.vbp",
                              "Type=Exe\r\nModule=modOdd; modOdd.bas\r\n");
        Model m(dir.path(), "P.vbp");
        m.model.ApplySuggestedSettings(0, 0, 0, true);
        const Lines report = m.ApplyGroup();
        const auto f = std::find(report.begin(), report.end(), "Processing modOdd.F");
        ASSERT_NE(f, report.end()) << testing::PrintToString(report);
        ASSERT_NE(f + 1, report.end());
        // Named with its module: the module's other procedures are changed.
        EXPECT_EQ(f[1].rfind("    Code of modOdd.F not changed; Error 17 [", 0), 0u) << f[1];
        EXPECT_NE(f[1].find(std::string("the procedure 'F' is not changed: ") + c.why),
                  std::string::npos)
            << f[1];
        EXPECT_EQ(report.back(), "3 Procedures Processed - 1 Failures\r\n");
        m.Save();
        const std::string saved = m.Read("modOdd.bas");
        EXPECT_NE(saved.find(c.alternatives + "\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("Sub H()\r\n    ' Corvane: "), std::string::npos) << saved;
    }
}

} // namespace
