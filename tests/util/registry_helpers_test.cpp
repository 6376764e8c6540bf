/*
 * Tests the MXRegistry helpers against a temporary registry, with ApiHandler recording every call
 * it is given. The tests cover round trips of numbers and strings, and defaults for values that
 * are missing or have a foreign type or size. They also cover how failures reach the handler as
 * "handle MXRegistry.<procedure> <number>" while the caller sees error 32000. Further cases are
 * keys the user may not write, key existence and deletion, and error 91 when no handler is
 * installed.
 */
#include "runtime/client/ErrorBlock.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/MXRegistry.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace MXRegistry;

namespace {

const char* const kKey = "Software\\Mirrowen\\Corvane\\Rizovar\\Test";

class MXRegistryTest : public ::testing::Test {
protected:
    // The handler must be installed before the key is opened, since opening without one raises
    // error 91.
    void SetUp() override {
        goErrorHandler = &handler;
        hKey = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS);
        ASSERT_NE(hKey, 0u);
    }
    void TearDown() override {
        CloseRegKey(hKey);
        goErrorHandler = nullptr;
    }
    // SetRaw writes through the raw API, bypassing the helpers, so values of foreign types and
    // sizes can be planted.
    void SetRaw(const char* name, win::DWORD type, const std::string& bytes) {
        ASSERT_EQ(win::RegSetValueEx(hKey, name, 0, type,
                                     reinterpret_cast<const win::BYTE*>(bytes.data()),
                                     static_cast<win::DWORD>(bytes.size())),
                  win::ERROR_SUCCESS);
    }
    // Handled matches the whole recorded entry, so a wrong procedure name or number fails the
    // check.
    bool Handled(const std::string& call) const {
        return std::find(handler.calls.begin(), handler.calls.end(), "handle MXRegistry." + call) !=
               handler.calls.end();
    }
    // rfind with position 0 tests for the "handle " prefix, so any handled failure counts.
    bool AnyHandled() const {
        return std::any_of(handler.calls.begin(), handler.calls.end(),
                           [](const std::string& c) { return c.rfind("handle ", 0) == 0; });
    }

    testing_support::TempRegistry store;
    ApiHandler handler;
    win::HKEY hKey = 0;
};

TEST_F(MXRegistryTest, RoundTrips) {
    SetRegLong(hKey, "Long", -7);
    SetRegString(hKey, "Text", "caf\xE9 & co");
    SetRegString(hKey, "Empty", "");
    // Value names ignore case, and an empty string still counts as an existing value.
    EXPECT_EQ(GetRegLong(hKey, "long", 0), -7); // names ignore case
    EXPECT_EQ(GetRegString(hKey, "Text", "default"), "caf\xE9 & co");
    EXPECT_EQ(GetRegString(hKey, "Empty", "default"), "");
    EXPECT_TRUE(RegValueExists(hKey, "Empty"));

    // A string is stored with one zero byte after it.
    win::DWORD type = 0, size = 0;
    win::RegQueryValueEx(hKey, "Empty", nullptr, &type, nullptr, &size);
    EXPECT_EQ(type, win::REG_SZ);
    // One byte for the empty string is the terminating zero.
    EXPECT_EQ(size, 1u);

    DeleteRegValue(hKey, "Text");
    EXPECT_FALSE(RegValueExists(hKey, "Text"));
    // None of the calls above may reach the handler.
    EXPECT_FALSE(AnyHandled());
}

