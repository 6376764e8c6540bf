#include "platform/com/ClassRegistry.h"

#include "platform/registry/Registry.h"

#include <vector>

namespace com::registry {

namespace {

using namespace win;

// Sets a text value of `key` (below HKEY_CLASSES_ROOT), creating the key.
long WriteText(const std::string& key, const char* valueName, const std::string& text) {
    HKEY h = 0;
    LONG rc = RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE, nullptr, &h, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    rc = RegSetValueEx(h, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    RegCloseKey(h);
    return rc;
}

std::optional<std::string> ReadDefault(const std::string& key) {
    HKEY h = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::string> text;
    if (RegQueryValueEx(h, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        std::string data(size, '\0');
        if (RegQueryValueEx(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &size) == ERROR_SUCCESS) {
            data.resize(size);
            if (!data.empty() && data.back() == '\0') data.pop_back();
            text = std::move(data);
        }
    }
    RegCloseKey(h);
    return text;
}

// Deletes `key` with everything below it.
long DeleteTree(const std::string& key) {
    HKEY h = 0;
    LONG rc = RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &h);
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    std::vector<std::string> children;
    char name[MAX_KEY_NAME + 1];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        rc = RegEnumKeyEx(h, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) break;
        children.emplace_back(name, length);
    }
    RegCloseKey(h);
    if (rc != ERROR_NO_MORE_ITEMS) return rc;
    for (const auto& child : children)
        if (LONG childRc = DeleteTree(key + "\\" + child); childRc != ERROR_SUCCESS) return childRc;
    rc = RegDeleteKey(HKEY_CLASSES_ROOT, key.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

std::string ClassKey(const CLSID& clsid) {
    return "CLSID\\" + clsid.ToString();
}

} // namespace

long WriteClass(const ClassInfo& c, const GUID& libid, const std::string& libraryPath,
                std::string& failedKey) {
    const std::string key = ClassKey(c.clsid);
    const struct {
        std::string key;
        const char* valueName;
        std::string text;
    } values[] = {
        {key, nullptr, c.progId},
        {key + "\\InprocServer32", nullptr, libraryPath},
        {key + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {key + "\\ProgID", nullptr, c.progId},
        {key + "\\TypeLib", nullptr, libid.ToString()},
        {c.progId, nullptr, c.progId},
        {c.progId + "\\CLSID", nullptr, c.clsid.ToString()},
    };
    for (const auto& v : values)
        if (long rc = WriteText(v.key, v.valueName, v.text); rc != ERROR_SUCCESS) {
            failedKey = v.key;
            return rc;
        }
    return ERROR_SUCCESS;
}

long DeleteClass(const ClassInfo& c, std::string& failedKey) {
    for (const std::string& key : {ClassKey(c.clsid), c.progId})
        if (long rc = DeleteTree(key); rc != ERROR_SUCCESS) {
            failedKey = key;
            return rc;
        }
    return ERROR_SUCCESS;
}

std::optional<std::string> LibraryOfClass(const CLSID& clsid) {
    return ReadDefault(ClassKey(clsid) + "\\InprocServer32");
}

std::optional<CLSID> ClassOfProgId(std::string_view progId) {
    if (progId.empty()) return std::nullopt;
    auto text = ReadDefault(std::string(progId) + "\\CLSID");
    return text ? GUID::Parse(*text) : std::nullopt;
}

} // namespace com::registry
