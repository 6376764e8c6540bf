#pragma once
// How a raised VB error crosses an object boundary: the server turns it into
// a failed status plus error information in the calling thread's error slot;
// the client turns the pair back into the same vb::Error. Servers and
// clients use Guard and Check and never touch the slot by hand.

#include "platform/com/Status.h"
#include "platform/vb/Error.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace com {

// The slot holds one error (number, source, description, help file and
// context) for the status it was reported with.
void SetErrorInfo(HRESULT status, const vb::ErrObject& info);
// The information stored for `status`; the slot is emptied either way, so a
// stale entry never answers for a later failure.
std::optional<vb::ErrObject> TakeErrorInfo(HRESULT status);

// --- server side ---

// Stores the error and returns the status that carries it.
HRESULT ReportError(const vb::ErrObject& err);
HRESULT ReportError(std::int32_t number, vb::String source = {}, vb::String description = {});
// Inside a catch block: the exception in flight as a status (vb::Error keeps
// its information; anything else becomes an automation error).
HRESULT ReportCurrentException() noexcept;

// Runs `body`, which returns nothing or a status, and answers with a status;
// no exception leaves it.
template <class F> HRESULT Guard(F&& body) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::forward<F>(body)();
            return S_OK;
        } else {
            return std::forward<F>(body)();
        }
    } catch (...) {
        return ReportCurrentException();
    }
}

// --- client side ---

// The VB error a failed status stands for: the server's information when the
// slot holds it, else VB's number and text for the status.
vb::ErrObject ErrorOfStatus(HRESULT status);
[[noreturn]] void RaiseStatus(HRESULT status);

inline void Check(HRESULT status) {
    if (FAILED(status)) RaiseStatus(status);
}

} // namespace com
