#pragma once
// The add-in's registry helpers, shared with the registration utility. Every
// registry result goes to the program's handler `goErrorHandler`: a failure
// becomes an ordinary error of the program, logged and decided like any
// other, and the failing helper then leaves with the empty value of its
// result. Missing keys and values are no failures: keys are created on
// open, and reads of missing values return the caller's default.

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

#include <cstdint>

namespace MXRegistry {

// Opens the sub key, creating it when missing.
win::HKEY OpenRegKey(win::HKEY hKey, const vb::String& SubKey, win::REGSAM samDesired);
void CloseRegKey(win::HKEY hKey);

bool RegValueExists(win::HKEY hKey, const vb::String& ValueName);
// A 32-bit value of 4 bytes, else the default.
std::int32_t GetRegLong(win::HKEY hKey, const vb::String& ValueName, std::int32_t Default);
void SetRegLong(win::HKEY hKey, const vb::String& ValueName, std::int32_t Value);
// A string value without its terminating zero byte, else the default.
vb::String GetRegString(win::HKEY hKey, const vb::String& ValueName, const vb::String& Default);
// Writes the text followed by one zero byte.
void SetRegString(win::HKEY hKey, const vb::String& ValueName, const vb::String& Value);
// Deleting a missing value is no error.
void DeleteRegValue(win::HKEY hKey, const vb::String& ValueName);

// For the registration utility: whether the sub key exists and can be
// opened for reading (a key the user may not read counts as missing), and
// deleting it (a missing key is no error).
bool RegKeyExists(win::HKEY hKey, const vb::String& SubKey);
void DeleteRegKey(win::HKEY hKey, const vb::String& SubKey);

} // namespace MXRegistry
