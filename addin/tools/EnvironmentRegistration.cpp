/*
 * Creates or opens the per-user add-in key, writes five values to it and returns the first failing
 * registry result.
 */
#include "addin/tools/EnvironmentRegistration.h"

#include "platform/registry/Registry.h"

#include <cstring>

namespace addintools {

namespace {

win::LONG SetString(win::HKEY key, const char* name, const char* value) {
    // The byte count includes the terminating NUL, as REG_SZ data needs, so a 3-character value is
    // stored as 4 bytes.
    return win::RegSetValueEx(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value),
                              static_cast<win::DWORD>(std::strlen(value) + 1));
}

win::LONG SetDword(win::HKEY key, const char* name, win::DWORD value) {
    return win::RegSetValueEx(key, name, 0, win::REG_DWORD,
                              reinterpret_cast<const win::BYTE*>(&value), sizeof value);
}

} // namespace

win::LONG RegisterWithEnvironment() {
    win::HKEY key = 0;
    win::LONG rc = win::RegCreateKeyEx(
        win::HKEY_CURRENT_USER,
        "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\CorvaneRizovar.Connect", 0, nullptr,
        win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != win::ERROR_SUCCESS) return rc;
    // All five writes run before the loop starts, because the braced list evaluates them left to
    // right; the loop then keeps only the first result that is not success.
    for (win::LONG step :
         {SetDword(key, "CommandLineSafe", 0),
          SetString(key, "Description", "Corvane 3.1 Livefault Handling for Visual Basic"),
          SetString(key, "FriendlyName", "Corvane Rizovar"), SetDword(key, "LoadBehavior", 3),
          SetString(key, "SatelliteDllName", "Rizovar.dll")})
        if (rc == win::ERROR_SUCCESS) rc = step;
    win::RegCloseKey(key);
    return rc;
}

} // namespace addintools
