/*
 * Opens or creates the key with query-only access and closes it at once, so only the key's
 * existence is recorded.
 */
#include "platform/vbide/registration/Installation.h"

#include "platform/registry/Registry.h"

namespace vbide {

win::LONG RecordInstallation() {
    win::HKEY key = 0;
    const win::LONG result = win::RegCreateKeyEx(
        win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Visual Basic\\6.0", 0, nullptr,
        win::REG_OPTION_NON_VOLATILE, win::KEY_QUERY_VALUE, nullptr, &key, nullptr);
    if (result == win::ERROR_SUCCESS) win::RegCloseKey(key);
    return result;
}

} // namespace vbide
