// The registry calls: handles, argument checks and access rights over the
// store. One lock serialises the process's calls; other processes are kept
// in step by the store itself.

#include "platform/registry/Registry.h"

#include "platform/registry/Store.h"
#include "platform/win/Message.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <pthread.h>
#include <unordered_map>

namespace win {

namespace {

using detail::KeyId;
using detail::KeyInfo;
using detail::KeyPath;
using detail::ValueData;

// What a handle stands for: a key and the rights it was opened with.
struct OpenKey {
    KeyId id = 0;
    REGSAM access = 0;
};

std::string StoreFile(const std::string& folder) {
    return folder + "/registry.db";
}

// Set in a forked child: the connection belongs to the parent.
std::atomic<bool> gForked{false};

class Registry {
public:
    Registry() {
        pthread_atfork(nullptr, nullptr, [] { gForked = true; });
    }

    std::mutex mutex;
    detail::Store store;

    // Follows a switch of the store folder; handles of the old store die.
    void follow() {
        if (gForked.exchange(false)) store.abandon();
        std::string folder = RegistryFolder();
        if (folder == folder_) return;
        store.close();
        handles_.clear();
        folder_ = std::move(folder);
    }

    // The store of the current folder, opened when needed.
    LONG ready() {
        follow();
        if (store.isOpen()) return ERROR_SUCCESS;
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) return ERROR_REGISTRY_IO_FAILED;
        return store.open(StoreFile(folder_));
    }

    LONG resolve(HKEY handle, OpenKey& key) const {
        switch (handle) {
        case HKEY_CLASSES_ROOT:
            key = {detail::kClassesRoot, detail::kAllRights};
            break;
        case HKEY_CURRENT_USER:
            key = {detail::kCurrentUser, detail::kAllRights};
            break;
        case HKEY_LOCAL_MACHINE:
            key = {detail::kLocalMachine, detail::kAllRights};
            break;
        default: {
            const auto found = handles_.find(handle);
            if (found == handles_.end()) return ERROR_INVALID_HANDLE;
            key = found->second;
        }
        }
        return ERROR_SUCCESS;
    }

    HKEY add(OpenKey key) {
        // Numbers are not reused soon, so a stale handle stays invalid.
        do {
            next_ = next_ + 1 < 0x80000000u ? next_ + 1 : 0x100;
        } while (handles_.contains(next_));
        handles_.emplace(next_, key);
        return next_;
    }

