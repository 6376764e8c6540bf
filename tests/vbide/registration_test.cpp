/*
 * Checks how add-in registrations are gathered from two stores: the [Add-Ins32] section of
 * vbaddin.ini in the Windows folder, and the keys under the user's Visual Basic 6.0 Addins key.
 * Each test works inside a TempRegistry and fills the stores through the helpers below. It then
 * compares what ReadAddInRegistrations returns, either field by field or through the Registered
 * projection.
 */
#include "TestSupport.h"
#include "platform/registry/Registry.h"
#include "platform/vbide/registration/AddInRegistrations.h"

#include <gtest/gtest.h>

using namespace vbide;

namespace {

// Stores a REG_DWORD value; the size passed is sizeof value, the four bytes of a DWORD.
void SetDword(win::HKEY key, const char* name, win::DWORD value) {
    win::RegSetValueEx(key, name, 0, win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&value),
                       sizeof value);
}

// Stores a REG_SZ value whose length counts the terminating null, so "Second" is passed as 7
// bytes.
void SetString(win::HKEY key, const char* name, const std::string& value) {
    win::RegSetValueEx(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value.c_str()),
                       static_cast<win::DWORD>(value.size() + 1));
}

// Only the fields the tests compare; the defaulted == lets EXPECT_EQ compare whole vectors of
// them.
struct Registered {
    std::string progId, description;
    bool atStartup;
    bool operator==(const Registered&) const = default;
};

// Keeps the order ReadAddInRegistrations returns, so the expected vectors check that order too.
std::vector<Registered> Read() {
    std::vector<Registered> out;
    for (auto& r : ReadAddInRegistrations())
        out.push_back({r.progId, r.description, r.loadAtStartup});
    return out;
}

} // namespace

TEST(AddInRegistrations, TheIniSectionAndTheRegistryKeysTogether) {
    testing_support::TempRegistry store;
    EXPECT_TRUE(Read().empty()); // nothing registered, no INI file

    std::filesystem::create_directories(win::WindowsFolder());
    // Only [Add-Ins32] counts: X.Connect under [Other] and the line without '=' are missing from
    // the expected result.
    vbide_test::WriteFile(std::filesystem::path(win::WindowsFolder()) / "vbaddin.ini",
                          "[Other]\r\nX.Connect=3\r\n[Add-Ins32]\r\nOne.Connect=0\r\n"
                          "Both.Connect=3\r\nbroken line\r\n");
    win::HKEY key = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER,
                                  "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\Two.Connect", 0,
                                  nullptr, 0, win::KEY_ALL_ACCESS, nullptr, &key, nullptr),
              win::ERROR_SUCCESS);
    SetDword(key, "LoadBehavior", 1);
    SetString(key, "FriendlyName", "Second");
    win::RegCloseKey(key);
    // Differs from the INI's Both.Connect only in case; the expected result has one entry for
    // both, with the INI's spelling as progId and the key's spelling as description.
    win::RegCreateKeyEx(win::HKEY_CURRENT_USER,
                        "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\BOTH.Connect", 0, nullptr,
                        0, win::KEY_ALL_ACCESS, nullptr, &key, nullptr);
    SetDword(key, "LoadBehavior", 0);
    win::RegCloseKey(key);

    // INI entries come first in file order, then the registry-only Two.Connect, whose FriendlyName
    // becomes its description.
    EXPECT_EQ(Read(), (std::vector<Registered>{{"One.Connect", "One.Connect", false},
                                               {"Both.Connect", "BOTH.Connect", true},
                                               {"Two.Connect", "Second", true}}));
}

TEST(AddInRegistrations, AStoreThatCannotBeUsedIsNamedAndTheIniStillCounts) {
    testing_support::TempRegistry store;
    std::filesystem::create_directories(win::WindowsFolder());
    vbide_test::WriteFile(std::filesystem::path(win::WindowsFolder()) / "vbaddin.ini",
                          "[Add-Ins32]\r\nOne.Connect=1\r\n");
    // A file that is not a store stands at the store's path; the reader reports it once and still
    // returns the INI's entry.
    vbide_test::WriteFile(std::filesystem::path(store.path()) / "registry.db",
                          "somebody else's file, not a store");
    std::vector<std::string> problems;
    const auto registered = ReadAddInRegistrations(&problems);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].progId, "One.Connect");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'" + store.path() + "/registry.db'"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find("The registry store is damaged"), std::string::npos) << problems[0];
}
