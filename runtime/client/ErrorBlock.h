#pragma once
// The error-handling block every procedure of a client carries.
//
//     long CFoo::Count(const vb::String& sText) {
//         long result = 0;
//         corvane::Procedure proc(msModule, "Count");
//         proc.Run([&] {
//             ...                                  // the whole body is one retry unit
//             proc.Unit([&] { result = Parse(sText); });  // or marks its own units
//         }, [&] { /* clean-up, run on every exit */ });
//         return result;
//     }
//
// On an error the handler decides: 4 re-runs the failing unit (stopping in a
// debugger first when DebugMode is set), 5 resumes after it, anything else
// leaves through the clean-up path and then PropagateError with the
// procedure's boundary, which raises the collapse error into the caller.
// A procedure that ends without an error never calls PropagateError.
//
// With no handler installed (goErrorHandler is null) errors pass through
// untouched and nothing is traced.

#include "platform/vb/Error.h"
#include "runtime/client/Enums.h"
#include "runtime/client/IErrorHandler.h"

#include <utility>

// The client's one handler, set by its start-up before any other code runs.
extern corvane::IErrorHandler* goErrorHandler;

namespace corvane {

namespace detail {
// Thrown to skip the rest of a body once the handler chose to leave.
struct LeaveProcedure {};

// Turns whatever a statement threw into the error the handler sees.
vb::ErrObject CurrentError();
void StopInDebugger();
} // namespace detail

class Procedure {
public:
    Procedure(const char* module, const char* name, CorvaneBoundaryType boundary = cvnBoundaryNone,
              CorvaneSeverityType severity = cvnSeverityNormal, CorvaneRetryType retry = cvnRetryLine,
              const char* context = "")
        : handler_(goErrorHandler), module_(module), name_(name), context_(context),
          boundary_(boundary), severity_(severity), retry_(retry) {}

    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    // Runs the body with tracing and error handling; `cleanup` runs on every
    // way out, before the error (if any) is propagated.
    template <class Body, class Cleanup>
    void Run(Body&& body, Cleanup&& cleanup) {
        if (!handler_) {
            body();
            cleanup();
            return;
        }
        handler_->TraceEnter(module_, name_);
        bool leaving = false;
        try {
            Unit(std::forward<Body>(body));
        } catch (const detail::LeaveProcedure&) {
            leaving = true;
        }
        cleanup();
        handler_->TraceExit(module_, name_);
        if (leaving) handler_->PropagateError(boundary_);
    }

    template <class Body>
    void Run(Body&& body) {
        Run(std::forward<Body>(body), [] {});
    }

    // One retry unit: a statement (or group of statements) that a retry
    // re-runs and an ignore skips.
    template <class Stmt>
    void Unit(Stmt&& stmt) {
        if (!handler_) {
            stmt();
            return;
        }
        for (;;) {
            try {
                stmt();
                return;
            } catch (const detail::LeaveProcedure&) {
                throw;
            } catch (...) {
                switch (Decide()) {
                case kRetry:
                    continue;
                case kIgnore:
                    return;
                default:
                    throw detail::LeaveProcedure{};
                }
            }
        }
    }

    const char* module() const { return module_; }
    const char* name() const { return name_; }

private:
    // Must be called from inside a catch block.
    std::int16_t Decide() {
        vb::ErrObject err = detail::CurrentError();
        const std::int16_t result = handler_->HandleError(err, module_, name_, context_, boundary_,
                                                          severity_, retry_);
        if (result == kRetry && handler_->DebugMode()) detail::StopInDebugger();
        return result;
    }

    IErrorHandler* handler_;
    const char* module_;
    const char* name_;
    const char* context_;
    CorvaneBoundaryType boundary_;
    CorvaneSeverityType severity_;
    CorvaneRetryType retry_;
};

} // namespace corvane
