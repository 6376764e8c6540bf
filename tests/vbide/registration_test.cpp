#include "TestSupport.h"
#include "platform/registry/Registry.h"
#include "platform/vbide/registration/AddInRegistrations.h"

#include <gtest/gtest.h>

using namespace vbide;

namespace {

void SetDword(win::HKEY key, const char* name, win::DWORD value) {
    win::RegSetValueEx(key, name, 0, win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&value),
                       sizeof value);
}

void SetString(win::HKEY key, const char* name, const std::string& value) {
    win::RegSetValueEx(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value.c_str()),
                       static_cast<win::DWORD>(value.size() + 1));
}

struct Registered {
    std::string progId, description;
    bool atStartup;
    bool operator==(const Registered&) const = default;
};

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
    win::RegCreateKeyEx(win::HKEY_CURRENT_USER,
                        "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\BOTH.Connect", 0, nullptr,
                        0, win::KEY_ALL_ACCESS, nullptr, &key, nullptr);
    SetDword(key, "LoadBehavior", 0);
    win::RegCloseKey(key);

    EXPECT_EQ(Read(), (std::vector<Registered>{{"One.Connect", "One.Connect", false},
                                               {"Both.Connect", "BOTH.Connect", true},
                                               {"Two.Connect", "Second", true}}));
}
