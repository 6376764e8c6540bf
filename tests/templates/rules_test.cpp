/*
 * Tests MRules against a temporary registry. SetUp points the error handler at a test handler,
 * opens the rules key and a recent-files key, and binds the recent-file list to a fake menu.
 * TearDown closes both keys and clears the template lookup tables. Initialize reads the rules into
 * the MRules globals, and SetRules writes them back. GetDefaultTemplates picks defaults for
 * whichever file OpenFile added last, so each test calls OpenFile before SetRules or
 * GetDefaultTemplates.
 */
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "templates/MRules.h"
#include "templates/ValueTables.h"
#include "util/ApiHandler.h"
#include "util/FakeMenu.h"
#include "util/MXRegistry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const kRulesKey = "Software\\Mirrowen\\Corvane\\Rizovar\\Rules";

class MRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        goErrorHandler = &handler;
        hRules = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, kRulesKey, win::KEY_ALL_ACCESS);
        hRecent = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Test\\Recent Files",
                                         win::KEY_ALL_ACCESS);
        MRizovar::goRecentFiles().Initialize(menu, hRecent);
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(hRules);
        MXRegistry::CloseRegKey(hRecent);
        // The lookup tables are static, so a table set by one test would otherwise still be there
        // in the next.
        MRizovar::goLookupModTemplates.reset();
        MRizovar::goLookupProcTemplates.reset();
        goErrorHandler = nullptr;
    }
    // Opens a template file as the main window does: entry 1 of the list.
    void OpenFile(const std::string& name) {
        const std::string path = dir.file(name);
        std::ofstream(path) << "x";
        MRizovar::goRecentFiles().Add(path);
    }
    // Builds a lookup with "(none)" as 0 and the names numbered upward from first; for example,
    // Templates({"Standard", "Tracing"}, 1) gives (none)=0, Standard=1, Tracing=2.
    static std::shared_ptr<CXLookup> Templates(std::vector<const char*> names, int first) {
        auto table = std::make_shared<CXLookup>();
        table->Add("(none)", 0);
        for (const char* name : names)
            table->Add(name, first++, name);
        return table;
    }
    // Every rule as the number it is stored as.
    static std::vector<std::int32_t> Values() {
        using namespace MRules;
        // Booleans are compared as stored, -1 for true and 0 for false, which is why kDefaults
        // holds -1 entries and "Template Precedence" reads back as -1.
        auto b = [](bool v) { return v ? -1 : 0; };
        // The order here must match kDefaults entry for entry, because the tests compare whole
        // vectors.
        return {geModSeverityDefault,     geModRetryDefault,
                geSeverityDefault,        geRetryDefault,
                geTraceDefault,           b(gbTemplatePrecedence),
                b(gbSeverityPrecedence),  b(gbRetryPrecedence),
                b(gbTracePrecedence),     b(gbBoundaryExpert),
                geBoundaryDefault,        b(gbBoundaryFirewallPrecedence),
                b(gbBoundaryPrecedence),  glLineNumberAction,
                glLineNumberWhat,         glLineNumberInterval,
                b(gbLineNumberSkipData),  b(gbLineNumberSkipEnd),
                b(gbLineNumberSkipShort), glLineNumberSkipShortSize,
                b(gbSkipReadOnly)};
    }
    static const std::vector<std::int32_t> kDefaults;

    testing_support::TempRegistry store;
    testing_support::TempDir dir;
    ApiHandler handler;
    FakeMenu menu;
    win::HKEY hRules = 0;
    win::HKEY hRecent = 0;
};

// Holds 21 values, one per rule in Values order; for example, index 9 (gbBoundaryExpert) is -1,
// and index 15 (glLineNumberInterval) is 2, the value a non-DWORD entry falls back to below.
const std::vector<std::int32_t> MRulesTest::kDefaults = {2, 1,  2, 1, 2, 0,  0,  0,  0, -1, 1,
                                                         0, -1, 1, 0, 2, -1, -1, -1, 2, -1};

