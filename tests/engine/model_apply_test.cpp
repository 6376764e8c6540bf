// Applying settings to the code: the shipped template written into a
// project and saved, compared with golden files; refreshing, line numbers,
// removing again; and the failures a batch reports and goes on after.
//
// CORVANE_UPDATE_GOLDEN=1 writes the golden files anew from what the model
// produces (check the difference before committing it).

#include "ModelHarness.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/ShopFixture.h"
#include "templates/CodeText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using model_test::Model;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using testing_support::kShopModuleFiles;

fs::path GoldenDir() {
    return model_test::SourceDir() / "tests/engine/golden/Shop";
}

// Every module file of the copy equals its golden file.
void ExpectGolden(const Model& m) {
    const bool update = std::getenv("CORVANE_UPDATE_GOLDEN") != nullptr;
    for (const char* name : kShopModuleFiles) {
        if (update) model_test::WriteFile(GoldenDir() / name, m.Read(name));
        EXPECT_EQ(m.Read(name), model_test::ReadFile(GoldenDir() / name)) << name;
    }
}

// Every module file of the copy equals the fixture it was copied from.
void ExpectOriginal(const Model& m) {
    for (const char* name : kShopModuleFiles)
        EXPECT_EQ(m.Read(name), model_test::ReadFile(model_test::VbideFixtures() / name)) << name;
}

// The Shop group with the suggested settings applied everywhere.
class ShopApplied : public ::testing::Test {
protected:
    ShopApplied() {
        m.model.ApplySuggestedSettings(0, 0, 0, true);
        applied = m.ApplyGroup();
        m.Save();
    }
    Model m{model_test::VbideFixtures(), "Shop.vbg"};
    Lines applied;
};

TEST_F(ShopApplied, TheShippedTemplateWritesTheGoldenFiles) {
    ASSERT_EQ(applied.size(), 35u);
    EXPECT_EQ(applied.front(), "Processing frmMain.(declarations)");
    EXPECT_EQ(applied[11], "Processing CItem.Quantity");
    EXPECT_EQ(applied.back(), "34 Procedures Processed - No Failures\r\n");
    ExpectGolden(m);
    EXPECT_FALSE(m.model.GroupIsDirty()); // applied settings are current now
}

TEST_F(ShopApplied, RefreshingTwiceIsRefreshingOnce) {
    const Lines refreshed = m.ApplyGroup(true);
    EXPECT_EQ(refreshed.back(), "34 Procedures Processed - No Failures\r\n");
    m.Save();
    ExpectGolden(m); // a refresh of fresh blocks changes nothing
    m.ApplyGroup(true);
    m.Save();
    ExpectGolden(m);
}

TEST_F(ShopApplied, LineNumbersInAndOutGiveTheCodeBack) {
    m.ApplyGroup(true, lnaInsert);
    m.Save();
    const std::string numbered = m.Read("CItem.cls");
    EXPECT_NE(numbered.find("\r\n1   mlQuantity = lValue\r\n2   RaiseEvent Changed\r\n"),
              std::string::npos)
        << numbered;
    m.ApplyGroup(true, lnaRemove);
    m.Save();
    ExpectGolden(m);
}

TEST_F(ShopApplied, RemovingTheTemplatesGivesTheOriginalFilesBack) {
    // Attribute lines of members and of variables in the declarations come
    // back byte for byte.
    for (std::int32_t h = 1;; ++h) {
        try {
            m.model.ProcTemplate(h, "");
        } catch (const vb::Error&) {
            break;
        }
    }
    EXPECT_EQ(m.ApplyGroup().back(), "34 Procedures Processed - No Failures\r\n");
    m.Save();
    ExpectOriginal(m);
}

