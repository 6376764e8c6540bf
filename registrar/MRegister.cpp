#include "registrar/MRegister.h"

#include "platform/registry/Registry.h"
#include "platform/vb/Strings.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/Message.h"
#include "platform/win/NamedLock.h"
#include "platform/win/Profile.h"
#include "runtime/client/ErrorBlock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace MRegister {

namespace {

const char* const msModule = "MRegister";
const char* const msContext = "";

const char* const msIniFile = "VBADDIN.INI";
const char* const msIniSection = "Add-Ins32";
const char* const msProgId = "CorvaneRizovar.Connect";
const char* const msAddInKey =
    "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\CorvaneRizovar.Connect";

// Every run of the program takes it for its whole registration.
const char* const msLockName = "CorvaneRizovar.Registration";
// How long a run waits for another's registration: far longer than one
// takes, short enough that a run (or the script that started it) is told
// soon that another is in progress.
constexpr std::chrono::seconds kLockWait(5);

corvane::IErrorHandler& Handler() {
    if (!goErrorHandler) vb::Raise(91); // the program's start-up has not run
    return *goErrorHandler;
}

// Raises the handler's failed-call error for the system error `lCode`, with
// the code and its text in the log, described by what failed and why.
[[noreturn]] void RaiseFailedCall(win::LONG lCode, const std::string& sDescription) {
    vb::ErrObject err;
    err.LastDllError = lCode;
    try {
        Handler().HandleAPIError(err, cvnAPILong, lCode);
    } catch (vb::Error& error) {
        error.err().Description = sDescription;
        throw;
    }
    vb::Raise(5, {}, sDescription); // not reached: every code here is a failure
}

// A profile call on the INI file must succeed: a failure is raised as a file
// error that names the file and the reason.
void MustSucceed(bool bSucceeded) {
    if (bSucceeded) return;
    vb::Raise(75, {}, win::ProfileFileProblem(msIniFile, win::GetLastError()));
}

// A registry call on the add-in's key must succeed, or end in `lTolerated`:
// a failure names the store when the store itself cannot be used, else the
// key, with the reason.
void MustRegistry(win::LONG lResult, win::LONG lTolerated = win::ERROR_SUCCESS) {
    if (lResult == win::ERROR_SUCCESS || lResult == lTolerated) return;
    std::string sProblem = win::RegistryStoreProblem(lResult);
    if (sProblem.empty())
        sProblem = win::FileProblem("The registry key",
                                    std::string("HKEY_CURRENT_USER\\") + msAddInKey, lResult);
    RaiseFailedCall(lResult, sProblem);
}

// The entries of our section; a missing file is an empty one, any other
// failure to read it is raised.
std::vector<std::string> ReadSection() {
    win::SetLastError(win::ERROR_SUCCESS);
    std::vector<std::string> asEntries = win::ReadProfileSection(msIniSection, msIniFile);
    const win::DWORD lError = win::GetLastError();
    MustSucceed(lError == win::ERROR_SUCCESS || lError == win::ERROR_FILE_NOT_FOUND);
    return asEntries;
}

// What a lock that could not be taken tells the user: the lock's file, and
// that another registration holds it or what is wrong with the file.
std::string LockProblem(const win::NamedLock& lock) {
    if (lock.status() == win::ERROR_BUSY)
        return "Another registration of the add-in is in progress: its lock file '" + lock.file() +
               "' is held by another program. Try again when it has finished.";
    return win::FileProblem("The registration lock file", lock.file(), lock.status());
}

// Runs both steps of a registration, writing ours and removing the other's,
// under the lock every run of the program shares: runs at the same time go
// one after the other, and the registration of the one that finished last
// remains. The steps ask the user nothing: a failure leaves the lock before
// the caller's prompt waits for an answer, and a retry takes it again.
template <class Steps> void UnderLock(Steps&& steps) {
    const win::NamedLock lock(msLockName, kLockWait);
    if (lock.status() != win::ERROR_SUCCESS) RaiseFailedCall(lock.status(), LockProblem(lock));
    steps();
}

// Whether the other method's registration is there, as far as it can be
// read.
enum class Found { Yes, No, Unknown };

// What a failure to remove the other method's registration adds to its
// description: that ours is written, and what is registered by the other,
// once that has been checked.
struct OtherMethod {
    const char* sRemains;
    const char* sUnchecked;
};

// The second step, removing the other method's registration: ours is
// written by then. A failure says what stays registered, as read after it;
// when the other registration turns out to be gone all the same, the
// registration is complete.
template <class Step, class Find>
void RemoveOther(const OtherMethod& other, Step&& step, Find&& find) {
    try {
        step();
    } catch (vb::Error& error) {
        const Found found = find();
        if (found == Found::No) return;
        error.err().Description += found == Found::Yes ? other.sRemains : other.sUnchecked;
        throw;
    }
}

// An entry of the add-in: its key, trimmed, is our ProgID in any letter
// case, as the profile functions compare keys. A key that merely contains
// ours belongs to another add-in.
bool IsOurEntry(const std::string& sEntry) {
    const std::size_t lEquals = sEntry.find('=');
    if (lEquals == std::string::npos) return false;
    std::string_view sKey(sEntry.data(), lEquals);
    const std::size_t lFirst = sKey.find_first_not_of(" \t");
    if (lFirst == std::string_view::npos) return false;
    sKey = sKey.substr(lFirst, sKey.find_last_not_of(" \t") - lFirst + 1);
    return vb::EqualsNoCase(sKey, msProgId);
}

// Removes every entry of the add-in from the section, one deletion each:
// a deletion takes the first line of our key and leaves every other line
// of the file as it was.
void RemoveIniEntries() {
    const std::vector<std::string> asEntries = ReadSection();
    const auto lCount = std::count_if(asEntries.begin(), asEntries.end(), IsOurEntry);
    for (std::ptrdiff_t i = 0; i < lCount; ++i)
        MustSucceed(win::WritePrivateProfileStringA(msIniSection, msProgId, nullptr, msIniFile));
}

Found FindIniEntry() {
    try {
        const std::vector<std::string> asEntries = ReadSection();
        return std::any_of(asEntries.begin(), asEntries.end(), IsOurEntry) ? Found::Yes : Found::No;
    } catch (const vb::Error&) {
        return Found::Unknown;
    }
}

// A key that exists but may not be read is there all the same.
Found FindRegistryKey() {
    win::HKEY hKey = 0;
    const win::LONG lResult =
        win::RegOpenKeyEx(win::HKEY_CURRENT_USER, msAddInKey, 0, win::KEY_QUERY_VALUE, &hKey);
    if (lResult == win::ERROR_SUCCESS) win::RegCloseKey(hKey);
    switch (lResult) {
    case win::ERROR_SUCCESS:
    case win::ERROR_ACCESS_DENIED:
        return Found::Yes;
    case win::ERROR_FILE_NOT_FOUND:
        return Found::No;
    default:
        return Found::Unknown;
    }
}

// Deletes our key when it is there: a key that is not there needs no write
// to the store, which another program may hold.
void RemoveRegistryKey() {
    if (FindRegistryKey() == Found::No) return;
    MustRegistry(win::RegDeleteKey(win::HKEY_CURRENT_USER, msAddInKey), win::ERROR_FILE_NOT_FOUND);
}

// Closes a key on every way out.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (hKey != 0) win::RegCloseKey(hKey);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    win::HKEY hKey = 0;
};