TEST_F(MRulesTest, EmptyKeyGivesTheDefaultsAndSavingWritesThemAll) {
    MRules::Initialize();
    EXPECT_EQ(Values(), kDefaults);
    OpenFile("a.dat");
    // SetRules needs an open file, so OpenFile runs first.
    MRules::SetRules();
    std::int32_t written = 0;
    // The enumeration stops at the first index with no value, so written counts every value
    // SetRules stored.
    for (win::DWORD i = 0;; ++i) {
        char name[256];
        // The size is in/out, so it is reset on each pass; otherwise a short name would shrink the
        // buffer that the next call sees.
        win::DWORD size = sizeof name;
        if (win::RegEnumValue(hRules, i, name, &size, nullptr, nullptr, nullptr, nullptr) != 0)
            break;
        ++written;
    }
    EXPECT_EQ(written, 21);
}

TEST_F(MRulesTest, StoredValuesAreReadAndWrittenBack) {
    MXRegistry::SetRegLong(hRules, "Skip ReadOnly", 0);
    MXRegistry::SetRegLong(hRules, "Boundary Precedence", 0);
    MXRegistry::SetRegLong(hRules, "Template Precedence", 1);      // any non-zero is True
    MXRegistry::SetRegLong(hRules, "Line Number What", 7);         // used as read
    MXRegistry::SetRegString(hRules, "Line Number Interval", "5"); // not a DWORD: the default
    MRules::Initialize();
    EXPECT_FALSE(MRules::gbSkipReadOnly);
    EXPECT_FALSE(MRules::gbBoundaryPrecedence);
    EXPECT_TRUE(MRules::gbTemplatePrecedence);
    EXPECT_EQ(MRules::glLineNumberWhat, 7);
    EXPECT_EQ(MRules::glLineNumberInterval, 2);

    OpenFile("a.dat");
    MRules::glLineNumberSkipShortSize = 12;
    MRules::SetRules();
    // A stored 1 was read as true, but it is written back as -1.
    EXPECT_EQ(MXRegistry::GetRegLong(hRules, "Template Precedence", 0), -1);
    const auto saved = Values();
    // Changing the globals before Initialize shows that Initialize takes its values from the key
    // and not from memory.
    MRules::geTraceDefault = 0;
    MRules::gbTemplatePrecedence = false;
    MRules::Initialize();
    EXPECT_EQ(Values(), saved);
}

TEST_F(MRulesTest, DefaultTemplatesPerFile) {
    MRules::Initialize();
    // The module table holds only "(none)", so there is no module template to fall back on.
    MRizovar::goLookupModTemplates = Templates({}, 1);
    MRizovar::goLookupProcTemplates = Templates({"Standard", "Tracing"}, 1);

    // A file without stored defaults: its first procedure template; no
    // module template to fall back on.
    OpenFile("a.dat");
    MRules::GetDefaultTemplates();
    EXPECT_EQ(MRules::gsDefaultModTemplate, "");
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "Standard");

    // Stored with the file's entry and read back when it is opened again.
    MRules::gsDefaultModTemplate = "Gone";
    // The lower-case name is stored and read back as given, even though the table spells it
    // "Tracing".
    MRules::gsDefaultProcTemplate = "tracing";
    MRules::SetRules();
    // b.dat has nothing stored, so it gets the first procedure template; the values saved for
    // a.dat do not carry over to it.
    OpenFile("b.dat");
    MRules::GetDefaultTemplates();
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "Standard");
    // Adding a.dat again makes it entry 1, so its stored defaults are read.
    OpenFile("a.dat");
    MRules::GetDefaultTemplates();
    EXPECT_EQ(MRules::gsDefaultModTemplate, "Gone"); // the table holds only "(none)"
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "tracing");

    // A name the file lacks gives way to its first template.
    MRizovar::goLookupModTemplates = Templates({"Module"}, 3);
    MRules::GetDefaultTemplates();
    EXPECT_EQ(MRules::gsDefaultModTemplate, "Module");
}

} // namespace
