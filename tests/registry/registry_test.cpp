/*
 * Exercises the win registry calls against a store kept in a temporary folder. The Registry
 * fixture points the store at a fresh folder before each test and resets it afterwards, and its
 * helpers wrap create, open, set, a two-step query and enumeration. Tests cover case folding of
 * paths and names, type and byte round trips, handle validity, rights from opening and from
 * RegSetKeyAccess, key deletion, enumeration order and buffer sizes, and switching folders.
 * Further tests cover the folder chosen from the environment, and store files that are corrupt,
 * damaged or belong to another program, which the tests open directly with sqlite.
 */
#include "platform/registry/Registry.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace win;

namespace {

class Registry : public testing::Test {
protected:
    // Every fixture test starts on its own empty store; TearDown passes an empty folder so the
    // folder is again taken from the environment, as SwitchingTheStoreClosesItsHandles shows.
    void SetUp() override { SetRegistryFolder(store_.path()); }
    void TearDown() override { SetRegistryFolder(""); }

    // A failed create fails the test but still returns, with key 0, so the caller's later steps
    // report their own errors.
    static HKEY Create(const char* path, REGSAM sam = KEY_ALL_ACCESS) {
        HKEY key = 0;
        EXPECT_EQ(
            RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, sam, nullptr, &key, nullptr),
            ERROR_SUCCESS)
            << path;
        return key;
    }

