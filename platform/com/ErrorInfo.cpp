/*
 * Passes VB error details alongside a status on the current thread. A failing server records them
 * with ReportError or ReportCurrentException, which return the status to hand back. The caller's
 * ErrorOfStatus takes them only if the status matches, and otherwise builds an error from the
 * status alone. Each take clears the slot.
 */
#include "platform/com/ErrorInfo.h"

#include <errno.h>
#include <exception>
#include <new>

namespace com {

namespace {

struct Slot {
    bool set = false;
    HRESULT status = S_OK;
    vb::ErrObject info;
};

// One slot per thread, so details recorded on one thread are never seen on another.
thread_local Slot tSlot;

// VB's error number for a status that came without information.
std::int32_t NumberOfStatus(HRESULT status) {
    switch (status) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return 438;
    case DISP_E_TYPEMISMATCH:
        return 13;
    case DISP_E_OVERFLOW:
        return 6;
    case DISP_E_BADINDEX:
        return 9;
    case DISP_E_BADPARAMCOUNT:
        return 450;
    case DISP_E_PARAMNOTOPTIONAL:
        return 449;
    case E_NOINTERFACE:
        return 430;
    case E_OUTOFMEMORY:
        return 7;
    case E_INVALIDARG:
        return 5;
    case E_POINTER:
        return 91;
    case REGDB_E_CLASSNOTREG:
    case REGDB_E_READREGDB:
    case CLASS_E_CLASSNOTAVAILABLE:
    case CO_E_CLASSSTRING:
    case CO_E_DLLNOTFOUND:
    case CO_E_ERRORINDLL:
        return 429;
    default:
        break;
    }
    // Statuses whose upper half is 0x800A carry the VB number in the lower half: 0x800A01AD gives
    // 429. Any other status comes back unchanged.
    if ((static_cast<std::uint32_t>(status) & 0xFFFF0000u) == 0x800A0000u) return status & 0xFFFF;
    return status;
}

} // namespace

void SetErrorInfo(HRESULT status, const vb::ErrObject& info) {
    tSlot.set = true;
    tSlot.status = status;
    tSlot.info = info;
}

std::optional<vb::ErrObject> TakeErrorInfo(HRESULT status) {
    std::optional<vb::ErrObject> info;
    if (tSlot.set && tSlot.status == status) info = std::move(tSlot.info);
    // The slot is cleared whether or not it matched, so stale details never attach to a later,
    // unrelated status.
    tSlot = Slot{};
    return info;
}

HRESULT ReportError(const vb::ErrObject& err) {
    HRESULT status = StatusOfErrorNumber(err.Number);
    // Only these five fields travel; LastDllError and Erl are not carried across.
    vb::ErrObject info;
    info.Number = err.Number;
    info.Source = err.Source;
    info.Description = err.Description;
    info.HelpFile = err.HelpFile;
    info.HelpContext = err.HelpContext;
    SetErrorInfo(status, info);
    return status;
}

HRESULT ReportError(std::int32_t number, vb::String source, vb::String description) {
    vb::ErrObject err;
    err.Number = number;
    err.Source = std::move(source);
    // An empty description is replaced by the standard text for the number.
    err.Description = description.empty() ? vb::ErrorText(number) : std::move(description);
    return ReportError(err);
}

// Rethrows the exception being handled, so it may only be called from inside a catch block.
HRESULT ReportCurrentException() noexcept {
    try {
        throw;
    } catch (const vb::Error& e) {
        return ReportError(e.err());
    } catch (const std::bad_alloc&) {
        ReportError(7);
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        // Other standard exceptions become error 440 carrying their what() text.
        return ReportError(440, {}, e.what());
    } catch (...) {
        return ReportError(440);
    }
}

vb::ErrObject ErrorOfStatus(HRESULT status) {
    vb::ErrObject err;
    if (auto info = TakeErrorInfo(status)) {
        err = std::move(*info);
    } else {
        err.Number = NumberOfStatus(status);
        // NumberOfStatus returns the status itself when it knows no VB number, so equality here
        // marks that case.
        if (err.Number == status) err.Description = vb::ErrorText(440); // no VB number of its own
    }
    if (err.Description.empty()) err.Description = vb::ErrorText(err.Number);
    // The source defaults to the running program's short name.
    if (err.Source.empty()) err.Source = program_invocation_short_name;
    return err;
}

void RaiseStatus(HRESULT status) {
    throw vb::Error(ErrorOfStatus(status));
}

} // namespace com
