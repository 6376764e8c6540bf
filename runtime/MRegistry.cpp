/*
 * Wraps the registry calls so each returns a plain value or raises an error. Check and Fail turn a
 * bad result into a raised error that carries the text from RegistryStoreProblem. QueryInfo asks
 * only for a value's type and size. The getters call QueryInfo first and read the data only when
 * the type and size fit; otherwise they return the caller's fallback. Opening and closing keys go
 * through the same checks.
 */
#include "runtime/MRegistry.h"

#include <vector>

namespace corvane {

namespace {

// A failure of the store itself names the store and the reason: the user
// must learn which file is damaged or held by another program.
[[noreturn]] void Fail(win::LONG result) {
    // The raised number is the system result code itself.
    vb::Raise(result, {}, win::RegistryStoreProblem(result));
}

void Check(win::LONG result) {
    if (result != win::ERROR_SUCCESS) Fail(result);
}

// Type and size of a value. "More data" is no failure, nor, when
// `missingIsOk`, a missing value; anything else is raised.
struct ValueInfo {
    win::LONG result;
    // The defaults stand whenever the call fills in nothing, for example for a missing value.
    win::DWORD type = win::REG_NONE;
    win::DWORD size = 0;
};

ValueInfo QueryInfo(win::HKEY key, const vb::String& name, bool missingIsOk) {
    ValueInfo info{};
    // With no data buffer, only the type and size are asked for, which is why ERROR_MORE_DATA is
    // accepted below.
    info.result = win::RegQueryValueEx(key, name.c_str(), nullptr, &info.type, nullptr, &info.size);
    const bool ok = info.result == win::ERROR_SUCCESS || info.result == win::ERROR_MORE_DATA ||
                    (missingIsOk && info.result == win::ERROR_FILE_NOT_FOUND);
    if (!ok) Fail(info.result);
    return info;
}

std::int32_t ReadLong(win::HKEY key, const vb::String& name) {
    std::int32_t value = 0;
    // The size starts at 4. A larger stored value returns ERROR_MORE_DATA, which Check raises, so
    // callers check the type and size first.
    win::DWORD size = sizeof value;
    Check(win::RegQueryValueEx(key, name.c_str(), nullptr, nullptr,
                               reinterpret_cast<win::BYTE*>(&value), &size));
    return value;
}

} // namespace

win::HKEY OpenRegKey(win::HKEY root, const vb::String& subKey, win::REGSAM access) {
    win::HKEY key = 0;
    win::DWORD disposition = 0;
    // Opens the key if it exists and creates it otherwise; the option makes a created key
    // persistent.
    Check(win::RegCreateKeyEx(root, subKey.c_str(), 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                              access, nullptr, &key, &disposition));
    return key;
}

win::HKEY OpenExistingRegKey(win::HKEY root, const vb::String& subKey, win::REGSAM access) {
    win::HKEY key = 0;
    Check(win::RegOpenKeyEx(root, subKey.c_str(), 0, access, &key));
    return key;
}

void CloseRegKey(win::HKEY key) {
    Check(win::RegCloseKey(key));
}

bool RegValueExists(win::HKEY key, const vb::String& name) {
    win::DWORD size = 0;
    const win::LONG result =
        win::RegQueryValueEx(key, name.c_str(), nullptr, nullptr, nullptr, &size);
    if (result == win::ERROR_SUCCESS || result == win::ERROR_MORE_DATA) return true;
    if (result == win::ERROR_FILE_NOT_FOUND) return false;
    // Fail never returns, so no return statement follows.
    Fail(result);
}

bool RegValueIsEmpty(win::HKEY key, const vb::String& name) {
    const ValueInfo info = QueryInfo(key, name, false);
    switch (info.type) {
    case win::REG_SZ:
        // Size 1 is exactly the single terminator byte that SetRegString writes for an empty text.
        return info.size == 1;
    case win::REG_BINARY:
        return info.size == 0;
    case win::REG_DWORD:
        return ReadLong(key, name) == 0;
    default:
        // Other types, such as expandable or multi-string values, count as empty whatever they
        // hold.
        return true;
    }
}

void SetRegLong(win::HKEY key, const vb::String& name, std::int32_t value) {
    Check(win::RegSetValueEx(key, name.c_str(), 0, win::REG_DWORD,
                             reinterpret_cast<const win::BYTE*>(&value), sizeof value));
}

std::int32_t GetRegLong(win::HKEY key, const vb::String& name, std::int32_t fallback) {
    const ValueInfo info = QueryInfo(key, name, true);
    // Only a 4-byte DWORD is read; a string value "5" or a missing value returns the fallback.
    if (info.result != win::ERROR_FILE_NOT_FOUND && info.type == win::REG_DWORD && info.size == 4)
        return ReadLong(key, name);
    return fallback;
}

void SetRegString(win::HKEY key, const vb::String& name, const vb::String& value) {
    Check(win::RegSetValueEx(key, name.c_str(), 0, win::REG_SZ,
                             reinterpret_cast<const win::BYTE*>(value.c_str()),
                             static_cast<win::DWORD>(value.size() + 1)));
}

vb::String GetRegString(win::HKEY key, const vb::String& name, const vb::String& fallback) {
    const ValueInfo info = QueryInfo(key, name, true);
    if (info.result == win::ERROR_FILE_NOT_FOUND || info.type != win::REG_SZ) return fallback;
    // A string of size 0 gives an empty text, not the fallback.
    if (info.size == 0) return {};
    std::vector<win::BYTE> data(info.size);
    win::DWORD size = info.size;
    // The call sets size to the bytes actually read, which builds the text below.
    Check(win::RegQueryValueEx(key, name.c_str(), nullptr, nullptr, data.data(), &size));
    vb::String text(reinterpret_cast<const char*>(data.data()), size);
    // Drop the terminator when the writer stored one, never a real character.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

} // namespace corvane