TEST_F(ShopApplied, AHandEditedBlockFailsAloneAndItsFileStaysAsItWas) {
    const std::string edited =
        MXString::StringReplace(m.Read("modUtil.bas"),
                                "    On Error GoTo CorvaneError\r\n"
                                "    Dim lId As Long",
                                "    On Error GoTo 0\r\n    Dim lId As Long");
    model_test::WriteFile(m.Path("modUtil.bas"), edited);
    Model again(m.dir_, "Shop.vbg");
    const Lines report = again.ApplyGroup(true);
    const Lines expected = {"Processing modUtil.NextId", "    BodyStart Not Found",
                            "Processing CItem.(declarations)"};
    EXPECT_NE(std::search(report.begin(), report.end(), expected.begin(), expected.end()),
              report.end())
        << testing::PrintToString(report);
    EXPECT_EQ(report.back(), "34 Procedures Processed - 1 Failures\r\n");
    again.Save();
    EXPECT_EQ(again.Read("modUtil.bas"), edited);
    EXPECT_EQ(again.Read("CItem.cls"), model_test::ReadFile(GoldenDir() / "CItem.cls"));
}

TEST(ModelApplyTest, SkipReadOnlyPassesOverReadOnlyComponentsInEveryScope) {
    testing_support::TempDir dir;
    fs::copy(model_test::VbideFixtures(), dir.path(), fs::copy_options::recursive);
    // The module block Main's block leans on, as the golden file has it.
    const fs::path util = fs::path(dir.path()) / "modUtil.bas";
    const std::string golden =
        model_test::ReadFile(model_test::SourceDir() / "tests/engine/golden/Shop/modUtil.bas");
    const std::string code = model_test::ReadFile(util);
    model_test::WriteFile(util, golden.substr(0, golden.find("Public Const APP_TITLE")) +
                                    code.substr(code.find("Public Const APP_TITLE")));
    ::chmod(util.c_str(), 0444);
    Model m(dir.path(), "Shop.vbp");
    const std::int32_t hUtil = m.ComponentHandle("modUtil");
    ASSERT_TRUE(m.model.ComponentReadOnly(hUtil));
    m.model.LoadComponent(hUtil);
    const std::int32_t hMain = m.ProcedureHandle(hUtil, "Main");

    m.model.ApplySuggestedSettings(0, 0, 0, true);
    EXPECT_EQ(m.model.ProcTemplate(hMain), ""); // nothing copied into it
    m.model.ApplySuggestedSettings(hMain);
    EXPECT_EQ(m.model.ProcTemplate(hMain), "");
    m.model.ProcTemplate(hMain, "Standard");
    for (const Lines& report : {m.ApplyGroup(), m.Apply(hUtil)}) {
        for (const std::string& line : report)
            EXPECT_EQ(line.find("modUtil"), std::string::npos) << line;
    }
    EXPECT_TRUE(m.model.ProcedureIsDirty(hMain));

    // Not skipped, it is reported unchanged: the environment refuses to
    // edit what it would refuse to save.
    MRules::gbSkipReadOnly = false;
    EXPECT_EQ(m.Apply(hUtil),
              (Lines{"Processing modUtil.Main",
                     "    Code of modUtil not changed; Error 70 [Read-only, so not changed: '" +
                         m.Path("modUtil.bas").string() + "']",
                     "1 Procedures Processed - 1 Failures\r\n"}));
    EXPECT_TRUE(m.model.ProcedureIsDirty(hMain));
    m.Save();
}

// --- settings the module holds ----------------------------------------------------

class ModuleValues : public ::testing::Test {
protected:
    ModuleValues() {
        hUtil = m.ComponentHandle("modUtil");
        m.model.ApplySuggestedSettings(0, hUtil);
        m.Apply(hUtil);
        hDeclarations = m.ProcedureHandle(hUtil, "(declarations)");
        hMain = m.ProcedureHandle(hUtil, "Main");
    }
    std::string Main() {
        m.Save();
        const std::string text = m.Read("modUtil.bas");
        const auto start = text.find("Sub Main()");
        return text.substr(start, text.find("\r\nEnd Sub", start) + 2 - start);
    }

    Model m{model_test::VbideFixtures(), "Shop.vbp"};
    std::int32_t hUtil = 0, hDeclarations = 0, hMain = 0;
};

TEST_F(ModuleValues, AValueIsLeftToTheModuleOnlyWhenTheModuleHoldsIt) {
    // The module's pending boundary is not in its code yet: a procedure
    // written with that boundary must carry it itself.
    m.model.BoundaryId(hDeclarations, cvnBoundaryFirewall);
    m.model.BoundaryId(hMain, cvnBoundaryFirewall);
    m.model.ApplyPendingSettings(hMain);
    EXPECT_NE(Main().find("Const meBoundary As Long = cvnBoundaryFirewall"), std::string::npos);
    CProcSettings current;
    m.model.GetCurrentSettings(hMain, current);
    EXPECT_FALSE(current.BoundaryInherited);
    EXPECT_TRUE(current.SeverityInherited);
}

