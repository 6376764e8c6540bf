// Creation, end, properties and Initialize of CErrorHandler.

#include "runtime/CErrorHandler.h"

#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "runtime/CustomDialogSettings.h"
#include "runtime/ErrorWindows.h"
#include "runtime/MCorvane.h"
#include "runtime/MRegistry.h"
#include "runtime/client/CaughtError.h"

#include <optional>

namespace corvane {

namespace {

// ClientKey appends the component name to this path under HKEY_LOCAL_MACHINE.
constexpr const char* kClientApplications = "Software\\Mirrowen\\Corvane\\Client Applications\\";

// A client-application value beginning with "#" locks the setting to the
// rest of the value.
bool TakeLocked(const vb::String& value, vb::String& setting) {
    // Example: "#C:\Logs\" locks the setting to "C:\Logs\" and returns true. "C:\Logs\" returns
    // false and leaves the setting unchanged.
    if (value.empty() || value.front() != '#') return false;
    setting = value.substr(1);
    return true;
}

// Runs `use` on the opened key. A key that cannot be opened (missing, or
// not granted) counts as absent and gives `absent`; a failure on the open
// key is raised, and so is a store that cannot be used at all (held by
// another program, damaged, full): whether the key exists yet must not
// decide whether that failure is told. Only a write creates a missing key:
// creating is a write to the store, which another program may keep locked
// for a long time.
template <class T, class Use>
T WithKey(const vb::String& path, win::REGSAM access, T absent, Use&& use) {
    // Only access of exactly KEY_WRITE counts as writing and may create the key.
    const bool writing = access == win::KEY_WRITE;
    std::optional<RegKey> key;
    try {
        key.emplace(win::HKEY_LOCAL_MACHINE, path, access,
                    writing ? RegKey::Open::CreatingIt : RegKey::Open::OnlyIfItExists);
    } catch (const vb::Error& error) {
        // A nonempty store problem means the failure concerns the whole store, so it is rethrown
        // rather than treated as a missing key.
        if (!win::RegistryStoreProblem(error.number()).empty()) throw;
        return absent;
    }
    return use(key->get());
}

// The custom dialog settings are not instance members. Every property below reads and writes the
// object returned here.
CustomDialogSettings& Custom() {
    return ThreadCustomDialogSettings();
}

// Indices 1 to 3 map to slots 0 to 2. Outside that range, getters return an empty string and
// setters do nothing.
bool ValidCustomIndex(std::int16_t index) {
    return index >= 1 && index <= 3;
}

} // namespace

CErrorHandler::CErrorHandler() {
    collapse_.source = "Corvane";
    collapse_.description = "Collapsing Call Stack";
    // This also gives the collapse record the number 32000.
    SetBaseErrorNumber(32000);
}

CErrorHandler::~CErrorHandler() {
    DestroyWindows();
    tracer_.CloseFile();
}

void CErrorHandler::RequireInitialized() {
    // With base 32000 this raises 32021.
    if (!initialised_) RaiseOwnError(21);
}

// ---- Properties -----------------------------------------------------------

vb::String CErrorHandler::CustomFrameCaption() {
    return Custom().FrameCaption;
}
void CErrorHandler::SetCustomFrameCaption(const vb::String& value) {
    Custom().FrameCaption = value;
}
bool CErrorHandler::ShowCustom() {
    return Custom().ShowCustom;
}
void CErrorHandler::SetShowCustom(bool value) {
    Custom().ShowCustom = value;
}

vb::String CErrorHandler::CustomCaption(std::int16_t Index) {
    return ValidCustomIndex(Index) ? Custom().Captions[Index - 1] : vb::String();
}

void CErrorHandler::SetCustomCaption(std::int16_t Index, const vb::String& value) {
    if (ValidCustomIndex(Index)) Custom().Captions[Index - 1] = value;
}

vb::String CErrorHandler::CustomToolTip(std::int16_t Index) {
    return ValidCustomIndex(Index) ? Custom().ToolTips[Index - 1] : vb::String();
}

void CErrorHandler::SetCustomToolTip(std::int16_t Index, const vb::String& value) {
    if (ValidCustomIndex(Index)) Custom().ToolTips[Index - 1] = value;
}

// Zero or negative values are ignored, keeping the default of 20.
void CErrorHandler::SetRetryInterval(std::int16_t value) {
    if (value > 0) retryInterval_ = value;
}

// Zero or negative values are ignored, keeping the default of 3.
void CErrorHandler::SetRetryLimit(std::int16_t value) {
    if (value > 0) retryLimit_ = value;
}

void CErrorHandler::SetComponentName(const vb::String& value) {
    componentName_ = vb::Trim(value);
}

// Before Initialize the value is only stored; Initialize prepares and saves it. After Initialize a
// value locked with "#" in the registry wins. Otherwise the value is saved only when its folder
// could be prepared.
void CErrorHandler::SetLogPath(const vb::String& value) {
    if (!initialised_) {
        logPath_ = value;
    } else if (!logPathLocked_) {
        vb::String path = value;
        if (PreparePath(path, 25)) {
            logPath_ = path;
            WriteClientString("LogPath", logPath_);
        }
    }
}

// After Initialize no folder is prepared here; the name is just saved unless locked.
void CErrorHandler::SetLogFile(const vb::String& value) {
    if (!initialised_) {
        logFile_ = value;
    } else if (!logFileLocked_) {
        logFile_ = value;
        ApplyLogFile();
    }
}

void CErrorHandler::SetTracePath(const vb::String& value) {
    if (!initialised_) {
        tracePath_ = value;
    } else if (!tracePathLocked_) {
        vb::String path = value;
        // On success the trace file is reopened in the new folder.
        if (PreparePath(path, 26)) {
            tracePath_ = path;
            WriteClientString("TracePath", tracePath_);
            OpenTraceFile();
        }
    }
}

void CErrorHandler::SetTraceFile(const vb::String& value) {
    if (!initialised_) {
        traceFile_ = value;
    } else if (!traceFileLocked_) {
        traceFile_ = value;
        ApplyTraceFile();
    }
}

// Tracing switches at once, but the window is only shown or hidden once Initialize has created it.
void CErrorHandler::SetTrace(bool value) {
    tracer_.On = value;
    if (initialised_ && diags_) {
        if (value)
            diags_->Display();
        else
            diags_->Hide();
    }
}

// Before Initialize the value also sets the lock. Example: Silent = true before Initialize cannot
// be undone afterwards, while false before Initialize leaves later changes allowed.
void CErrorHandler::SetSilent(bool value) {
    if (!initialised_) {
        silent_ = value;
        silentLock_ = value;
    } else if (!silentLock_) {
        silent_ = value;
    }
}

void CErrorHandler::SetBaseErrorNumber(std::int32_t value) {
    // Example: 65536 + 1000 masks to 1000 and is accepted, while 100 is outside 512 to 32768 and
    // is ignored.
    const std::int32_t number = value & 0xFFFF;
    if (number < 512 || number > 32768) return;
    baseErrorNumber_ = number;
    collapse_.number = number;
}

// ---- Initialize -------------------------------------------------------------

void CErrorHandler::Initialize() {
    // This check is outside the try below, so own error 20 carries no line prefix.
    if (componentName_.empty()) RaiseOwnError(20);

    // The step that fails is named in the error's source as its line.
    int line = 0;
    try {
        line = 20;
        if (logPath_.empty()) logPath_ = vb::CurDir();
        // For LogPath a registry value without "#" is ignored, and the property setting stays. The
        // |= keeps a lock taken earlier.
        logPathLocked_ |= TakeLocked(ReadClientString("LogPath", logPath_), logPath_);
        ApplyLogPath();

        line = 30;
        // Example: component "Billing" gives "Billing.log".
        if (logFile_.empty()) logFile_ = componentName_ + ".log";
        logFileLocked_ |= TakeLocked(ReadClientString("LogFile", logFile_), logFile_);
        ApplyLogFile();

        line = 40;
        if (tracePath_.empty()) tracePath_ = logPath_;
        tracePathLocked_ |= TakeLocked(ReadClientString("TracePath", tracePath_), tracePath_);
        ApplyTracePath();

        line = 50;
        // Unlike the other settings, a plain registry TraceFile value replaces the property. With
        // no value at all and no property, the name stays empty and no trace file is opened.
        const vb::String traceFile = ReadClientString("TraceFile", traceFile_);
        if (TakeLocked(traceFile, traceFile_))
            traceFileLocked_ = true;
        else
            traceFile_ = traceFile;
        ApplyTraceFile();

        line = 60;
        // Tracing is on only when the value exists and is not empty. A missing value leaves the
        // property setting in place.
        if (ClientValueExists("Trace")) tracer_.On = !ClientValueIsEmpty("Trace");
        if (ClientValueExists("TraceProcedures"))
            tracer_.Procedures = !ClientValueIsEmpty("TraceProcedures");

        line = 70;
        IErrorWindowFactory* factory = ErrorWindowFactory();
        if (!silent_ && factory) dialog_ = factory->CreateErrorDialog(*this);

        line = 80;
        if (defaultErrorDescription_.empty()) defaultErrorDescription_ = "Unexpected Error";

        line = 90;
        // This is set before the windows are created, so a failure at step 100 leaves the instance
        // initialised.
        initialised_ = true;

        line = 100;
        if (factory) {
            // Dropping an earlier diagnostics window first lets a repeated Initialize replace it.
            DestroyWindows();
            diags_ = factory->CreateDiagsWindow();
            if (diags_) {
                diags_->SetComponentName(componentName_);
                if (tracer_.On) diags_->Display();
            }
        }
        tracer_.SetWindow(diags_.get());
    } catch (...) {
        const vb::ErrObject err = CaughtError();
        vb::Raise(err.Number,
                  "[Corvane][CErrorHandler.Initialize][Line " + std::to_string(line) + "]" +
                      err.Source,
                  err.Description);
    }
}

void CErrorHandler::DestroyWindows() noexcept {
    // The tracer is detached first so no line is sent to a window being torn down. Hide failures
    // are swallowed to keep the noexcept promise.
    tracer_.SetWindow(nullptr);
    if (!diags_) return;
    try {
        diags_->Hide();
    } catch (...) {
    }
    diags_.reset();
}

// Makes the folder exist and gives `path` its prepared form. Before
// Initialize a failure is raised as own error `code`; after it, it is only
// logged and false returned.
bool CErrorHandler::PreparePath(vb::String& path, std::int32_t code) {
    try {
        // EnsurePath may rewrite the path into its prepared form, and that form is what gets
        // stored. Code 25 is for the log path and 26 for the trace path.
        EnsurePath(path);
        return true;
    } catch (...) {
        const vb::ErrObject err = CaughtError();
        const vb::String detail = err.Description + "\r\nPath='" + path + "'";
        if (!initialised_) RaiseOwnError(code, detail);
        LogOwnError(code, detail);
        return false;
    }
}

void CErrorHandler::ApplyLogPath() {
    // A locked path came from the registry, so it is not written back.
    if (PreparePath(logPath_, 25) && !logPathLocked_) WriteClientString("LogPath", logPath_);
}

void CErrorHandler::ApplyTracePath() {
    if (PreparePath(tracePath_, 26) && !tracePathLocked_)
        WriteClientString("TracePath", tracePath_);
}

void CErrorHandler::ApplyLogFile() {
    if (!logFileLocked_) WriteClientString("LogFile", logFile_);
}

void CErrorHandler::ApplyTraceFile() {
    if (!traceFileLocked_) WriteClientString("TraceFile", traceFile_);
    // The trace file is reopened on every call, even when the name is locked.
    OpenTraceFile();
}

void CErrorHandler::OpenTraceFile() {
    // Closing first means an empty name or folder simply stops file tracing. A failure of
    // EnsurePath here is raised, unlike in PreparePath.
    tracer_.CloseFile();
    if (traceFile_.empty()) return;
    vb::String folder = !tracePath_.empty() ? tracePath_ : logPath_;
    if (folder.empty()) return;
    EnsurePath(folder);
    // The folder and the name are joined directly, with no separator added.
    const vb::String file = folder + traceFile_;
    ClearReadOnly(file);
    tracer_.OpenFile(file);
}

// ---- The client-application key ---------------------------------------------

vb::String CErrorHandler::ClientKey() const {
    return kClientApplications + componentName_;
}

vb::String CErrorHandler::ReadClientString(const vb::String& name, const vb::String& fallback) {
    // The fallback is returned when the key cannot be opened, and it is also passed to
    // GetRegString.
    return WithKey(ClientKey(), win::KEY_READ, fallback,
                   [&](win::HKEY key) { return GetRegString(key, name, fallback); });
}

bool CErrorHandler::ClientValueExists(const vb::String& name) {
    // A key that cannot be opened counts as having no such value.
    return WithKey(ClientKey(), win::KEY_READ, false,
                   [&](win::HKEY key) { return RegValueExists(key, name); });
}

bool CErrorHandler::ClientValueIsEmpty(const vb::String& name) {
    // A key that cannot be opened gives false, so callers check ClientValueExists first.
    return WithKey(ClientKey(), win::KEY_READ, false,
                   [&](win::HKEY key) { return RegValueIsEmpty(key, name); });
}

void CErrorHandler::WriteClientString(const vb::String& name, const vb::String& value) {
    // Writing creates a missing key. The result is discarded, but store problems are still raised.
    WithKey(ClientKey(), win::KEY_WRITE, false, [&](win::HKEY key) {
        SetRegString(key, name, value);
        return true;
    });
}

// ---- Trace ------------------------------------------------------------------

void CErrorHandler::TraceString(const vb::String& Trace) {
    RequireInitialized();
    // Unlike TraceEnter, this does not check tracer_.On; the tracer handles the line itself.
    tracer_.Line(Trace);
}

} // namespace corvane
