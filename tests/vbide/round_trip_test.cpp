// Every module file of the tree's fixtures and samples, each procedure and
// each declarations section replaced with its own text through the code
// module, as the project model replaces them: the module's bytes stay as
// they were. A new shape of real code is caught here by adding a fixture
// that holds it.

#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"
#include "platform/vbide/model/SourceCodeModule.h"
#include "support/FixtureModules.h"

#include <gtest/gtest.h>

using namespace vbide;
using testing_support::ProjectEntryOf;
using vbide_test::ReadFile;
using vbide_test::TempFolder;

namespace fs = std::filesystem;

namespace {

vb::String Same(const vb::String& code) {
    return code;
}

} // namespace

TEST(RoundTrip, EveryProcedureOfEveryFixtureReplacedWithItsOwnTextKeepsTheBytes) {
    const std::vector<fs::path> files = testing_support::FixtureModuleFiles(VBIDE_SOURCE_TREE);
    ASSERT_GE(files.size(), 50u);
    int procedures = 0;
    // One module; false once it came back changed.
    auto roundTrip = [&](const fs::path& file) {
        const std::string bytes = ReadFile(file);
        TempFolder dir;
        dir.Write(file.filename().string(), bytes);
        dir.Write("P.vbp", "Type=Exe\r\n" + ProjectEntryOf(file) + "\r\n");
        Environment vbe;
        vbe.Open(dir / "P.vbp");
        for (const auto& issue : vbe.LoadIssues())
            ADD_FAILURE() << "line " << issue.line << ": " << issue.message;
        auto& m = dynamic_cast<SourceCodeModule&>(
            vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule());
        auto unchanged = [&](const std::string& what) {
            if (m.Text().Join() == bytes) return true;
            ADD_FAILURE() << what << " came back changed:\n" << m.Text().Join();
            return false;
        };

        if (const int lines = m.CountOfDeclarationLines(); lines > 0) {
            const vb::String code = m.Lines(1, lines);
            m.DeleteLines(1, lines);
            m.InsertLines(1, code);
            if (!unchanged("(declarations)")) return;
        }
        for (int i = 1; i <= m.Members().Count(); ++i) {
            Member& member = m.Members().Item(i);
            std::vector<vbext_ProcKind> kinds;
            if (member.Type() == vbext_mt_Method) kinds = {vbext_pk_Proc};
            if (member.Type() == vbext_mt_Property)
                kinds = {vbext_pk_Let, vbext_pk_Set, vbext_pk_Get};
            for (auto kind : kinds) {
                if (!m.HasProc(member.Name(), kind)) continue;
                vbide_test::ReplaceProcedure(m, member, kind, Same);
                ++procedures;
                if (!unchanged(member.Name() + " (" + std::to_string(kind) + ")")) return;
            }
        }
    };
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        try {
            roundTrip(file);
        } catch (const vb::Error& e) {
            ADD_FAILURE() << "Error " << e.number() << ": " << e.what();
        }
    }
    EXPECT_GE(procedures, 150);
}