    bool remove(HKEY handle) { return handles_.erase(handle) == 1; }

private:
    std::unordered_map<HKEY, OpenKey> handles_;
    HKEY next_ = 0x100;
    std::string folder_;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsPredefined(HKEY handle) {
    return handle == HKEY_CLASSES_ROOT || handle == HKEY_CURRENT_USER ||
           handle == HKEY_LOCAL_MACHINE;
}

// Splits "A\B\C" (one trailing "\" allowed) into its key names.
LONG SplitPath(const char* subKey, KeyPath& path) {
    path.clear();
    if (!subKey || !*subKey) return ERROR_SUCCESS;
    std::string_view rest(subKey);
    if (rest.front() == '\\') return ERROR_BAD_PATHNAME;
    if (rest.back() == '\\') rest.remove_suffix(1);
    for (;;) {
        const std::size_t end = rest.find('\\');
        const std::string_view name = rest.substr(0, end);
        if (name.empty()) return ERROR_BAD_PATHNAME;
        if (name.size() > MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
        path.push_back(name);
        if (end == std::string_view::npos) return ERROR_SUCCESS;
        rest.remove_prefix(end + 1);
    }
}

LONG ValueName(const char* name, std::string_view& out) {
    out = name ? std::string_view(name) : std::string_view();
    return out.size() > MAX_VALUE_NAME ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

// The rights a request asks for, generic rights mapped onto key rights.
LONG Grant(REGSAM desired, REGSAM allowed, REGSAM& granted) {
    REGSAM wanted = desired & detail::kAllRights;
    if (desired & GENERIC_READ) wanted |= KEY_READ;
    if (desired & GENERIC_WRITE) wanted |= KEY_WRITE;
    if (desired & GENERIC_EXECUTE) wanted |= KEY_EXECUTE;
    if (desired & GENERIC_ALL) wanted |= KEY_ALL_ACCESS;
    if (desired & MAXIMUM_ALLOWED) wanted |= allowed;
    if (wanted & ~allowed) return ERROR_ACCESS_DENIED;
    granted = wanted;
    return ERROR_SUCCESS;
}

// Copies a name and its zero byte into a caller's buffer of *size bytes.
LONG CopyName(const std::string& name, char* buffer, DWORD* size) {
    if (*size <= name.size()) return ERROR_MORE_DATA;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Hands type, size and (when there is room) data of a value to a caller.
LONG CopyValue(const ValueData& value, DWORD* type, BYTE* data, DWORD* size) {
    if (type) *type = value.type;
    if (!size) return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(value.data.size());
    if (data) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::copy(value.data.begin(), value.data.end(), data);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

// The common start of a call on an open key: the store is ready, the handle
// is known and was opened with `right`.
LONG Enter(Registry& registry, HKEY hKey, REGSAM right, OpenKey& key) {
    LONG rc = registry.ready();
    if (rc == ERROR_SUCCESS) rc = registry.resolve(hKey, key);
    if (rc == ERROR_SUCCESS && (key.access & right) != right) rc = ERROR_ACCESS_DENIED;
    return rc;
}

// The start of a call that names a key by a path below an open key.
LONG EnterPath(Registry& registry, HKEY hKey, const char* subKey, OpenKey& base, KeyPath& path) {
    LONG rc = Enter(registry, hKey, 0, base);
    if (rc == ERROR_SUCCESS) rc = SplitPath(subKey, path);
    return rc;
}

// Opens a key, or with `created` given creates what is missing, and hands
// out a new handle to it.
LONG OpenOrCreate(HKEY hKey, const char* subKey, REGSAM desired, bool* created, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey base;
    KeyPath path;
    LONG rc = EnterPath(registry, hKey, subKey, base, path);
    KeyInfo info;
    if (rc == ERROR_SUCCESS)
        rc = created ? registry.store.createKey(base.id, path, base.access & KEY_CREATE_SUB_KEY,
                                                info, *created)
                     : registry.store.openKey(base.id, path, info);
    REGSAM granted = 0;
    if (rc == ERROR_SUCCESS) rc = Grant(desired, info.allowed, granted);
    if (rc == ERROR_SUCCESS) *result = registry.add({info.id, granted});
    return rc;
}

} // namespace

LONG RegCreateKeyEx(HKEY hKey, const char* lpSubKey, DWORD, const char*, DWORD, REGSAM samDesired,
                    const void*, HKEY* phkResult, DWORD* lpdwDisposition) {
    bool created = false;
    const LONG rc = OpenOrCreate(hKey, lpSubKey, samDesired, &created, phkResult);
    if (rc == ERROR_SUCCESS && lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return rc;
}

LONG RegOpenKeyEx(HKEY hKey, const char* lpSubKey, DWORD, REGSAM samDesired, HKEY* phkResult) {
    return OpenOrCreate(hKey, lpSubKey, samDesired, nullptr, phkResult);
}

LONG RegCloseKey(HKEY hKey) {
    if (IsPredefined(hKey)) return ERROR_SUCCESS;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.follow();
    return registry.remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY hKey, const char* lpValueName, DWORD*, DWORD* lpType, BYTE* lpData,
                     DWORD* lpcbData) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey key;
    LONG rc = Enter(registry, hKey, KEY_QUERY_VALUE, key);
    if (rc != ERROR_SUCCESS) return rc;
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    std::string_view name;
    if ((rc = ValueName(lpValueName, name)) != ERROR_SUCCESS) return rc;
    ValueData value;
    if ((rc = registry.store.queryValue(key.id, name, value)) != ERROR_SUCCESS) return rc;
    return CopyValue(value, lpType, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, const char* lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                   DWORD cbData) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey key;
    LONG rc = Enter(registry, hKey, KEY_SET_VALUE, key);
    if (rc != ERROR_SUCCESS) return rc;
    if ((!lpData && cbData > 0) || cbData > 0x7FFFFFFFu) return ERROR_INVALID_PARAMETER;
    std::string_view name;
    if ((rc = ValueName(lpValueName, name)) != ERROR_SUCCESS) return rc;
    const std::string_view data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
    return registry.store.setValue(key.id, name, dwType, data);
}

LONG RegDeleteValue(HKEY hKey, const char* lpValueName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey key;
    LONG rc = Enter(registry, hKey, KEY_SET_VALUE, key);
    if (rc != ERROR_SUCCESS) return rc;
    std::string_view name;
    if ((rc = ValueName(lpValueName, name)) != ERROR_SUCCESS) return rc;
    return registry.store.deleteValue(key.id, name);
}

LONG RegDeleteKey(HKEY hKey, const char* lpSubKey) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey base;
    KeyPath path;
    LONG rc = EnterPath(registry, hKey, lpSubKey, base, path);
    if (rc == ERROR_SUCCESS && path.empty()) rc = ERROR_INVALID_PARAMETER;
    if (rc != ERROR_SUCCESS) return rc;
    return registry.store.deleteKey(base.id, path);
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD*,
                  DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey key;
    LONG rc = Enter(registry, hKey, KEY_QUERY_VALUE, key);
    if (rc != ERROR_SUCCESS) return rc;
    if (!lpValueName || !lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    std::string name;
    ValueData value;
    if ((rc = registry.store.enumValue(key.id, dwIndex, name, value)) != ERROR_SUCCESS) return rc;
    if ((rc = CopyName(name, lpValueName, lpcchValueName)) != ERROR_SUCCESS) return rc;
    return CopyValue(value, lpType, lpData, lpcbData);
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName, DWORD*, char* lpClass,
                  DWORD* lpcchClass, FILETIME* lpftLastWriteTime) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey key;
    LONG rc = Enter(registry, hKey, KEY_ENUMERATE_SUB_KEYS, key);
    if (rc != ERROR_SUCCESS) return rc;
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    std::string name;
    if ((rc = registry.store.enumKey(key.id, dwIndex, name)) != ERROR_SUCCESS) return rc;
    if ((rc = CopyName(name, lpName, lpcchName)) != ERROR_SUCCESS) return rc;
    if (lpClass && lpcchClass && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

std::string RegistryStoreFile() {
    return StoreFile(RegistryFolder());
}

LONG RegistryStoreStatus() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const LONG rc = registry.ready();
    return rc == ERROR_SUCCESS && registry.store.givenUp() ? ERROR_BUSY : rc;
}

DWORD RegistryStoreGiveUps() {
    return detail::Store::giveUps();
}

std::string RegistryStoreProblem() {
    return RegistryStoreProblem(RegistryStoreStatus());
}

std::string RegistryStoreProblem(LONG rc) {
    switch (rc) {
    case ERROR_BUSY:
    case ERROR_BADDB:
    case ERROR_REGISTRY_CORRUPT:
    case ERROR_REGISTRY_IO_FAILED:
    case ERROR_DISK_FULL:
    case ERROR_FILE_SYSTEM_LIMITATION:
    case ERROR_OUTOFMEMORY:
        break;
    default:
        return {};
    }
    return FileProblem("The registry store", RegistryStoreFile(), rc);
}

LONG RegSetKeyAccess(HKEY hKey, const char* lpSubKey, REGSAM allowed) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    OpenKey base;
    KeyPath path;
    LONG rc = EnterPath(registry, hKey, lpSubKey, base, path);
    if (rc == ERROR_SUCCESS && path.empty() && IsPredefined(hKey)) rc = ERROR_ACCESS_DENIED;
    if (rc != ERROR_SUCCESS) return rc;
    return registry.store.setAllowed(base.id, path, allowed);
}

} // namespace win