    static LONG Open(const char* path, REGSAM sam, HKEY& key) {
        return RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, sam, &key);
    }

    // The size passed is bytes.size(), so callers include any terminating zero themselves:
    // std::string("x", 2) stores two bytes.
    static LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
        return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()));
    }

    // The value's bytes, or nothing when the query fails.
    static std::optional<std::string> Get(HKEY key, const char* name, DWORD* type = nullptr) {
        // The first query passes no buffer and only learns the size; the second reads exactly that
        // many bytes, so a zero-length value yields an empty string rather than nullopt.
        DWORD size = 0;
        if (RegQueryValueEx(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string data(size, '\0');
        if (RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()),
                            &size) != ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }

    // Every name an enumeration call gives, from index 0 to the end.
    template <class EnumCall> static std::vector<std::string> Names(EnumCall call) {
        std::vector<std::string> names;
        // MAX_KEY_NAME + 1 leaves room for the longest name and its zero byte; size is reset each
        // round because every call overwrites it.
        char name[MAX_KEY_NAME + 1];
        for (DWORD i = 0;; ++i) {
            DWORD size = sizeof name;
            const LONG rc = call(i, name, &size);
            // Any failure other than reaching the end is reported through EXPECT_EQ, and the names
            // gathered so far are still returned.
            if (rc != ERROR_SUCCESS) {
                EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
                return names;
            }
            // The size returned on success excludes the zero byte, so the string is built from
            // exactly size characters.
            names.emplace_back(name, size);
        }
    }

    static std::vector<std::string> SubKeys(HKEY key) {
        return Names([key](DWORD i, char* name, DWORD* size) {
            return RegEnumKeyEx(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }

    static std::vector<std::string> ValueNames(HKEY key) {
        return Names([key](DWORD i, char* name, DWORD* size) {
            return RegEnumValue(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }

    testing_support::TempDir store_;
};

// A four-byte REG_DWORD payload shared by several tests.
const std::string kDword3("\x03\x00\x00\x00", 4);

TEST_F(Registry, KeyPathsAreCaseInsensitiveAndChecked) {
    const std::string longest(MAX_KEY_NAME, 'k');
    const std::string tooLong = longest + "k";
    // Each case creates or opens under HKEY_CURRENT_USER: a second create in other case opens the
    // existing key, a trailing backslash and the empty path open fine, a leading or doubled
    // backslash is a bad path, and a component of MAX_KEY_NAME characters is accepted while one
    // more is rejected by both create and open.
    struct Case {
        bool create;
        std::string path;
        LONG rc;
        DWORD disposition;
    } cases[] = {
        {true, "Software\\Mirrowen\\Corvane", ERROR_SUCCESS, REG_CREATED_NEW_KEY},
        {true, "SOFTWARE\\mirrowen\\corvane", ERROR_SUCCESS, REG_OPENED_EXISTING_KEY},
        {false, "software\\MIRROWEN\\Corvane\\", ERROR_SUCCESS, 0},
        {false, "Software\\Mirrowen\\Missing", ERROR_FILE_NOT_FOUND, 0},
        {false, "", ERROR_SUCCESS, 0},
        {true, "\\Software", ERROR_BAD_PATHNAME, 0},
        {true, "Software\\\\Mirrowen", ERROR_BAD_PATHNAME, 0},
        {true, "Software\\" + longest, ERROR_SUCCESS, REG_CREATED_NEW_KEY},
        {true, "Software\\" + tooLong, ERROR_INVALID_PARAMETER, 0},
        {false, "Software\\" + tooLong, ERROR_INVALID_PARAMETER, 0},
    };
    for (const Case& c : cases) {
        // Starting from a non-zero value checks that a failing call sets the handle to 0 rather
        // than leaving it untouched.
        HKEY key = 0xDEAD;
        DWORD disposition = 0;
        const LONG rc = c.create ? RegCreateKeyEx(HKEY_CURRENT_USER, c.path.c_str(), 0, nullptr, 0,
                                                  KEY_ALL_ACCESS, nullptr, &key, &disposition)
                                 : Open(c.path.c_str(), KEY_READ, key);
        EXPECT_EQ(rc, c.rc) << c.path;
        // Only creates pass a disposition pointer, so opens and failed creates must leave it at 0.
        EXPECT_EQ(disposition, c.disposition) << c.path;
        EXPECT_EQ(key != 0, rc == ERROR_SUCCESS) << c.path;
        if (key) {
            EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        }
    }
    // The first spelling of a key is the one kept.
    HKEY software = Create("Software");
    // Sub keys come back in case-insensitive order with the spelling of the first create: the run
    // of k letters sorts before the name starting with M, which a case-sensitive order would put
    // first.
    EXPECT_EQ(SubKeys(software), (std::vector<std::string>{longest, "Mirrowen"}));
    RegCloseKey(software);
}

TEST_F(Registry, HandlesAreValidUntilClosed) {
    HKEY key = Create("Software\\Handles");
    ASSERT_EQ(Set(key, "Value", REG_SZ, std::string("x", 2)), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // name and size are shared by both enumeration lambdas; every call here fails, so size never
    // needs resetting.
    char name[16];
    DWORD size = sizeof name;
    const std::vector<std::function<LONG(HKEY)>> calls = {
        [](HKEY k) { return RegCloseKey(k); },
        [](HKEY k) { return RegQueryValueEx(k, "Value", nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) { return Set(k, "Value", REG_SZ, "y"); },
        [](HKEY k) { return RegDeleteValue(k, "Value"); },
        [](HKEY k) { return RegDeleteKey(k, "Sub"); },
        [&](HKEY k) { return RegEnumValue(k, 0, name, &size, nullptr, nullptr, nullptr, nullptr); },
        [&](HKEY k) { return RegEnumKeyEx(k, 0, name, &size, nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) {
            HKEY sub = 0;
            return RegOpenKeyEx(k, "", 0, KEY_READ, &sub);
        },
    };
    // A local constant cast to HKEY, expected to be rejected just like the closed key, a null
    // handle and an arbitrary number.
    const HKEY HKEY_USERS = 0x80000003u;
    // All eight calls must refuse all four handles with ERROR_INVALID_HANDLE, so closing the
    // already-closed key a second time fails too.
    for (const HKEY bad : {key, HKEY(0), HKEY(12345), HKEY_USERS})
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i](bad), ERROR_INVALID_HANDLE) << "call " << i << " on " << bad;

    // Predefined keys need no opening and survive closing.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    // HKEY_CURRENT_USER still works after the close above, and the value written before is intact.
    EXPECT_EQ(Open("Software\\Handles", KEY_READ, key), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "Value"), std::string("x", 2));
    RegCloseKey(key);

    // A null result pointer is a parameter error rather than an invalid handle.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, ValuesKeepTypeAndBytes) {
    // Values are stored with exactly the bytes given: REG_SZ keeps its zero byte, a REG_DWORD may
    // be two bytes, REG_BINARY may be empty, a type with no named constant is kept as is, and the
    // empty name is the default value.
    struct Case {
        const char* name;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"Text", REG_SZ, std::string("abc", 4)},
        {"Only terminator", REG_SZ, std::string(1, '\0')},
        {"Windows-1252", REG_SZ, std::string("caf\xe9 \x80", 7)},
        {"Expandable", REG_EXPAND_SZ, std::string("%TEMP%\\x", 9)},
        {"Number", REG_DWORD, kDword3},
        {"Short number", REG_DWORD, std::string("\x01\x02", 2)},
        {"Bytes", REG_BINARY, std::string("\x00\xff\x00\x10", 4)},
        {"Empty bytes", REG_BINARY, ""},
        {"Odd type", 11, "q"},
        {"", REG_SZ, std::string("default", 8)},
    };
    HKEY key = Create("Software\\Values");
    for (const Case& c : cases)
        ASSERT_EQ(Set(key, c.name, c.type, c.bytes), ERROR_SUCCESS) << c.name;
    RegCloseKey(key);

    ASSERT_EQ(Open("Software\\Values", KEY_READ, key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        // 99 and 0 are placeholders the size-only query must overwrite with the stored type and
        // length.
        DWORD type = 99;
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(size, c.bytes.size()) << c.name;
        EXPECT_EQ(Get(key, c.name), c.bytes) << c.name;

        // One byte short: more data, the size needed, the buffer untouched.
        if (c.bytes.empty()) continue;
        // For "Text", 4 bytes with the zero, the buffer is three '#' characters; the query returns
        // ERROR_MORE_DATA, sets size to 4 and must leave all three '#' in place.
        std::string small(c.bytes.size() - 1, '#');
        size = static_cast<DWORD>(small.size());
        BYTE* data = reinterpret_cast<BYTE*>(small.data());
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
        EXPECT_EQ(size, c.bytes.size()) << c.name;
        EXPECT_EQ(small, std::string(c.bytes.size() - 1, '#')) << c.name;
    }
    // The default value answers to a null name as well.
    EXPECT_EQ(Get(key, nullptr), std::string("default", 8));
    // A data buffer without a size pointer is rejected, since the call cannot know how much room
    // there is.
    BYTE byte = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, nullptr, &byte, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    HKEY key = Create("Software\\Names");
    ASSERT_EQ(Set(key, "LogPath", REG_SZ, std::string("a", 2)), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "Other", REG_DWORD, kDword3), ERROR_SUCCESS);
    // A second spelling replaces the type and data of the existing value instead of adding a new
    // one.
    ASSERT_EQ(Set(key, "LOGPATH", REG_BINARY, "bc"), ERROR_SUCCESS);

    DWORD type = 0;
    EXPECT_EQ(Get(key, "logpath", &type), "bc");
    EXPECT_EQ(type, REG_BINARY);
    // Values enumerate in the order first set, not sorted, under the spelling first used.
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"LogPath", "Other"}));
    RegCloseKey(key);
}

TEST_F(Registry, MissingAndDeletedValues) {
    HKEY key = Create("Software\\Delete");
    ASSERT_EQ(Set(key, "Here", REG_DWORD, kDword3), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Absent", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(key, "Absent"), ERROR_FILE_NOT_FOUND);
    // Deleting matches the name without case, so "HERE" removes "Here".
    EXPECT_EQ(RegDeleteValue(key, "HERE"), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "Here"), std::nullopt);
    EXPECT_EQ(RegDeleteValue(key, "Here"), ERROR_FILE_NOT_FOUND);

    // One character over MAX_VALUE_NAME is rejected when setting.
    const std::string tooLong(MAX_VALUE_NAME + 1, 'v');
    EXPECT_EQ(Set(key, tooLong.c_str(), REG_SZ, "x"), ERROR_INVALID_PARAMETER);
    // A null data pointer is rejected when a size is given but accepted with size 0, storing an
    // empty value.
    EXPECT_EQ(RegSetValueEx(key, "Null", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, "Null", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "Null"), "");
    RegCloseKey(key);
}

TEST_F(Registry, HandlesAllowOnlyTheRightsTheyWereOpenedWith) {
    // Existing is made before the cases run, so creating it through a read-only handle only opens
    // it.
    HKEY setup = Create("Software\\Access\\Existing");
    RegCloseKey(setup);
    setup = Create("Software\\Access");
    ASSERT_EQ(Set(setup, "V", REG_DWORD, kDword3), ERROR_SUCCESS);
    RegCloseKey(setup);

    using Call = std::function<LONG(HKEY)>;
    const Call query = [](HKEY k) {
        return RegQueryValueEx(k, "V", nullptr, nullptr, nullptr, nullptr);
    };
    const Call set = [](HKEY k) { return Set(k, "V", REG_DWORD, kDword3); };
    const Call removeMissing = [](HKEY k) { return RegDeleteValue(k, "Missing"); };
    const Call enumValues = [](HKEY k) {
        char name[8];
        DWORD size = sizeof name;
        return RegEnumValue(k, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
    };
    const Call enumKeys = [](HKEY k) {
        char name[16];
        DWORD size = sizeof name;
        return RegEnumKeyEx(k, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
    };
    // path is a string literal, so capturing the pointer in the returned Call stays valid.
    const auto createSub = [](const char* path) {
        return Call([path](HKEY k) {
            HKEY sub = 0;
            // Creating needs create rights only when the sub key is missing; an existing one,
            // matched without case, is just opened, so KEY_READ is enough.
            const LONG rc =
                RegCreateKeyEx(k, path, 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr);
            RegCloseKey(sub);
            return rc;
        });
    };
    // Rights are checked per call, not at open: KEY_READ allows queries and both enumerations but
    // no writes, while KEY_WRITE allows set, delete and create but not query or key enumeration.
    // Deleting a missing value through KEY_WRITE passes the rights check and reports
    // ERROR_FILE_NOT_FOUND.
    struct Case {
        const char* opened;
        REGSAM sam;
        const char* call;
        Call run;
        LONG rc;
    } cases[] = {
        {"KEY_READ", KEY_READ, "query", query, ERROR_SUCCESS},
        {"KEY_READ", KEY_READ, "set", set, ERROR_ACCESS_DENIED},
        {"KEY_READ", KEY_READ, "delete value", removeMissing, ERROR_ACCESS_DENIED},
        {"KEY_READ", KEY_READ, "enum values", enumValues, ERROR_SUCCESS},
        {"KEY_READ", KEY_READ, "enum keys", enumKeys, ERROR_SUCCESS},
        {"KEY_READ", KEY_READ, "create missing", createSub("New"), ERROR_ACCESS_DENIED},
        {"KEY_READ", KEY_READ, "create existing", createSub("existing"), ERROR_SUCCESS},
        {"KEY_WRITE", KEY_WRITE, "query", query, ERROR_ACCESS_DENIED},
        {"KEY_WRITE", KEY_WRITE, "set", set, ERROR_SUCCESS},
        {"KEY_WRITE", KEY_WRITE, "delete value", removeMissing, ERROR_FILE_NOT_FOUND},
        {"KEY_WRITE", KEY_WRITE, "enum keys", enumKeys, ERROR_ACCESS_DENIED},
        {"KEY_WRITE", KEY_WRITE, "create missing", createSub("New"), ERROR_SUCCESS},
        {"KEY_QUERY_VALUE", KEY_QUERY_VALUE, "enum keys", enumKeys, ERROR_ACCESS_DENIED},
        {"KEY_SET_VALUE", KEY_SET_VALUE, "create missing", createSub("Newer"), ERROR_ACCESS_DENIED},
        {"GENERIC_READ", GENERIC_READ, "query", query, ERROR_SUCCESS},
        {"GENERIC_READ", GENERIC_READ, "set", set, ERROR_ACCESS_DENIED},
        {"KEY_ALL_ACCESS", KEY_ALL_ACCESS, "set", set, ERROR_SUCCESS},
        {"KEY_ALL_ACCESS", KEY_ALL_ACCESS, "enum keys", enumKeys, ERROR_SUCCESS},
    };
    // Each case opens a new handle with its own rights, so one case's handle never affects the
    // next.
    for (const Case& c : cases) {
        HKEY key = 0;
        ASSERT_EQ(Open("Software\\Access", c.sam, key), ERROR_SUCCESS) << c.opened;
        EXPECT_EQ(c.run(key), c.rc) << c.call << " through " << c.opened;
        RegCloseKey(key);
    }
}

TEST_F(Registry, KeyPermissionsLimitWhatOpeningGrants) {
    HKEY key = Create("Software\\Locked");
    ASSERT_EQ(Set(key, "V", REG_DWORD, kDword3), ERROR_SUCCESS);
    RegCloseKey(key);
    // Lowers the most any later open of this key may obtain to KEY_READ, whatever spelling of the
    // path is used.
    ASSERT_EQ(RegSetKeyAccess(HKEY_CURRENT_USER, "Software\\Locked", KEY_READ), ERROR_SUCCESS);

    // Each requested set of rights is checked against that limit by both open and create of the
    // existing key; MAXIMUM_ALLOWED succeeds with whatever the limit permits.
    struct Case {
        REGSAM sam;
        LONG rc;
    } cases[] = {
        {KEY_READ, ERROR_SUCCESS},
        {KEY_QUERY_VALUE, ERROR_SUCCESS},
        {KEY_WRITE, ERROR_ACCESS_DENIED},
        {KEY_SET_VALUE, ERROR_ACCESS_DENIED},
        {KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
        {GENERIC_WRITE, ERROR_ACCESS_DENIED},
        {MAXIMUM_ALLOWED, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        key = 0;
        EXPECT_EQ(Open("software\\locked", c.sam, key), c.rc) << std::hex << c.sam;
        DWORD disposition = 0;
        HKEY created = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Locked", 0, nullptr, 0, c.sam,
                                 nullptr, &created, &disposition),
                  c.rc)
            << std::hex << c.sam;
        RegCloseKey(key);
        RegCloseKey(created);
    }

    // The most that is allowed is reading.
    ASSERT_EQ(Open("Software\\Locked", MAXIMUM_ALLOWED, key), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "V"), kDword3);
    EXPECT_EQ(Set(key, "V", REG_DWORD, kDword3), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // No sub keys can be made below it, and it cannot be deleted.
    HKEY sub = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Locked\\Sub", 0, nullptr, 0, KEY_READ,
                             nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Locked"), ERROR_ACCESS_DENIED);
    // The root cannot be restricted, and restricting a missing key reports not found.
    EXPECT_EQ(RegSetKeyAccess(HKEY_CURRENT_USER, "", KEY_READ), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetKeyAccess(HKEY_CURRENT_USER, "Software\\Absent", KEY_READ),
              ERROR_FILE_NOT_FOUND);

    // Giving the rights back restores everything.
    ASSERT_EQ(RegSetKeyAccess(HKEY_CURRENT_USER, "Software\\Locked", KEY_ALL_ACCESS),
              ERROR_SUCCESS);
    // With full rights back, the key, which has a value but no sub keys, can be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Locked"), ERROR_SUCCESS);
}

TEST_F(Registry, DeletingKeys) {
    HKEY child = Create("Software\\Parent\\Child");
    HKEY parent = Create("Software\\Parent");
    ASSERT_EQ(Set(parent, "Kept", REG_DWORD, kDword3), ERROR_SUCCESS);
    ASSERT_EQ(Set(child, "Gone", REG_DWORD, kDword3), ERROR_SUCCESS);

    // The cases run in order and depend on each other: Parent cannot be deleted while Child
    // exists, empty or null paths are parameter errors, "CHILD" removes Child through the parent
    // handle, and a second delete then finds nothing.
    struct Case {
        HKEY base;
        const char* path;
        LONG rc;
    } cases[] = {
        {HKEY_CURRENT_USER, "Software\\Parent", ERROR_ACCESS_DENIED}, // has a sub key
        {HKEY_CURRENT_USER, "Software\\Parent\\Absent", ERROR_FILE_NOT_FOUND},
        {HKEY_CURRENT_USER, "", ERROR_INVALID_PARAMETER},
        {HKEY_CURRENT_USER, nullptr, ERROR_INVALID_PARAMETER},
        {parent, "CHILD", ERROR_SUCCESS},
        {parent, "Child", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegDeleteKey(c.base, c.path), c.rc) << (c.path ? c.path : "(null)");
    // Deleting the child leaves the parent's own values in place.
    EXPECT_EQ(Get(parent, "Kept"), kDword3);

    // A handle to a deleted key reports that; a new key of the same name is
    // a different key with no values.
    EXPECT_EQ(RegQueryValueEx(child, "Gone", nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(Set(child, "New", REG_DWORD, kDword3), ERROR_KEY_DELETED);
    // Recreating the path yields a new empty key; the old handle keeps reporting ERROR_KEY_DELETED
    // rather than reaching the new key.
    HKEY again = Create("Software\\Parent\\Child");
    EXPECT_EQ(Get(again, "Gone"), std::nullopt);
    EXPECT_EQ(RegQueryValueEx(child, "Gone", nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    // A handle to a deleted key can still be closed normally.
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    RegCloseKey(again);
    RegCloseKey(parent);
}

TEST_F(Registry, EnumerationOrderAndBuffers) {
    HKEY key = Create("Software\\Enum");
    // Sub keys are made out of order and in mixed case, to show that enumeration sorts them
    // without regard to case.
    for (const char* name : {"beta", "Alpha", "gamma"})
        RegCloseKey(Create((std::string("Software\\Enum\\") + name).c_str()));
    for (const char* name : {"z", "a", "m"})
        ASSERT_EQ(Set(key, name, REG_SZ, std::string(name, 2)), ERROR_SUCCESS);
    // "Z" matches "z" without case, so this gives z three bytes of data without adding a fourth
    // value or moving z from first place.
    ASSERT_EQ(Set(key, "Z", REG_SZ, std::string("zz", 3)), ERROR_SUCCESS);

    EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"z", "a", "m"}));

    char name[8] = "#######";
    DWORD size = 5; // "Alpha" and its zero byte need 6
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    size = 6;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // On success the reported size excludes the zero byte: 5 for "Alpha".
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(name, "Alpha");

    DWORD type = 0;
    BYTE data[8];
    // A 2-byte data buffer for z's 3 bytes gives ERROR_MORE_DATA and sets dataSize to the 3
    // needed.
    DWORD dataSize = 2;
    size = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &size, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 3u);
    dataSize = sizeof data;
    size = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &size, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), dataSize), std::string("zz", 3));
    EXPECT_EQ(type, REG_SZ);

    // Index 3 is one past the last of three sub keys and of three values.
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValue(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, SwitchingTheStoreClosesItsHandles) {
    HKEY key = Create("Software\\Switch");
    ASSERT_EQ(Set(key, "Where", REG_SZ, "first"), ERROR_SUCCESS);

    testing_support::TempDir other;
    // Switching folders invalidates every handle from the previous store: queries fail and closing
    // reports ERROR_INVALID_HANDLE.
    SetRegistryFolder(other.path());
    EXPECT_EQ(Get(key, "Where"), std::nullopt);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    HKEY probe = 0;
    // The new folder's store is empty, so the key made in the first store is not found.
    EXPECT_EQ(Open("Software\\Switch", KEY_READ, probe), ERROR_FILE_NOT_FOUND);

    // With no explicit folder the environment decides.
    SetRegistryFolder("");
    // With no explicit folder, the variable points back at the fixture's first store, whose data
    // is still on disk.
    ASSERT_EQ(setenv("CORVANE_REGISTRY", store_.path().c_str(), 1), 0);
    ASSERT_EQ(Open("Software\\Switch", KEY_READ, probe), ERROR_SUCCESS);
    EXPECT_EQ(Get(probe, "Where"), "first");
    RegCloseKey(probe);
}

TEST(RegistryFolder, FollowsTheEnvironment) {
    // The cases trace the order: a non-empty registry variable wins, with its trailing slash
    // dropped; otherwise an absolute XDG_CONFIG_HOME, minus its slash, gets a fixed sub folder; an
    // empty registry variable and a relative XDG path both fall through to that sub folder under
    // HOME/.config.
    struct Case {
        const char* registry;
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/srv/reg/", "/cfg", "/home/u", "/srv/reg"},
        {nullptr, "/cfg/", "/home/u", "/cfg/corvane"},
        {"", "relative", "/home/u", "/home/u/.config/corvane"},
        {nullptr, nullptr, "/home/v", "/home/v/.config/corvane"},
    };
    const auto restore = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const auto get = [](const char* name) {
        const char* value = getenv(name);
        return std::string(value ? value : "");
    };
    // Saved as strings so they can be restored afterwards; an unset variable saves as empty.
    const std::string saved[] = {get("CORVANE_REGISTRY"), get("XDG_CONFIG_HOME"), get("HOME")};
    for (const Case& c : cases) {
        restore("CORVANE_REGISTRY", c.registry);
        restore("XDG_CONFIG_HOME", c.xdg);
        restore("HOME", c.home);
        EXPECT_EQ(RegistryFolder(), c.folder);
        // In every case WindowsFolder is the registry folder plus /windows.
        EXPECT_EQ(WindowsFolder(), c.folder + "/windows");
    }
    SetRegistryFolder("/explicit/");
    // An explicit folder beats the environment and also loses its trailing slash.
    EXPECT_EQ(RegistryFolder(), "/explicit");
    SetRegistryFolder("");
    // The registry variable may be set back to empty, which the third case shows acts like unset
    // for choosing the folder.
    restore("CORVANE_REGISTRY", saved[0].c_str());
    restore("XDG_CONFIG_HOME", saved[1].empty() ? nullptr : saved[1].c_str());
    restore("HOME", saved[2].c_str());
}

// The whole file as raw bytes; a missing file gives an empty string, because the stream fails and
// the range is empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RegistryStore, AStoreThatCannotBeReadIsReportedAndLeftAlone) {
    const std::string garbage = "this is not a registry store, but somebody's file\n";
    // Each case makes the store unusable a different way; create, open and set must all fail with
    // the case's code, and the key must remain 0.
    struct Case {
        const char* what;
        std::function<void(const testing_support::TempDir&)> prepare;
        std::string folder; // relative to the scratch folder
        LONG rc;
    } cases[] = {
        {"corrupt file",
         [&](const testing_support::TempDir& f) {
             // The temporary ofstream writes and closes the file before the store is ever opened.
             std::ofstream(f.file("registry.db")) << garbage;
         },
         "", ERROR_REGISTRY_CORRUPT},
        {"store is a folder",
         [](const testing_support::TempDir& f) {
             std::filesystem::create_directory(f.file("registry.db"));
         },
         "", ERROR_REGISTRY_IO_FAILED},
        {"folder is a file",
         [](const testing_support::TempDir& f) { std::ofstream(f.file("file")) << "x"; }, "/file",
         ERROR_REGISTRY_IO_FAILED},
    };
    for (const Case& c : cases) {
        testing_support::TempDir scratch;
        c.prepare(scratch);
        // In the third case the folder path names a regular file, not a directory.
        SetRegistryFolder(scratch.path() + c.folder);
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  c.rc)
            << c.what;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), c.rc) << c.what;
        const BYTE data[4] = {};
        EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "V", 0, REG_DWORD, data, 4), c.rc) << c.what;
        EXPECT_EQ(key, 0u);
    }
    testing_support::TempDir scratch;
    std::ofstream(scratch.file("registry.db")) << garbage;
    SetRegistryFolder(scratch.path());
    // Even a delete on a corrupt store reports the corruption, and the file is left byte for byte
    // as it was.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(ReadFile(scratch.file("registry.db")), garbage);
    SetRegistryFolder("");
}

