// The pending settings of single procedures, the dirty tests, and names
// read from the environment.

#include "ModelHarness.h"

#include <gtest/gtest.h>

using model_test::Model;

namespace {

class ModelPendingTest : public ::testing::Test {
protected:
    ModelPendingTest() {
        hOwn = m.ComponentHandle("modOwn");
        m.model.LoadComponent(hOwn);
        hGuarded = m.ProcedureHandle(hOwn, "Guarded");
        hInline = m.ProcedureHandle(hOwn, "Inline");
        hOld = m.ProcedureHandle(hOwn, "Old");
    }
    Model m{model_test::ModelFixtures() / "Model", "Model.vbp"};
    std::int32_t hOwn = 0, hGuarded = 0, hInline = 0, hOld = 0;
};

TEST_F(ModelPendingTest, TheCodeDecidesTheCurrentSettings) {
    // A foreign copy stays foreign, so each read takes a fresh object.
    CProcSettings guarded, inlined, old;
    m.model.GetCurrentSettings(hGuarded, guarded); // its own On Error GoTo
    EXPECT_EQ(guarded.sTemplate(), "(bespoke)");
    m.model.GetCurrentSettings(hInline, inlined); // inline handling closed again
    EXPECT_EQ(inlined.sTemplate(), "");
    m.model.GetCurrentSettings(hOld, old); // a template the file lacks
    EXPECT_EQ(old.sTemplate(), "[oldname]");
    EXPECT_EQ(old.eLocked(), 2);
    EXPECT_FALSE(m.model.ComponentIsDirty(hOwn)); // pending starts as current
}

TEST_F(ModelPendingTest, PendingValuesAreWrittenAsGivenAndFlagTheProcedureDirty) {
    m.model.ProcTemplate(hInline, "Standard");
    m.model.Locked(hInline, 1);
    m.model.BoundaryId(hInline, 3);
    m.model.SeverityId(hInline, 1);
    m.model.RetryType(hInline, 2);
    m.model.Trace(hInline, 7); // nothing is checked
    EXPECT_EQ(m.model.ProcTemplate(hInline), "Standard");
    EXPECT_EQ(m.model.BoundaryId(hInline) * 1000 + m.model.SeverityId(hInline) * 100 +
                  m.model.RetryId(hInline) * 10 + m.model.Trace(hInline),
              3127);
    EXPECT_TRUE(m.model.ProcedureIsDirty(hInline));
    EXPECT_TRUE(m.model.ComponentIsDirty(hOwn));
    EXPECT_TRUE(m.model.GroupIsDirty());
    m.model.ApplyCurrentSettings(0, 0, 0, true);
    EXPECT_FALSE(m.model.GroupIsDirty());
}

TEST_F(ModelPendingTest, ForeignSettingsTakeOnlyLocked) {
    m.model.BoundaryId(hGuarded, 3);
    m.model.ProcTemplate(hGuarded, "Standard");
    EXPECT_EQ(m.model.BoundaryId(hGuarded), 0);
    EXPECT_EQ(m.model.ProcTemplate(hGuarded), "(bespoke)");
    EXPECT_FALSE(m.model.ProcedureIsDirty(hGuarded));
    m.model.Locked(hGuarded, 2);
    EXPECT_TRUE(m.model.ProcedureIsDirty(hGuarded));
    // Applying passes over foreign code, without a word.
    EXPECT_EQ(m.Apply(hOwn),
              (std::vector<std::string>{"0 Procedures Processed - No Failures\r\n"}));
}

TEST_F(ModelPendingTest, ATemplateNameDiffersOnlyByMoreThanLetterCase) {
    m.WriteModuleBlock(hOwn);
    m.model.ProcTemplate(hInline, "Standard");
    m.Apply(hOwn);
    m.model.ProcTemplate(hInline, "STANDARD");
    EXPECT_FALSE(m.model.ProcedureIsDirty(hInline));
    m.model.ProcTemplate(hInline, "StandardCleanUp");
    EXPECT_TRUE(m.model.ProcedureIsDirty(hInline));
}

TEST(ModelNamesTest, NamesAndCountsComeFromTheEnvironmentNow) {
    Model m(model_test::ModelFixtures() / "Model", "Model.vbp");
    const std::int32_t h = m.ComponentHandle("CShape");
    EXPECT_EQ(m.model.ComponentType(h), "2");
    EXPECT_EQ(m.model.ComponentFolderName(h), "Class");
    EXPECT_EQ(std::filesystem::path(m.model.ComponentFileName(h)), m.Path("CShape.cls"));
    EXPECT_EQ(m.model.ProjectName(1), "Model");
    EXPECT_EQ(std::filesystem::path(m.model.ProjectFileName(1)), m.Path("Model.vbp"));
    // Unloaded components hold no procedures, so nothing is dirty.
    EXPECT_FALSE(m.model.ComponentIsDirty(h));
    EXPECT_FALSE(m.model.GroupIsDirty());

    // A project opened after the model was built is counted, not recorded.
    EXPECT_EQ(m.model.ProjectCount(), 1);
    std::filesystem::copy(model_test::VbideFixtures(), m.Path("shop"),
                          std::filesystem::copy_options::recursive);
    m.vbe.Open(m.Path("shop/Shop.vbp"));
    EXPECT_EQ(m.model.ProjectCount(), 2);
    EXPECT_THROW(m.model.ProjectName(2), vb::Error);
    try {
        m.model.ComponentName(99);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

} // namespace
