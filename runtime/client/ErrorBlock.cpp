/*
 * Decide asks the installed handler about the error being caught, passing the live context when
 * one is set, and stops in a debugger before a retry in debug mode.
 */
#include "runtime/client/ErrorBlock.h"

#include "platform/vb/Debugger.h"
#include "runtime/client/CaughtError.h"

corvane::IErrorHandler* goErrorHandler = nullptr;

namespace corvane {

std::int16_t Procedure::Decide() {
    vb::ErrObject err = CaughtError();
    const std::int16_t result = handler_->HandleError(
        err, module_, name_, liveContext_ ? *liveContext_ : context_, boundary_, severity_, retry_);
    if (result == kRetry && handler_->DebugMode()) vb::BreakIntoDebugger();
    return result;
}

} // namespace corvane