TEST_F(ModuleValues, ProceduresFollowTheModuleTheyInheritFrom) {
    m.model.BoundaryId(hDeclarations, cvnBoundaryFirewall);
    m.model.ApplyPendingSettings(hDeclarations);
    // Main leaves its boundary to the module: it now has the module's new
    // one, and stays clean.
    CProcSettings current;
    m.model.GetCurrentSettings(hMain, current);
    EXPECT_EQ(current.eBoundary(), cvnBoundaryFirewall);
    EXPECT_TRUE(current.BoundaryInherited);
    EXPECT_FALSE(m.model.ProcedureIsDirty(hMain));
    // A later refresh does not pin the old module value into it.
    const std::string before = Main();
    m.Apply(hUtil, true);
    EXPECT_EQ(Main(), before);
    EXPECT_EQ(before.find("meBoundary As Long ="), std::string::npos);
}

TEST_F(ModuleValues, LockedWithoutTemplateThenATemplateGivesOneSignatureLine) {
    m.model.ProcTemplate(hMain, "");
    m.model.Locked(hMain, 2);
    m.model.ApplyPendingSettings(hMain);
    EXPECT_EQ(Main(), "Sub Main()\r\n    ' Corvane: Locked\r\n    Dim s As String: s = \"End "
                      "Sub\": frmMain.Show\r\n");
    m.model.Locked(hMain, 1);
    m.model.ProcTemplate(hMain, "Standard");
    m.model.ApplyPendingSettings(hMain);
    const std::string code = Main();
    EXPECT_EQ(MXString::StringCount(code, "' Corvane:"), 1) << code;
    EXPECT_NE(code.find("' Corvane: Standard\r\n"), std::string::npos) << code;
    EXPECT_FALSE(m.model.ProcedureIsDirty(hMain));
}

// A refresh rewrites a procedure from its current settings: one whose code
// has no template cannot be refreshed, even with a template pending.
TEST(ModelApplyTest, RefreshingADirtyProcedureWithoutTemplateFailsAndKeepsItsPendingTemplate) {
    Model m{model_test::VbideFixtures(), "Shop.vbp"};
    const std::int32_t hUtil = m.ComponentHandle("modUtil");
    m.model.LoadComponent(hUtil);
    const std::int32_t hMain = m.ProcedureHandle(hUtil, "Main");
    m.model.ProcTemplate(hMain, "Standard");
    ASSERT_TRUE(m.model.ProcedureIsDirty(hMain));

    const Lines report = m.Apply(hUtil, true);
    const Lines expected = {"Processing modUtil.Main", "    No Template Specified"};
    EXPECT_NE(std::search(report.begin(), report.end(), expected.begin(), expected.end()),
              report.end())
        << testing::PrintToString(report);
    EXPECT_NE(report.back().find(" - 1 Failures"), std::string::npos) << report.back();
    m.Save();
    EXPECT_EQ(m.Read("modUtil.bas"),
              model_test::ReadFile(model_test::VbideFixtures() / "modUtil.bas"));
    EXPECT_TRUE(m.model.ProcedureIsDirty(hMain));
    EXPECT_EQ(m.model.ProcTemplate(hMain), "Standard");
}

TEST_F(ModuleValues, SuggestedAndCurrentSettingsAreCopiedByTheirLockRules) {
    m.model.ProcTemplate(hMain, "StandardCleanUp");
    m.model.Locked(hMain, 0);
    m.model.ApplySuggestedSettings(hMain); // needs Locked exactly 1
    EXPECT_EQ(m.model.ProcTemplate(hMain), "StandardCleanUp");
    m.model.ApplyCurrentSettings(hMain); // needs Locked other than 2
    EXPECT_EQ(m.model.ProcTemplate(hMain), "Standard");
    m.model.Locked(hMain, 2);
    m.model.ProcTemplate(hMain, "StandardCleanUp");
    m.model.ApplyCurrentSettings(0, hUtil);
    EXPECT_EQ(m.model.ProcTemplate(hMain), "StandardCleanUp");
    EXPECT_EQ(m.model.Locked(hMain), 2); // never copied
}

