#include "util/MXRegistry.h"

#include "runtime/client/ErrorBlock.h"

namespace MXRegistry {

namespace {

const char* const msModule = "MXRegistry";

corvane::IErrorHandler& Handler() {
    if (!goErrorHandler) vb::Raise(91); // the program's start-up has not run
    return *goErrorHandler;
}

// The call must succeed: any other result is raised by the handler as its
// failed-call error. A registry result carries its own code, so no last
// system error is passed along.
void Must(win::LONG lResult) {
    vb::ErrObject err;
    Handler().HandleAPIError(err, cvnAPILong, lResult);
}

// Success and the tolerated codes pass; any other result is raised by the
// handler, with the result's text (the call's own code is its system error).
// Returns the code that passed.
std::int32_t Tolerate(win::LONG lResult, std::int32_t lCode1, corvane::OptionalLong lCode2 = {}) {
    corvane::IErrorHandler& handler = Handler();
    vb::ErrObject err;
    err.LastDllError = lResult;
    handler.CacheAPIError(err, cvnAPILong, lResult);
    handler.CheckAPIReturnValue(lCode1, lCode2);
    return handler.APIReturnValue();
}

struct ValueInfo {
    std::int32_t lResult = 0;
    win::DWORD lType = win::REG_NONE;
    win::DWORD lSize = 0;
};

// Type and size of a value; a missing one is tolerated.
ValueInfo QueryValue(win::HKEY hKey, const vb::String& ValueName) {
    ValueInfo info;
    const win::LONG lResult =
        win::RegQueryValueEx(hKey, ValueName.c_str(), nullptr, &info.lType, nullptr, &info.lSize);
    info.lResult = Tolerate(lResult, win::ERROR_FILE_NOT_FOUND, win::ERROR_MORE_DATA);
    return info;
}

bool Found(const ValueInfo& info) {
    return info.lResult != win::ERROR_FILE_NOT_FOUND;
}

// Writes a value of the given bytes.
void SetValue(win::HKEY hKey, const vb::String& ValueName, win::DWORD lType, const void* pData,
              win::DWORD lSize) {
    Must(win::RegSetValueEx(hKey, ValueName.c_str(), 0, lType, static_cast<const win::BYTE*>(pData),
                            lSize));
}

} // namespace

win::HKEY OpenRegKey(win::HKEY hKey, const vb::String& SubKey, win::REGSAM samDesired) {
    win::HKEY result = 0;
    corvane::Procedure proc(msModule, "OpenRegKey");
    proc.Run([&] {
        win::HKEY hOpened = 0;
        win::DWORD lDisposition = 0;
        Must(win::RegCreateKeyEx(hKey, SubKey.c_str(), 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                                 samDesired, nullptr, &hOpened, &lDisposition));
        result = hOpened;
    });
    return result;
}

void CloseRegKey(win::HKEY hKey) {
    corvane::Procedure proc(msModule, "CloseRegKey");
    proc.Run([&] { Must(win::RegCloseKey(hKey)); });
}

bool RegValueExists(win::HKEY hKey, const vb::String& ValueName) {
    bool result = false;
    corvane::Procedure proc(msModule, "RegValueExists");
    proc.Run([&] {
        win::DWORD lSize = 0;
        const win::LONG lResult =
            win::RegQueryValueEx(hKey, ValueName.c_str(), nullptr, nullptr, nullptr, &lSize);
        result = Tolerate(lResult, win::ERROR_MORE_DATA, win::ERROR_FILE_NOT_FOUND) !=
                 win::ERROR_FILE_NOT_FOUND;
    });
    return result;
}

std::int32_t GetRegLong(win::HKEY hKey, const vb::String& ValueName, std::int32_t Default) {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, "GetRegLong");
    proc.Run([&] {
        const ValueInfo info = QueryValue(hKey, ValueName);
        if (!Found(info) || info.lType != win::REG_DWORD || info.lSize != 4) {
            result = Default;
            return;
        }
        std::int32_t lValue = 0;
        win::DWORD lSize = 4;
        Must(win::RegQueryValueEx(hKey, ValueName.c_str(), nullptr, nullptr,
                                  reinterpret_cast<win::BYTE*>(&lValue), &lSize));
        result = lValue;
    });
    return result;
}

void SetRegLong(win::HKEY hKey, const vb::String& ValueName, std::int32_t Value) {
    corvane::Procedure proc(msModule, "SetRegLong");
    proc.Run([&] { SetValue(hKey, ValueName, win::REG_DWORD, &Value, 4); });
}

vb::String GetRegString(win::HKEY hKey, const vb::String& ValueName, const vb::String& Default) {
    vb::String result;
    corvane::Procedure proc(msModule, "GetRegString");
    proc.Run([&] {
        const ValueInfo info = QueryValue(hKey, ValueName);
        if (!Found(info) || info.lType != win::REG_SZ) {
            result = Default;
            return;
        }
        if (info.lSize == 0) return;
        vb::String sData(info.lSize, '\0');
        win::DWORD lSize = info.lSize;
        Must(win::RegQueryValueEx(hKey, ValueName.c_str(), nullptr, nullptr,
                                  reinterpret_cast<win::BYTE*>(sData.data()), &lSize));
        sData.resize(lSize);
        // Drop the terminating zero byte, but never a real character of a
        // value stored without one.
        if (!sData.empty() && sData.back() == '\0') sData.pop_back();
        result = std::move(sData);
    });
    return result;
}

void SetRegString(win::HKEY hKey, const vb::String& ValueName, const vb::String& Value) {
    corvane::Procedure proc(msModule, "SetRegString");
    proc.Run([&] {
        SetValue(hKey, ValueName, win::REG_SZ, Value.c_str(),
                 static_cast<win::DWORD>(Value.size() + 1));
    });
}

void DeleteRegValue(win::HKEY hKey, const vb::String& ValueName) {
    corvane::Procedure proc(msModule, "DeleteRegValue");
    proc.Run(
        [&] { Tolerate(win::RegDeleteValue(hKey, ValueName.c_str()), win::ERROR_FILE_NOT_FOUND); });
}

bool RegKeyExists(win::HKEY hKey, const vb::String& SubKey) {
    bool result = false;
    corvane::Procedure proc(msModule, "RegKeyExists");
    win::HKEY hOpened = 0;
    proc.Run(
        [&] {
            const win::LONG lResult =
                win::RegOpenKeyEx(hKey, SubKey.c_str(), 0, win::KEY_QUERY_VALUE, &hOpened);
            // A key that cannot be opened for reading counts as not found.
            result = Tolerate(lResult, win::ERROR_FILE_NOT_FOUND, win::ERROR_ACCESS_DENIED) ==
                     win::ERROR_SUCCESS;
        },
        [&] {
            if (hOpened != 0) win::RegCloseKey(hOpened);
        });
    return result;
}

void DeleteRegKey(win::HKEY hKey, const vb::String& SubKey) {
    corvane::Procedure proc(msModule, "DeleteRegKey");
    proc.Run([&] { Tolerate(win::RegDeleteKey(hKey, SubKey.c_str()), win::ERROR_FILE_NOT_FOUND); });
}

} // namespace MXRegistry