void SetLong(win::HKEY hKey, const char* sName, std::int32_t lValue) {
    MustRegistry(win::RegSetValueEx(hKey, sName, 0, win::REG_DWORD,
                                    reinterpret_cast<const win::BYTE*>(&lValue), sizeof lValue));
}

// Stored with its terminating zero byte.
void SetString(win::HKEY hKey, const char* sName, const std::string& sValue) {
    MustRegistry(win::RegSetValueEx(hKey, sName, 0, win::REG_SZ,
                                    reinterpret_cast<const win::BYTE*>(sValue.c_str()),
                                    static_cast<win::DWORD>(sValue.size() + 1)));
}

// Our key and its five values, opened (and created when missing) with all
// access; a failure leaves the values written before it.
void WriteRegistryKey() {
    OpenKey key;
    MustRegistry(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, msAddInKey, 0, nullptr,
                                     win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, nullptr,
                                     &key.hKey, nullptr));
    SetLong(key.hKey, "CommandLineSafe", 0);
    SetString(key.hKey, "Description", "Corvane 3.1 Livefault Handling for Visual Basic");
    SetString(key.hKey, "FriendlyName", "Corvane Rizovar");
    SetLong(key.hKey, "LoadBehavior", 3);
    SetString(key.hKey, "SatelliteDllName", "Rizovar.dll");
}

} // namespace

bool RegisterVB5() {
    bool bRegistered = false;
    corvane::Procedure proc(msModule, "RegisterVB5", cvnBoundaryNone, cvnSeverityNormal,
                            cvnRetryLine, msContext, false);
    proc.Run([&] {
        // One unit: a retry writes our entry again, which changes nothing.
        proc.Unit([&] {
            UnderLock([&] {
                // Ours first: whatever fails after it, the add-in stays registered.
                MustSucceed(
                    win::WritePrivateProfileStringA(msIniSection, msProgId, "3", msIniFile));
                RemoveOther({" The add-in is registered in VBADDIN.INI; its registration in the "
                             "registry remains.",
                             " The add-in is registered in VBADDIN.INI; what is registered in the "
                             "registry could not be checked."},
                            RemoveRegistryKey, FindRegistryKey);
                bRegistered = true;
            });
        });
    });
    return bRegistered;
}

bool RegisterVB6() {
    bool bRegistered = false;
    corvane::Procedure proc(msModule, "RegisterVB6", cvnBoundaryNone, cvnSeverityNormal,
                            cvnRetryLine, msContext, false);
    proc.Run([&] {
        // One unit: a retry writes our key again, which changes nothing.
        proc.Unit([&] {
            UnderLock([&] {
                // Ours first: whatever fails after it, the add-in stays registered.
                WriteRegistryKey();
                RemoveOther({" The add-in is registered in the registry; its entry in "
                             "VBADDIN.INI remains.",
                             " The add-in is registered in the registry; what is registered in "
                             "VBADDIN.INI could not be checked."},
                            RemoveIniEntries, FindIniEntry);
                bRegistered = true;
            });
        });
    });
    return bRegistered;
}

} // namespace MRegister
