/*
 * Writes, deletes and reads the class registration keys under HKEY_CLASSES_ROOT through the
 * registry API from platform/registry. WriteClass and DeleteClass walk fixed lists of keys, stop
 * at the first failing key and return its code with the key's name. LibraryOfClass and
 * ClassOfProgId read single default values. The file-local helpers each open their own handle and
 * close it before returning.
 */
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
    // The size counts the terminating NUL, so "Apartment" is stored as 10 bytes.
    rc = RegSetValueEx(h, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    RegCloseKey(h);
    return rc;
}

// The key's default value; ERROR_FILE_NOT_FOUND when the key is missing or
// its default value is missing or not text.
long ReadDefault(const std::string& key, std::string& text) {
    HKEY h = 0;
    LONG rc = RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &h);
    if (rc != ERROR_SUCCESS) return rc;
    DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns the type and the byte size to allocate.
    rc = RegQueryValueEx(h, nullptr, nullptr, &type, nullptr, &size);
    // A default value that is not text is reported as missing, as the header promises.
    if (rc == ERROR_SUCCESS && type != REG_SZ) rc = ERROR_FILE_NOT_FOUND;
    if (rc == ERROR_SUCCESS) {
        std::string data(size, '\0');
        rc = RegQueryValueEx(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                             &size);
        if (rc == ERROR_SUCCESS) {
            // The second query may report fewer bytes than the first; the stored NUL is then
            // dropped, so 4 bytes "abc\0" become "abc".
            data.resize(size);
            if (!data.empty() && data.back() == '\0') data.pop_back();
            // `text` is only assigned on full success and keeps its old content on any failure.
            text = std::move(data);
        }
    }
    RegCloseKey(h);
    return rc;
}

// Deletes `key` with everything below it.
long DeleteTree(const std::string& key) {
    HKEY h = 0;
    LONG rc = RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &h);
    // A key that is already gone counts as deleted, which lets DeleteClass run on a partly removed
    // class.
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    // All child names are collected and the handle is closed before anything is deleted, so
    // enumeration by index never runs over a key that is changing.
    std::vector<std::string> children;
    char name[MAX_KEY_NAME + 1];
    for (DWORD i = 0;; ++i) {
        // Reset on each pass because RegEnumKeyEx overwrites `length` with the name's length.
        DWORD length = sizeof name;
        rc = RegEnumKeyEx(h, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) break;
        children.emplace_back(name, length);
    }
    RegCloseKey(h);
    // Enumeration ends normally with ERROR_NO_MORE_ITEMS; any other code means it failed partway,
    // and nothing is deleted.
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
    // Keys are written in the table's order; on failure the earlier keys stay written.
    for (const auto& v : values)
        if (long rc = WriteText(v.key, v.valueName, v.text); rc != ERROR_SUCCESS) {
            failedKey = v.key;
            return rc;
        }
    return ERROR_SUCCESS;
}

long DeleteClass(const ClassInfo& c, std::string& failedKey) {
    // The CLSID tree goes first, then the ProgID tree; a failure on the first leaves the second
    // untouched.
    for (const std::string& key : {ClassKey(c.clsid), c.progId})
        if (long rc = DeleteTree(key); rc != ERROR_SUCCESS) {
            failedKey = key;
            return rc;
        }
    return ERROR_SUCCESS;
}

long LibraryOfClass(const CLSID& clsid, std::string& libraryPath) {
    return ReadDefault(ClassKey(clsid) + "\\InprocServer32", libraryPath);
}

long ClassOfProgId(std::string_view progId, CLSID& clsid) {
    // Rejected up front because an empty ProgID would turn the lookup into the top-level "\CLSID"
    // key.
    if (progId.empty()) return ERROR_FILE_NOT_FOUND;
    std::string text;
    const long rc = ReadDefault(std::string(progId) + "\\CLSID", text);
    if (rc != ERROR_SUCCESS) return rc;
    const auto parsed = GUID::Parse(text);
    // Text that does not parse as a GUID is reported as an unregistered ProgID, not as a read
    // failure.
    if (!parsed) return ERROR_FILE_NOT_FOUND;
    clsid = *parsed;
    return ERROR_SUCCESS;
}

} // namespace com::registry