// Runs SQL on a database file directly, as another program would.
void RunSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs every statement in the string, so one argument can create tables and set
    // user_version.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The number of the first page of a table or index of the store.
long RootPage(const std::string& file, const char* name) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    // Stays 0 when the file cannot be opened, the statement cannot be prepared or no schema row
    // has that name.
    long page = 0;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &query,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(query, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(query) == SQLITE_ROW) page = sqlite3_column_int(query, 0);
    }
    // sqlite3_finalize and sqlite3_close accept null, so this cleanup runs on every path.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return page;
}

// A store whose key index no longer matches its keys: the index page's
// copy of a name is changed, the key's own row is not. Reading through the
// index finds nothing; writing would add a second "Software" key.
TEST(RegistryStore, ADamagedStoreIsRefusedAndNeverWritten) {
    testing_support::TempDir scratch;
    SetRegistryFolder(scratch.path());
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Damaged", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    testing_support::TempDir elsewhere;
    // Pointing the registry at another folder closes the first store, so its file can be edited
    // from outside.
    SetRegistryFolder(elsewhere.path());
    ASSERT_EQ(RegistryStoreStatus(), ERROR_SUCCESS); // the old store is closed, all in its file

    const std::string file = scratch.file("registry.db");
    // sqlite names the index it makes for a table's first UNIQUE or PRIMARY KEY constraint
    // sqlite_autoindex_ plus the table name plus _1; here that indexes reg_key.
    const long page = RootPage(file, "sqlite_autoindex_reg_key_1");
    ASSERT_GT(page, 1);
    std::string bytes = ReadFile(file);
    // Uses a 4096-byte page size; pages are numbered from 1, so page 3 spans bytes 8192 up to
    // 12288.
    const std::size_t pageSize = 4096;
    ASSERT_GE(bytes.size(), page * pageSize);
    // The lowercase name is searched because the index holds the folded name; the first match at
    // or after the page start is used and must lie within that page.
    const std::size_t at = bytes.find("software", (page - 1) * pageSize);
    ASSERT_LT(at, page * pageSize) << "the index page holds the folded name";
    // One changed byte makes the index disagree with the row, while the file still opens as a
    // database.
    bytes[at] = 'x';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    SetRegistryFolder(scratch.path());
    // Reads are refused as well as writes, so nothing is answered from the mismatched index.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
              ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_REGISTRY_CORRUPT);
    const BYTE data[4] = {};
    EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "V", 0, REG_DWORD, data, 4), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegistryStoreStatus(), ERROR_REGISTRY_CORRUPT);
    const std::string problem = RegistryStoreProblem();
    EXPECT_NE(problem.find("'" + file + "'"), std::string::npos) << problem;
    EXPECT_NE(problem.find("The registry store is damaged"), std::string::npos) << problem;
    SetRegistryFolder("");
    // After switching away, the file must still equal the edited bytes and no -wal file may exist,
    // so nothing was written.
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
}

