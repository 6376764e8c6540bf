#pragma once
// The registry: hives of keys holding typed values, shared by every process
// of the user. Shaped like the platform's calls so that code reads as it was
// designed; every call returns a system error code (ERROR_SUCCESS on success)
// and never throws.
//
// Key and value names are Windows-1252 bytes, compared without regard to
// ASCII case and stored with the case they were created with. A sub-key path
// separates its keys with "\"; one trailing "\" is allowed. An empty or null
// value name means the key's default value.
//
// The store lives in RegistryFolder() (platform/win/Folders.h). Handles
// belong to the process and stay valid until closed or until the store is
// switched.

#include "platform/win/ErrorCodes.h"
#include "platform/win/Folders.h"
#include "platform/win/Types.h"

#include <string>

namespace win {

using HKEY = std::uint32_t;
using REGSAM = DWORD;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Access rights of a key handle.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM WRITE_DAC = 0x00040000;
inline constexpr REGSAM WRITE_OWNER = 0x00080000;
inline constexpr REGSAM SYNCHRONIZE = 0x00100000;
inline constexpr REGSAM STANDARD_RIGHTS_READ = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_WRITE = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_ALL = 0x001F0000;
inline constexpr REGSAM KEY_READ =
    (STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & ~SYNCHRONIZE;
inline constexpr REGSAM KEY_WRITE =
    (STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & ~SYNCHRONIZE;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS =
    (STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |
     KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK) &
    ~SYNCHRONIZE;
inline constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000;
inline constexpr REGSAM GENERIC_ALL = 0x10000000;
inline constexpr REGSAM GENERIC_EXECUTE = 0x20000000;
inline constexpr REGSAM GENERIC_WRITE = 0x40000000;
inline constexpr REGSAM GENERIC_READ = 0x80000000;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// RegCreateKeyEx options and dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Longest key name (one path element) and value name, in bytes.
inline constexpr DWORD MAX_KEY_NAME = 255;
inline constexpr DWORD MAX_VALUE_NAME = 16383;

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

// Opens the key, creating every missing key on the path. Creating needs
// KEY_CREATE_SUB_KEY on `hKey`. The class and security arguments are ignored.
LONG RegCreateKeyEx(HKEY hKey, const char* lpSubKey, DWORD Reserved, const char* lpClass,
                    DWORD dwOptions, REGSAM samDesired, const void* lpSecurityAttributes,
                    HKEY* phkResult, DWORD* lpdwDisposition);

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
LONG RegOpenKeyEx(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired,
                  HKEY* phkResult);

LONG RegCloseKey(HKEY hKey);

// With lpData null only the type and size are returned. A buffer smaller
// than the value gives ERROR_MORE_DATA with the size needed in *lpcbData.
LONG RegQueryValueEx(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType,
                     BYTE* lpData, DWORD* lpcbData);

// Stores the bytes as given: a string value's size includes its zero byte
// when the caller counts it.
LONG RegSetValueEx(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType,
                   const BYTE* lpData, DWORD cbData);

LONG RegDeleteValue(HKEY hKey, const char* lpValueName);

// Deletes a key that has no sub keys (ERROR_ACCESS_DENIED otherwise), with
// its values.
LONG RegDeleteKey(HKEY hKey, const char* lpSubKey);

// Values in the order they were first written; ERROR_NO_MORE_ITEMS past the
// last. *lpcchValueName is the name buffer's size including the zero byte
// and receives the name's length without it.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName,
                  DWORD* lpReserved, DWORD* lpType, BYTE* lpData, DWORD* lpcbData);

// Sub keys in alphabetical order, ignoring case; ERROR_NO_MORE_ITEMS past the
// last. Keys have no class and no recorded write time: both come back empty.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName, DWORD* lpReserved,
                  char* lpClass, DWORD* lpcchClass, FILETIME* lpftLastWriteTime);

// What an administrator does with a key's permissions: from now on, opening
// the key (`lpSubKey` under `hKey`) grants only the rights in `allowed`, and
// creating a sub key under it or deleting it needs KEY_CREATE_SUB_KEY or
// DELETE there. New keys allow everything.
LONG RegSetKeyAccess(HKEY hKey, const char* lpSubKey, REGSAM allowed);

// The store's file: "registry.db" in RegistryFolder().
std::string RegistryStoreFile();
// Whether the store can be used: ERROR_SUCCESS, or the code every registry
// call gives while it cannot (ERROR_BUSY while another program keeps it
// locked).
LONG RegistryStoreStatus();
// How many calls of this process (the program's and its libraries') have
// waited for another program's lock on the store until they gave it up;
// the calls after a give-up try once without waiting and do not count.
DWORD RegistryStoreGiveUps();
// What a program tells its user when the store cannot be used: the store's
// file and the error's text; empty when it can.
std::string RegistryStoreProblem();
// The same for a call that failed with `code`, when the code is a failure of
// the store itself (locked by another program, damaged, not a store,
// unreadable, full, at the file-size limit); empty for any other code.
std::string RegistryStoreProblem(LONG code);

} // namespace win
