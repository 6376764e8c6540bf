#include "registrar/MRegister.h"

#include "platform/vb/LastError.h"
#include "platform/vb/Strings.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"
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

corvane::IErrorHandler& Handler() {
    if (!goErrorHandler) vb::Raise(91); // the program's start-up has not run
    return *goErrorHandler;
}

// The error object of the system call just made.
vb::ErrObject CallError() {
    vb::ErrObject err;
    err.LastDllError = static_cast<std::int32_t>(vb::LastSystemError());
    return err;
}

// A profile write must succeed: a zero result is raised by the handler as
// its failed-call error, with the system's reason.
void MustWrite(win::BOOL lResult) {
    vb::ErrObject err = CallError();
    Handler().HandleAPIError(err, cvnAPIBool, lResult);
}

// The entries of our section; a missing file is an empty one, any other
// failure to read it is raised.
std::vector<std::string> ReadSection() {
    win::SetLastError(win::ERROR_SUCCESS);
    std::vector<std::string> asEntries = win::ReadProfileSection(msIniSection, msIniFile);
    vb::ErrObject err = CallError();
    corvane::IErrorHandler& handler = Handler();
    handler.CacheAPIError(err, cvbAPIVoid, 0);
    handler.CheckLastAPIError(win::ERROR_FILE_NOT_FOUND);
    return asEntries;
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
        MustWrite(win::WritePrivateProfileStringA(msIniSection, msProgId, nullptr, msIniFile));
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
        bool bWritten = false;
        proc.Unit([&] {
            MustWrite(win::WritePrivateProfileStringA(msIniSection, msProgId, "3", msIniFile));
            bWritten = true;
        });
        if (!bWritten) return; // the registry key stays: the add-in is still registered there
        proc.Unit([&] {
            MXRegistry::DeleteRegKey(win::HKEY_CURRENT_USER, msAddInKey);
            bRegistered = true;
        });
    });
    return bRegistered;
}

bool RegisterVB6() {
    bool bRegistered = false;
    corvane::Procedure proc(msModule, "RegisterVB6", cvnBoundaryNone, cvnSeverityNormal,
                            cvnRetryLine, msContext, false);
    proc.Run([&] {
        bool bWritten = false;
        proc.Unit([&] {
            WriteRegistryKey();
            bWritten = true;
        });
        if (!bWritten) return; // the INI entry stays: the add-in is still registered there
        proc.Unit([&] {
            RemoveIniEntries();
            bRegistered = true;
        });
    });
    return bRegistered;
}

} // namespace MRegister