TEST_F(MXRegistryTest, MissingOrForeignValuesGiveTheDefault) {
    SetRaw("Dword", win::REG_DWORD, std::string("\x05\x00\x00\x00", 4));
    SetRaw("ShortDword", win::REG_DWORD, std::string("\x05\x00", 2));
    SetRaw("Sz", win::REG_SZ, std::string("12\0", 3));
    SetRaw("NoZero", win::REG_SZ, "abc");
    SetRaw("ZeroSize", win::REG_SZ, "");
    SetRaw("Expand", win::REG_EXPAND_SZ, std::string("x\0", 2));
    SetRaw("Binary", win::REG_BINARY, "\x01\x02\x03\x04");
    struct Case {
        const char* name;
        std::int32_t wantLong;
        const char* wantString;
    } cases[] = {
        {"Missing", 42, "def"}, {"Dword", 5, "def"},   {"ShortDword", 42, "def"},
        {"Sz", 42, "12"},       {"NoZero", 42, "abc"}, {"ZeroSize", 42, ""},
        {"Expand", 42, "def"},  {"Binary", 42, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A long is read only from a full four-byte DWORD. A string is read only from REG_SZ, with
        // or without a terminating zero. Every other case gives the caller's default, and no
        // string is converted to a number.
        EXPECT_EQ(GetRegLong(hKey, c.name, 42), c.wantLong);
        EXPECT_EQ(GetRegString(hKey, c.name, "def"), c.wantString);
    }
    DeleteRegValue(hKey, "Missing");
    // Deleting a value that does not exist is not reported.
    EXPECT_FALSE(AnyHandled()); // nothing missing is an error
}

TEST_F(MXRegistryTest, FailuresReachTheHandlerAndTheCallerLeaves) {
    // A read-only handle makes writes and deletes fail, and 0xBAD is an invalid handle.
    win::HKEY hRead = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
    SetRegLong(hKey, "Present", 1);
    struct Case {
        const char* procedure;
        std::function<void()> call;
        // number is the code recorded with the procedure name when the handler is called.
        std::int32_t number; // what the handler was given
    } cases[] = {
        {"DeleteRegValue", [&] { DeleteRegValue(hRead, "Present"); }, 1},
        {"SetRegLong", [&] { SetRegLong(hRead, "Present", 2); }, 32009},
        {"SetRegString", [&] { SetRegString(hRead, "Present", "x"); }, 32009},
        {"GetRegLong", [&] { GetRegLong(0xBAD, "Present", 0); }, 1},
        {"RegValueExists", [&] { RegValueExists(0xBAD, "Present"); }, 1},
        {"CloseRegKey", [&] { CloseRegKey(0xBAD); }, 32009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        // The log is cleared for each case, so Handled sees only that case's call.
        handler.calls.clear();
        try {
            c.call();
            ADD_FAILURE() << "no error reached the caller";
        } catch (const vb::Error& e) {
            // Whatever the handler was given, the caller always receives 32000.
            EXPECT_EQ(e.number(), 32000); // the collapse error
        }
        EXPECT_TRUE(Handled(std::string(c.procedure) + " " + std::to_string(c.number)));
    }
    // The failed writes and the failed delete left the original value untouched.
    EXPECT_EQ(GetRegLong(hKey, "Present", 0), 1);
    CloseRegKey(hRead);
}

TEST_F(MXRegistryTest, OpeningAKeyTheUserMayNotWriteFails) {
    // The key is made read-only, so an open asking for all access must fail through the handler
    // while an open for reading must still succeed.
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, kKey, win::KEY_READ), 0);
    EXPECT_THROW(OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS), vb::Error);
    EXPECT_TRUE(Handled("OpenRegKey 32009"));
    // Reading is still allowed.
    handler.calls.clear();
    const win::HKEY hRead = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
    EXPECT_NE(hRead, 0u);
    CloseRegKey(hRead);
    EXPECT_FALSE(AnyHandled());
}

TEST_F(MXRegistryTest, KeysOfTheRegistrationUtility) {
    const std::string sub = std::string(kKey) + "\\Sub";
    EXPECT_FALSE(RegKeyExists(win::HKEY_CURRENT_USER, sub));
    // Deleting a key that does not exist is not an error.
    DeleteRegKey(win::HKEY_CURRENT_USER, sub); // missing: no error
    // Opening with all access creates the missing key.
    CloseRegKey(OpenRegKey(win::HKEY_CURRENT_USER, sub, win::KEY_ALL_ACCESS));
    EXPECT_TRUE(RegKeyExists(win::HKEY_CURRENT_USER, sub));
    // A subkey name is looked up relative to an open key and ignoring case.
    EXPECT_TRUE(RegKeyExists(hKey, "SUB"));
    DeleteRegKey(hKey, "Sub");
    EXPECT_FALSE(RegKeyExists(win::HKEY_CURRENT_USER, sub));
    EXPECT_FALSE(AnyHandled());

    // A key that cannot be read counts as missing; a store that cannot be
    // read at all is an error.
    CloseRegKey(OpenRegKey(win::HKEY_CURRENT_USER, sub, win::KEY_ALL_ACCESS));
    // With access 0 the key cannot be read. RegKeyExists then reports it missing and does not call
    // the handler.
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, sub.c_str(), 0), 0);
    EXPECT_FALSE(RegKeyExists(win::HKEY_CURRENT_USER, sub));
    EXPECT_FALSE(AnyHandled());
    // A registry folder that cannot be read at all makes RegKeyExists raise, and the handler
    // records code 1.
    win::SetRegistryFolder("/proc/self/no-store");
    EXPECT_THROW(RegKeyExists(win::HKEY_CURRENT_USER, sub), vb::Error);
    win::SetRegistryFolder("");
    EXPECT_TRUE(Handled("RegKeyExists 1"));
    // Switching folders closed the fixture's handle, so it is reopened for TearDown.
    hKey = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS); // switching closed it
}

TEST(MXRegistryWithoutHandler, RaisesObjectNotSet) {
    testing_support::TempRegistry store;
    try {
        OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS);
        ADD_FAILURE() << "opened without a handler";
    } catch (const vb::Error& e) {
        // Without a handler, opening raises error 91 instead of reporting.
        EXPECT_EQ(e.number(), 91);
    }
}

} // namespace
