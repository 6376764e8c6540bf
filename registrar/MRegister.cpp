#include "registrar/MRegister.h"

#include "platform/vb/Strings.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
#include "platform/win/NamedLock.h"
#include "platform/win/Profile.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXRegistry.h"

#include <algorithm>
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

corvane::IErrorHandler& Handler() {
    if (!goErrorHandler) vb::Raise(91); // the program's start-up has not run
    return *goErrorHandler;
}

// A profile call on the INI file must succeed: a failure is raised as a file
// error that names the file and the reason.
void MustSucceed(bool bSucceeded) {
    if (bSucceeded) return;
    vb::Raise(75, {}, win::ProfileFileProblem(msIniFile, win::GetLastError()));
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

// Runs both steps of a registration, writing ours and removing the other's,
// under the lock every run of the program shares: runs at the same time go
// one after the other, and the registration of the one that finished last
// remains. A lock that cannot be taken is the handler's failed-call error.
template <class Steps> void UnderLock(Steps&& steps) {
    const win::NamedLock lock(msLockName);
    if (const win::LONG lStatus = lock.status(); lStatus != win::ERROR_SUCCESS) {
        vb::ErrObject err;
        err.LastDllError = lStatus;
        Handler().HandleAPIError(err, cvnAPILong, lStatus);
    }
    steps();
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

void WriteRegistryKey() {
    win::HKEY hKey = 0;
    try {
        hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, msAddInKey, win::KEY_ALL_ACCESS);
        MXRegistry::SetRegLong(hKey, "CommandLineSafe", 0);
        MXRegistry::SetRegString(hKey, "Description",
                                 "Corvane 3.1 Livefault Handling for Visual Basic");
        MXRegistry::SetRegString(hKey, "FriendlyName", "Corvane Rizovar");
        MXRegistry::SetRegLong(hKey, "LoadBehavior", 3);
        MXRegistry::SetRegString(hKey, "SatelliteDllName", "Rizovar.dll");
    } catch (...) {
        if (hKey != 0) win::RegCloseKey(hKey);
        throw;
    }
    MXRegistry::CloseRegKey(hKey);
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
                MXRegistry::DeleteRegKey(win::HKEY_CURRENT_USER, msAddInKey);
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
                RemoveIniEntries();
                bRegistered = true;
            });
        });
    });
    return bRegistered;
}

} // namespace MRegister
