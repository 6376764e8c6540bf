// Every module file of the tree's fixtures and samples through the whole
// way a user takes: the suggested settings applied, saved, and in a new
// session every template taken out again and saved. Each file comes back
// byte for byte; a new shape of real code is covered by adding a fixture
// that holds it.

#include "ModelHarness.h"
#include "support/FixtureModules.h"
#include "templates/TemplateHarness.h"

#include <gtest/gtest.h>

using model_test::Model;
using testing_support::ProjectEntryOf;
namespace fs = std::filesystem;

TEST(ModelRoundTrip, EveryFixtureModuleAppliedAndRemovedInAnotherSessionIsAsItWas) {
    // The golden files are this tool's own output: code as users write it
    // carries no block of ours yet.
    std::vector<fs::path> files;
    for (const fs::path& file : testing_support::FixtureModuleFiles(harness::SourceDir()))
        if (model_test::ReadFile(file).find("' Corvane: ") == std::string::npos)
            files.push_back(file);
    ASSERT_GE(files.size(), 25u);
    int changed = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        testing_support::TempDir dir;
        // The module with its companion files (a form's .frx, say).
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.is_regular_file() && e.path().stem() == file.stem())
                fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename());
        model_test::WriteFile(fs::path(dir.path()) / "P.vbp",
                              "Type=Exe\r\n" + ProjectEntryOf(file) + "\r\n");
        const std::string original = model_test::ReadFile(file);
        const std::string name = file.filename().string();

        Model applied(dir.path(), "P.vbp");
        applied.model.ApplySuggestedSettings(0, 0, 0, true);
        const std::vector<std::string> report = applied.ApplyGroup();
        ASSERT_FALSE(report.empty());
        EXPECT_NE(report.back().find(" - No Failures"), std::string::npos)
            << testing::PrintToString(report);
        applied.Save();
        changed += applied.Read(name) != original ? 1 : 0;

        Model removed(applied.dir_, "P.vbp");
        removed.model.ApplySuggestedSettings(0, 0, 0, true); // loads every module
        removed.SetEveryTemplate("");
        const std::vector<std::string> removal = removed.ApplyGroup();
        ASSERT_FALSE(removal.empty());
        EXPECT_NE(removal.back().find(" - No Failures"), std::string::npos)
            << testing::PrintToString(removal);
        removed.Save();
        EXPECT_EQ(removed.Read(name), original);
    }
    // Nearly every fixture gets blocks written; the few left are modules
    // without procedures.
    EXPECT_GE(changed, static_cast<int>(files.size()) - 5);
}
