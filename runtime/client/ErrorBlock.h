#pragma once
// The error-handling block every procedure of a client carries.
//
//     long CFoo::Count(const vb::String& sText) {
//         long result = 0;
//         corvane::Procedure proc(msModule, "Count");
//         proc.Run([&] {
//             ...                                  // the whole body is one retry unit
//             proc.Unit([&] { result = Parse(sText); });  // or marks its own units
//         }, [&] { /* clean-up */ });
//         return result;
//     }
//
// The procedure's settings follow the name: boundary, severity and retry
// type (None, Normal, Line by default), the context string passed to
// HandleError, and whether the procedure reports its entry and exit to the
// trace (by default as the program set with SetTracedByDefault: on unless
// it said otherwise).
//
// On an error the handler decides: 4 re-runs the failing unit (stopping in a
// debugger first when DebugMode is set), 5 resumes after it, anything else
// leaves through the clean-up and then PropagateError with the procedure's
// boundary, which raises the collapse error (or, at an ActiveX boundary, the
// error for the COM caller) out of Run. A procedure that ends without an
// error never calls PropagateError. The clean-up runs on every way out, with
// its own errors ignored.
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
} // namespace detail

class Procedure {
public:
    Procedure(const char* module, const char* name, CorvaneBoundaryType boundary = cvnBoundaryNone,
              CorvaneSeverityType severity = cvnSeverityNormal,
              CorvaneRetryType retry = cvnRetryLine, const char* context = "",
              bool trace = TracedByDefault())
        : handler_(goErrorHandler), boundary_(boundary), severity_(severity), retry_(retry),
          trace_(trace) {
        // Only the handler reads the names: without one they are not made.
        if (handler_) {
            module_ = module;
            name_ = name;
            context_ = context;
        }
    }

    // The same with a context text the procedure reads each time it hands an
    // error to the handler, for a module whose context changes while its
    // procedures run. `context` must outlive the procedure.
    Procedure(const char* module, const char* name, CorvaneBoundaryType boundary,
              CorvaneSeverityType severity, CorvaneRetryType retry, const vb::String* context,
              bool trace = TracedByDefault())
        : Procedure(module, name, boundary, severity, retry, "", trace) {
        liveContext_ = context;
    }

    // Whether procedures that do not say report their entry and exit to the
    // trace; for a program whose shared code is to write no trace lines.
    static void SetTracedByDefault(bool on) { tracedByDefault_ = on; }
    static bool TracedByDefault() { return tracedByDefault_; }

    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    // Runs the body with tracing and error handling; `cleanup` runs on every
    // way out, before the error (if any) is propagated.
    template <class Body, class Cleanup> void Run(Body&& body, Cleanup&& cleanup) {
        if (!handler_) {
            body();
            cleanup();
            return;
        }
        bool leaving = false;
        try {
            if (trace_) Unit([this] { handler_->TraceEnter(module_, name_); });
            Unit(std::forward<Body>(body));
        } catch (const detail::LeaveProcedure&) {
            leaving = true;
        }
        Ignoring(cleanup);
        if (trace_) Ignoring([this] { handler_->TraceExit(module_, name_); });
        if (leaving) handler_->PropagateError(boundary_);
    }

    template <class Body> void Run(Body&& body) {
        Run(std::forward<Body>(body), [] {});
    }

    // One retry unit: a statement (or group of statements) that a retry
    // re-runs and an ignore skips.
    template <class Stmt> void Unit(Stmt&& stmt) {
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

private:
    // Must be called from inside a catch block.
    std::int16_t Decide();

    template <class Stmt> static void Ignoring(Stmt&& stmt) {
        try {
            stmt();
        } catch (...) {
        }
    }

    static inline bool tracedByDefault_ = true;

    IErrorHandler* handler_;
    // Kept as strings once, so the calls to the handler build none.
    vb::String module_;
    vb::String name_;
    vb::String context_;
    const vb::String* liveContext_ = nullptr;
    CorvaneBoundaryType boundary_;
    CorvaneSeverityType severity_;
    CorvaneRetryType retry_;
    bool trace_;
};

} // namespace corvane