// --- failures of the environment --------------------------------------------------

TEST(ModelApplyTest, AModuleTheEnvironmentRefusesIsReportedProcedureByProcedure) {
    testing_support::TempDir dir;
    model_test::GenerateProject(dir.path(), {{"modA", 2}, {"modB", 1}});
    // A stray End line: the environment does not change what it did not
    // fully understand.
    const fs::path a = fs::path(dir.path()) / "modA.bas";
    model_test::WriteFile(a, model_test::ReadFile(a) + "End Function\r\n");
    Model m(dir.path(), "Gen.vbp");
    m.model.ApplySuggestedSettings(0, 0, 1);
    const Lines report = m.ApplyGroup();
    ASSERT_EQ(report.size(), 9u);
    EXPECT_EQ(report[0], "Processing modA.(declarations)");
    EXPECT_EQ(report[1].rfind("    Code of modA not changed; Error 70 [", 0), 0u) << report[1];
    EXPECT_EQ(report[2], "Processing modA.P1");
    EXPECT_EQ(report[6], "Processing modB.(declarations)");
    EXPECT_EQ(report.back(), "5 Procedures Processed - 3 Failures\r\n");
    EXPECT_TRUE(m.model.ComponentIsDirty(1)); // its settings wait for another try
    EXPECT_FALSE(m.model.ComponentIsDirty(2));
    m.Save();
    EXPECT_NE(m.Read("modB.bas").find("' Corvane: Standard"), std::string::npos);
}

// A file listed as a module that is none (a script) is listed with its
// section, reported as not changed, and gets nothing written into it.
TEST(ModelApplyTest, AListedFileThatIsNotAModuleIsReportedAndNotWritten) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path();
    model_test::GenerateProject(folder, {{"modA", 1}});
    const std::string script = "#!/bin/sh\nexit 0\n";
    model_test::WriteFile(folder / "build.sh", script);
    model_test::WriteFile(folder / "Gen.vbp",
                          model_test::ReadFile(folder / "Gen.vbp") + "Module=build; build.sh\r\n");
    Model m(folder, "Gen.vbp");
    m.model.ApplySuggestedSettings(0, 0, 0, true);
    const Lines report = m.ApplyGroup();
    ASSERT_EQ(report.size(), 5u) << testing::PrintToString(report);
    EXPECT_EQ(report[2], "Processing build.(declarations)");
    EXPECT_EQ(report[3], "    Code of build not changed; Error 70 [Not a Visual Basic module, so "
                         "not changed: '" +
                             (m.dir_ / "build.sh").string() + "']");
    EXPECT_EQ(report.back(), "3 Procedures Processed - 1 Failures\r\n");
    m.Save();
    EXPECT_EQ(m.Read("build.sh"), script);
    EXPECT_NE(m.Read("modA.bas").find("' Corvane: Standard"), std::string::npos);
}

void ExpectGeneratedModuleRoundTrip(bool bContinued);

// A module a code generator wrote without its attribute lines gets its
// blocks under the name the project file gives it, and no attribute line;
// taking the blocks out again gives it back byte for byte. Also when its
// first comment goes on in the next line: the block comes after both.
TEST(ModelApplyTest, AModuleWithoutItsAttributeLinesIsWrittenAndGivenBackAsItWas) {
    for (const bool bContinued : {false, true}) {
        SCOPED_TRACE(bContinued ? "a continued comment first" : "as generated");
        ExpectGeneratedModuleRoundTrip(bContinued);
    }
}

