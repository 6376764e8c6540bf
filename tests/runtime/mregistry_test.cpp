/*
 * Tests the registry helpers against a temporary registry. It covers typed reads and writes with
 * fallbacks, a trailing zero byte in strings, existence and emptiness checks, and failures raised
 * as vb::Error carrying the system code. Raw writes through RegSetValueEx give exact control over
 * a value's type and bytes.
 */
#include "runtime/MRegistry.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

class MRegistryTest : public ::testing::Test {
protected:
    // Writes the bytes exactly as given, adding no terminator, so each test chooses whether a zero
    // byte ends the string.
    void SetRaw(const char* name, win::DWORD type, const std::string& bytes) {
        ASSERT_EQ(win::RegSetValueEx(key.get(), name, 0, type,
                                     reinterpret_cast<const win::BYTE*>(bytes.data()),
                                     static_cast<win::DWORD>(bytes.size())),
                  win::ERROR_SUCCESS);
    }

    // Declared before key, so the temporary registry exists when the key is opened and is torn
    // down only after the key is destroyed.
    testing_support::TempRegistry registry;
    RegKey key{win::HKEY_CURRENT_USER, "Software\\Mirrowen\\Test", win::KEY_ALL_ACCESS};
};

TEST_F(MRegistryTest, ValuesReadBackAsTheyWereWritten) {
    SetRegString(key.get(), "Text", "abc");
    SetRegLong(key.get(), "Number", -7);
    EXPECT_EQ(GetRegString(key.get(), "Text", "x"), "abc");
    EXPECT_EQ(GetRegLong(key.get(), "Number", 0), -7);
    EXPECT_EQ(GetRegString(key.get(), "Missing", "x"), "x");
    EXPECT_EQ(GetRegLong(key.get(), "Missing", 3), 3);
    // The other type gives the fallback.
    EXPECT_EQ(GetRegString(key.get(), "Number", "x"), "x");
    EXPECT_EQ(GetRegLong(key.get(), "Text", 3), 3);
}

TEST_F(MRegistryTest, OnlyATrailingZeroByteIsDropped) {
    SetRaw("WithZero", win::REG_SZ, std::string("abc\0", 4));
    SetRaw("WithoutZero", win::REG_SZ, "abc");
    SetRaw("Empty", win::REG_SZ, "");
    EXPECT_EQ(GetRegString(key.get(), "WithZero", "x"), "abc");
    EXPECT_EQ(GetRegString(key.get(), "WithoutZero", "x"), "abc");
    // Empty data reads back as an empty string, not as the fallback.
    EXPECT_EQ(GetRegString(key.get(), "Empty", "x"), "");
}

TEST_F(MRegistryTest, ExistsAndEmpty) {
    // A lone terminator, binary data with no bytes and a long of 0 count as empty; the string "0"
    // and a long of 1 do not.
    SetRaw("Terminator", win::REG_SZ, std::string("\0", 1));
    SetRaw("Zero", win::REG_SZ, std::string("0\0", 2));
    SetRaw("NoBytes", win::REG_BINARY, "");
    SetRaw("Bytes", win::REG_BINARY, "\x01");
    SetRaw("Expand", win::REG_EXPAND_SZ, std::string("%PATH%\0", 7));
    SetRegLong(key.get(), "LongZero", 0);
    SetRegLong(key.get(), "LongOne", 1);
    const struct {
        const char* name;
        bool empty;
    } cases[] = {{"Terminator", true}, {"Zero", false},    {"NoBytes", true}, {"Bytes", false},
                 {"Expand", true},     {"LongZero", true}, {"LongOne", false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(RegValueExists(key.get(), c.name)) << c.name;
        EXPECT_EQ(RegValueIsEmpty(key.get(), c.name), c.empty) << c.name;
    }
    EXPECT_FALSE(RegValueExists(key.get(), "Missing"));
    // A missing value is reported as absent by RegValueExists, but RegValueIsEmpty raises for it.
    EXPECT_THROW(RegValueIsEmpty(key.get(), "Missing"), vb::Error);
}

TEST_F(MRegistryTest, FailuresAreRaisedWithTheSystemCode) {
    try {
        CloseRegKey(0x1234);
        // Reached only if CloseRegKey did not raise.
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), win::ERROR_INVALID_HANDLE);
    }
    RegKey readOnly(win::HKEY_CURRENT_USER, "Software\\Mirrowen\\Test", win::KEY_READ);
    try {
        SetRegString(readOnly.get(), "Text", "x");
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), win::ERROR_ACCESS_DENIED);
    }
}

// The user must learn which store failed and why, not a bare code.
TEST(MRegistryStore, AFailureOfTheStoreItselfNamesTheStore) {
    testing_support::TempRegistry registry;
    // Overwrites the store file with text that is not a store, so opening any key fails in the
    // store itself, and the description names the file.
    std::ofstream(win::RegistryStoreFile()) << "the notes of another program, not a store";
    try {
        OpenRegKey(win::HKEY_CURRENT_USER, "Software\\Mirrowen\\Test", win::KEY_READ);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), win::ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(e.err().Description, "The registry store '" + win::RegistryStoreFile() +
                                           "' cannot be used: The registry store is damaged; it "
                                           "has been left as it is. (error 1015)");
    }
}

} // namespace