// Another program's database where the store should be is not changed in
// any way, not even switched to the store's journal mode.
TEST(RegistryStore, AnotherProgramsDatabaseIsLeftAsItIs) {
    // Three foreign databases: unrelated tables, the store's table names with another
    // user_version, and the store's user_version without its tables; each must be refused with
    // ERROR_BADDB.
    const char* const databases[] = {
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES(1, 'a');",
        // Our tables' names, but not our version.
        "CREATE TABLE reg_key(id); CREATE TABLE reg_value(key); PRAGMA user_version = 7;",
        // Our version, but not our tables.
        "CREATE TABLE things(id); PRAGMA user_version = 1;",
    };
    for (const char* sql : databases) {
        testing_support::TempDir scratch;
        const std::string file = scratch.file("registry.db");
        RunSql(file, sql);
        // Taken before the store touches the file, so any change, including a journal mode switch,
        // shows up in the comparison.
        const std::string before = ReadFile(file);
        SetRegistryFolder(scratch.path());
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_BADDB)
            << sql;
        EXPECT_EQ(RegistryStoreStatus(), ERROR_BADDB);
        SetRegistryFolder("");
        EXPECT_EQ(ReadFile(file), before) << sql;
        // No -wal file shows the store's journal mode was never applied.
        EXPECT_FALSE(std::filesystem::exists(file + "-wal")) << sql;
    }
}

TEST(RegistryStore, ASoundStoreHasNoProblemToReport) {
    testing_support::TempDir scratch;
    SetRegistryFolder(scratch.path());
    EXPECT_EQ(RegistryStoreStatus(), ERROR_SUCCESS);
    EXPECT_EQ(RegistryStoreProblem(), "");
    // The store file is registry.db directly inside the chosen folder, and a fresh folder has no
    // problem to report.
    EXPECT_EQ(RegistryStoreFile(), scratch.file("registry.db"));
    SetRegistryFolder("");
}

} // namespace