void ExpectGeneratedModuleRoundTrip(bool bContinued) {
    testing_support::TempDir dir;
    const fs::path fixtures = dir.path();
    fs::copy(model_test::VbideFixtures() / "Generated", fixtures, fs::copy_options::recursive);
    std::string original = model_test::ReadFile(fixtures / "modWireFormat.bas");
    if (bContinued) {
        original = "' Generated by wiregen 2.4, do not edit _\r\n  (run wiregen again to change "
                   "it)\r\n" +
                   original;
        model_test::WriteFile(fixtures / "modWireFormat.bas", original);
    }
    Model applied(fixtures, "Generated.vbp");
    applied.model.ApplySuggestedSettings(0, 0, 0, true);
    EXPECT_EQ(applied.ApplyGroup().back(), "4 Procedures Processed - No Failures\r\n");
    applied.Save();
    const std::string written = applied.Read("modWireFormat.bas");
    EXPECT_NE(written.find("\r\nPrivate Const msModule As String = \"WireFormat\"\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("goErrorHandler.HandleError(Err, msModule, \"WireEncode\""),
              std::string::npos);
    EXPECT_EQ(written.find("Attribute"), std::string::npos);
    EXPECT_EQ(written.rfind(original.substr(0, original.find("Option Compare")), 0), 0u);

    Model removed(applied.dir_, "Generated.vbp");
    removed.model.ApplySuggestedSettings(0, 0, 0, true);
    removed.SetEveryTemplate("");
    EXPECT_EQ(removed.ApplyGroup().back(), "4 Procedures Processed - No Failures\r\n");
    removed.Save();
    EXPECT_EQ(removed.Read("modWireFormat.bas"), original);
}

TEST(ModelApplyTest, NewLinesTheEnvironmentRefusesLeaveTheOldOnesInPlace) {
    // A template whose header holds an attribute line, which no code line
    // may be.
    testing_support::TempDir dir;
    const std::string templates =
        model_test::ReadFile(model_test::SourceDir() / "templates/Template.dat") +
        "\r\n<#Template name=Described type=procedure>\r\n<#Start>\r\n"
        "Attribute Quantity.VB_Description = \"x\"\r\n<#BodyStart>\r\n"
        "<#BodyEnd>\r\n    ' described\r\n<#End>\r\n";
    model_test::WriteFile(fs::path(dir.path()) / "t.dat", templates);
    Model m(model_test::VbideFixtures(), "Shop.vbp", fs::path(dir.path()) / "t.dat");
    const std::int32_t hItem = m.ComponentHandle("CItem");
    m.WriteModuleBlock(hItem);
    const std::int32_t hGet = m.ProcedureHandle(hItem, "Quantity [Property Get]");
    const std::int32_t hReset = m.ProcedureHandle(hItem, "Reset");
    m.model.ProcTemplate(hGet, "Described");
    m.model.ProcTemplate(hReset, "Standard");
    const Lines report = m.Apply(hItem);
    ASSERT_EQ(report.size(), 4u) << testing::PrintToString(report);
    EXPECT_EQ(report[1].rfind("    Code of CItem.Quantity not changed; Error 5 [", 0), 0u)
        << report[1];
    EXPECT_EQ(report.back(), "2 Procedures Processed - 1 Failures\r\n");
    std::int32_t lBody = 0;
    EXPECT_EQ(m.model.GetProcCode(hGet, lBody), "\r\n'-- The quantity.\r\nPublic Property Get "
                                                "Quantity() As Long\r\n    Quantity = "
                                                "mlQuantity\r\nEnd Property");
    m.model.ProcTemplate(hGet, "");
    m.Save();
    const std::string item = m.Read("CItem.cls");
    const std::string original = model_test::ReadFile(model_test::VbideFixtures() / "CItem.cls");
    // Below the module block it wrote first.
    auto quantityGet = [](const std::string& code) {
        const auto from = code.find("'-- The quantity.");
        return code.substr(from, code.find("Public Property Let") - from);
    };
    EXPECT_EQ(quantityGet(item), quantityGet(original));
}

// A declarations section takes only a module template and a procedure only
// a procedure template, whichever way a name of the other kind comes: read
// back from the code, or pending. The section fails with its code exactly
// as it was, and so does a procedure whose block would use the names the
// section's block was to declare.
TEST(ModelApplyTest, ATemplateOfTheOtherKindFailsItsSectionAndLeavesItsCode) {
    testing_support::TempDir dir;
    const std::string code = "Attribute VB_Name = \"modOdd\"\r\nOption Explicit\r\n"
                             "' Corvane: Standard\r\nDim x As Long\r\n\r\nSub H()\r\n"
                             "    x = 1\r\nEnd Sub\r\n";
    model_test::WriteFile(fs::path(dir.path()) / "modOdd.bas", code);
    model_test::WriteFile(fs::path(dir.path()) / "P.vbp",
                          "Type=Exe\r\nModule=modOdd; modOdd.bas\r\n");
    const std::string declarationsFail = "    Template [Standard] is a Procedure Template, not "
                                         "one for a declarations section; code not changed";
    {
        Model m(dir.path(), "P.vbp");
        m.model.ApplySuggestedSettings(0, 0, 0, true);
        EXPECT_EQ(
            m.ApplyGroup(),
            (Lines{"Processing modOdd.(declarations)", declarationsFail, "Processing modOdd.H",
                   "    Code does not declare msModule, which the Template uses; procedure "
                   "not changed: modOdd.(declarations) must be given its block first",
                   "2 Procedures Processed - 2 Failures\r\n"}));
        m.Save();
        const std::string saved = m.Read("modOdd.bas");
        EXPECT_EQ(saved.substr(0, saved.find("Sub H()")), code.substr(0, code.find("Sub H()")));
    }
    // Pending names of the other kind, on clean code.
    model_test::WriteFile(fs::path(dir.path()) / "modOdd.bas",
                          MXString::StringReplace(code, "' Corvane: Standard\r\n", ""));
    Model m(dir.path(), "P.vbp");
    const std::int32_t hOdd = m.ComponentHandle("modOdd");
    m.model.LoadComponent(hOdd);
    m.model.ProcTemplate(m.ProcedureHandle(hOdd, "(declarations)"), "Standard");
    m.model.ProcTemplate(m.ProcedureHandle(hOdd, "H"), "Module");
    EXPECT_EQ(m.Apply(hOdd),
              (Lines{"Processing modOdd.(declarations)", declarationsFail, "Processing modOdd.H",
                     "    Template [Module] is a Module Template, not one for a "
                     "procedure; code not changed",
                     "2 Procedures Processed - 2 Failures\r\n"}));
    EXPECT_TRUE(m.model.ComponentIsDirty(hOdd));
    m.Save();
    EXPECT_EQ(m.Read("modOdd.bas"), MXString::StringReplace(code, "' Corvane: Standard\r\n", ""));
}

// Blocks written with the shipped file, then another file in which the
// names "Module" and "Standard" stand for templates of the other kind: no
// block is refreshed or taken out with the wrong template.
TEST(ModelApplyTest, AnotherFileWithTheNamesOfTheOtherKindChangesNoBlock) {
    Lines applied;
    testing_support::TempDir dir;
    {
        Model m{model_test::VbideFixtures(), "Shop.vbg"};
        m.model.ApplySuggestedSettings(0, 0, 0, true);
        ASSERT_EQ(m.ApplyGroup().back(), "34 Procedures Processed - No Failures\r\n");
        m.Save();
        fs::copy(m.dir_, dir.path(), fs::copy_options::recursive);
    }
    std::string swapped = model_test::ReadFile(model_test::SourceDir() / "templates/Template.dat");
    swapped = MXString::StringReplace(swapped, "name=Module type=module", "name=Swap1 type=module");
    swapped = MXString::StringReplace(swapped, "name=Standard type=procedure",
                                      "name=Module type=procedure");
    swapped =
        MXString::StringReplace(swapped, "name=Swap1 type=module", "name=Standard type=module");
    const fs::path file = fs::path(dir.path()) / "swapped.dat";
    model_test::WriteFile(file, swapped);
    Model m(dir.path(), "Shop.vbg", file);
    ASSERT_EQ(m.oTemplate->LoadErrors(), 0);
    const Lines refreshed = m.ApplyGroup(true);
    const auto sections = std::count_if(refreshed.begin(), refreshed.end(), [](const auto& s) {
        return s.ends_with(".(declarations)");
    });
    EXPECT_GT(sections, 0);
    EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(),
                         "    Template [Module] is a Procedure Template, not one for a "
                         "declarations section; code not changed"),
              sections);
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(),
                        "    Template [Standard] is a Module Template, not one for a procedure; "
                        "code not changed"),
              refreshed.end());
    EXPECT_EQ(refreshed.back().find(" Procedures Processed - No Failures"), std::string::npos);
    m.SetEveryTemplate("");
    m.ApplyGroup();
    m.Save();
    ExpectGolden(m);
}

} // namespace
