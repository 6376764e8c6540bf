/*
 * Builds the add-in list from the INI section first and then, only when the registry store reports
 * no problem, merges the HKCU add-in keys into it. Entries are matched by ProgID ignoring case. A
 * later source can set the load-at-startup flag but never clear it, and a registry entry's
 * description replaces the INI one. Registry handles are opened and closed inside ReadRegistry.
 */
#include "platform/vbide/registration/AddInRegistrations.h"

#include "platform/registry/Registry.h"
#include "platform/vbide/source/Text.h"
#include "platform/win/Profile.h"

#include <string>

namespace vbide {

namespace {

constexpr const char* kIniFile = "VBADDIN.INI";
constexpr const char* kIniSection = "Add-Ins32";
constexpr const char* kAddInsKey = "Software\\Microsoft\\Visual Basic\\6.0\\Addins";

// Bit 0 of the INI value and of LoadBehavior: load when the environment starts.
bool LoadsAtStartup(long long value) {
    return (value & 1) != 0;
}

// Linear search ignoring case; callers use the pointer before any push_back, which may move the
// elements.
AddInRegistration* Find(std::vector<AddInRegistration>& list, std::string_view progId) {
    for (auto& r : list)
        if (text::EqualsNoCase(r.progId, progId)) return &r;
    return nullptr;
}

// Each line is "ProgID=value" and the description starts as the ProgID. Repeated ProgIDs OR their
// flags, so "A=0" followed by "a=1" gives one entry that loads at startup.
void ReadIni(std::vector<AddInRegistration>& list) {
    for (const std::string& line : win::ReadProfileSection(kIniSection, kIniFile)) {
        const std::string_view entry = line;
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view progId = text::TrimBlanks(entry.substr(0, eq));
        long long value = 0;
        text::ReadInteger(entry.substr(eq + 1), value);
        // A name that trims to nothing is skipped.
        if (progId.empty()) continue;
        if (AddInRegistration* known = Find(list, progId))
            known->loadAtStartup = known->loadAtStartup || LoadsAtStartup(value);
        else
            list.push_back({vb::String(progId), vb::String(progId), LoadsAtStartup(value)});
    }
}

// Two calls: the first, with no buffer, gets the type and byte size and rejects non-string types;
// the second fills the buffer.
bool QueryString(win::HKEY key, const char* name, vb::String& value) {
    win::DWORD type = 0, size = 0;
    if (win::RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != win::ERROR_SUCCESS ||
        (type != win::REG_SZ && type != win::REG_EXPAND_SZ))
        return false;
    std::string data(size, '\0');
    if (win::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(data.data()),
                             &size) != win::ERROR_SUCCESS)
        return false;
    // The second call may report fewer bytes than the first; a stored "Calc" of 5 bytes ends as
    // "Calc" once its terminating NUL is dropped.
    data.resize(size);
    if (!data.empty() && data.back() == '\0') data.pop_back();
    value = data;
    return true;
}

// Succeeds only for a REG_DWORD value that fits the 4-byte buffer.
bool QueryDword(win::HKEY key, const char* name, win::DWORD& value) {
    win::DWORD type = 0, size = sizeof value;
    return win::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(&value),
                                &size) == win::ERROR_SUCCESS &&
           type == win::REG_DWORD;
}

// Without the Addins key nothing is added.
void ReadRegistry(std::vector<AddInRegistration>& list) {
    win::HKEY addIns = 0;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kAddInsKey, 0, win::KEY_READ, &addIns) !=
        win::ERROR_SUCCESS)
        return;
    // Subkeys are read by index until enumeration fails, which includes running out of keys.
    for (win::DWORD i = 0;; ++i) {
        char name[win::MAX_KEY_NAME + 1];
        win::DWORD length = sizeof name;
        if (win::RegEnumKeyEx(addIns, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            win::ERROR_SUCCESS)
            break;
        win::HKEY key = 0;
        // A subkey that cannot be opened is skipped.
        if (win::RegOpenKeyEx(addIns, name, 0, win::KEY_READ, &key) != win::ERROR_SUCCESS) continue;
        // Defaults: the description is the key name, and the add-in does not load at startup
        // unless LoadBehavior says so.
        AddInRegistration found{name, name, false};
        win::DWORD behavior = 0;
        if (QueryDword(key, "LoadBehavior", behavior))
            found.loadAtStartup = LoadsAtStartup(behavior);
        vb::String friendly;
        if (QueryString(key, "FriendlyName", friendly) && !friendly.empty())
            found.description = friendly;
        win::RegCloseKey(key);
        if (AddInRegistration* known = Find(list, found.progId)) {
            known->loadAtStartup = known->loadAtStartup || found.loadAtStartup;
            known->description = found.description;
        } else {
            list.push_back(std::move(found));
        }
    }
    win::RegCloseKey(addIns);
}

} // namespace

// The INI file is read first so that registry entries merge onto its entries.
std::vector<AddInRegistration> ReadAddInRegistrations(std::vector<std::string>* problems) {
    std::vector<AddInRegistration> list;
    ReadIni(list);
    if (const std::string problem = win::RegistryStoreProblem(); !problem.empty()) {
        if (problems) problems->push_back(problem + "; the add-ins registered there are missing.");
        return list;
    }
    ReadRegistry(list);
    return list;
}

} // namespace vbide
