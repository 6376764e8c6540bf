#pragma once
// A thin layer over the registry that turns every unexpected result into a
// raised error whose number is the system error code; a failure of the store
// itself is described by the store's file and the reason.

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

namespace corvane {

// Opens the key, creating it when missing.
win::HKEY OpenRegKey(win::HKEY root, const vb::String& subKey, win::REGSAM access);
// Opens the key only when it exists: a missing key raises
// ERROR_FILE_NOT_FOUND, and nothing is written to the store.
win::HKEY OpenExistingRegKey(win::HKEY root, const vb::String& subKey, win::REGSAM access);
void CloseRegKey(win::HKEY key);

// True when the value is present, of any type.
bool RegValueExists(win::HKEY key, const vb::String& name);
// A string holding only its terminator, a binary value of size 0, a 32-bit
// value 0 and a value of any other type are empty. A missing value raises.
bool RegValueIsEmpty(win::HKEY key, const vb::String& name);

void SetRegLong(win::HKEY key, const vb::String& name, std::int32_t value);
// The value when it is a 32-bit value, else the fallback.
std::int32_t GetRegLong(win::HKEY key, const vb::String& name, std::int32_t fallback);

// Writes the text with one zero byte after it.
void SetRegString(win::HKEY key, const vb::String& name, const vb::String& value);
// The value when it is a string value, without one trailing zero byte when
// it has one; else the fallback.
vb::String GetRegString(win::HKEY key, const vb::String& name, const vb::String& fallback);

// Closes the key when it goes out of scope.
class RegKey {
public:
    enum class Open { CreatingIt, OnlyIfItExists };
    RegKey(win::HKEY root, const vb::String& subKey, win::REGSAM access,
           Open open = Open::CreatingIt)
        : key_(open == Open::CreatingIt ? OpenRegKey(root, subKey, access)
                                        : OpenExistingRegKey(root, subKey, access)) {}
    ~RegKey() { win::RegCloseKey(key_); }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    win::HKEY get() const { return key_; }

private:
    win::HKEY key_;
};

} // namespace corvane
