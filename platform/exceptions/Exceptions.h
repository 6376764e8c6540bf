#pragma once
// Structured exceptions as the platform has them: one process-wide
// unhandled-exception filter, exception records that may nest, and
// RaiseException. Hardware faults reach the same filter.
//
//   Filter slot   SetUnhandledExceptionFilter installs a filter and returns
//                 the one it replaced (null for none). ScopedExceptionFilter
//                 (below) keeps that previous filter and puts it back.
//
//   Raising       RaiseException / RaiseExceptionRecord build the record and
//                 call the filter synchronously on the calling thread. What
//                 the filter throws (a vb::Error from HandleException, say)
//                 leaves RaiseException and reaches the caller's handlers.
//                 EXCEPTION_CONTINUE_EXECUTION returns to the caller; a
//                 non-continuable exception that is continued is raised once
//                 more as EXCEPTION_NONCONTINUABLE_EXCEPTION with the first
//                 record nested. Every other answer, or no filter, ends the
//                 process (abort).
//
//   Faults        Once a filter has been installed, SIGSEGV, SIGBUS, SIGFPE and
//                 SIGILL caused by an instruction of this process become
//                 exception records with the platform's codes (division by
//                 zero EXCEPTION_INT_DIVIDE_BY_ZERO, a bad pointer
//                 EXCEPTION_ACCESS_VIOLATION with read/write flag and
//                 address, ...) and go to the filter on the faulting thread.
//                 An error the filter throws unwinds from the faulting
//                 instruction into the error block of the procedure that was
//                 running; this needs -fnon-call-exceptions, which every
//                 target of the tree is built with. Faults cannot be
//                 continued (there is no context to repair), so they are
//                 marked EXCEPTION_NONCONTINUABLE. With no filter, or when the
//                 filter declines, the signal goes to the handler that was
//                 there before (a sanitizer's, say) or takes its default
//                 action: the process ends as it would have without us.
//                 Signals sent by kill() are never turned into exceptions.
//
// The filter runs inside a signal handler for faults. Throwing is what it is
// for; it must not expect the faulting code's locks to be free.

#include <cstdint>

namespace win {

using ULONG_PTR = std::uintptr_t;

// Exception codes the platform names.
inline constexpr std::uint32_t EXCEPTION_GUARD_PAGE_VIOLATION = 0x80000001;
inline constexpr std::uint32_t EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
inline constexpr std::uint32_t EXCEPTION_BREAKPOINT = 0x80000003;
inline constexpr std::uint32_t EXCEPTION_SINGLE_STEP = 0x80000004;
inline constexpr std::uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr std::uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
inline constexpr std::uint32_t EXCEPTION_INVALID_HANDLE = 0xC0000008;
inline constexpr std::uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr std::uint32_t EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025;
inline constexpr std::uint32_t EXCEPTION_INVALID_DISPOSITION = 0xC0000026;
inline constexpr std::uint32_t EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
inline constexpr std::uint32_t EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
inline constexpr std::uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr std::uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
inline constexpr std::uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
inline constexpr std::uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091;
inline constexpr std::uint32_t EXCEPTION_FLT_STACK_CHECK = 0xC0000092;
inline constexpr std::uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
inline constexpr std::uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr std::uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095;
inline constexpr std::uint32_t EXCEPTION_PRIVILEGED_INSTRUCTION = 0xC0000096;
inline constexpr std::uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FD;
inline constexpr std::uint32_t EXCEPTION_CONTROL_C_EXIT = 0xC000013A;

// ExceptionFlags
inline constexpr std::uint32_t EXCEPTION_NONCONTINUABLE = 0x1;

// What a filter returns.
inline constexpr std::int32_t EXCEPTION_EXECUTE_HANDLER = 1;
inline constexpr std::int32_t EXCEPTION_CONTINUE_SEARCH = 0;
inline constexpr std::int32_t EXCEPTION_CONTINUE_EXECUTION = -1;

inline constexpr std::uint32_t EXCEPTION_MAXIMUM_PARAMETERS = 15;

// Access kinds in ExceptionInformation[0] of an access violation.
inline constexpr ULONG_PTR EXCEPTION_READ_FAULT = 0;
inline constexpr ULONG_PTR EXCEPTION_WRITE_FAULT = 1;
inline constexpr ULONG_PTR EXCEPTION_EXECUTE_FAULT = 8;

struct EXCEPTION_RECORD {
    std::uint32_t ExceptionCode = 0;
    std::uint32_t ExceptionFlags = 0;
    EXCEPTION_RECORD* ExceptionRecord = nullptr; // the nested record, or null
    void* ExceptionAddress = nullptr;
    std::uint32_t NumberParameters = 0;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

// Where the exception happened. There are no registers to repair here; a
// fault carries its signal and the kernel's machine context (a ucontext_t*).
struct CONTEXT {
    int Signal = 0;                 // 0 for RaiseException
    int SignalCode = 0;             // siginfo si_code
    void* MachineContext = nullptr; // ucontext_t* of the fault, else null
};

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};

using LPTOP_LEVEL_EXCEPTION_FILTER = std::int32_t (*)(EXCEPTION_POINTERS* ExceptionInfo);

// Installs `filter` (null removes it) and returns the filter it replaces.
// The first non-null filter also installs the fault handlers.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Raises a software exception with up to EXCEPTION_MAXIMUM_PARAMETERS
// arguments (more are ignored). Only EXCEPTION_NONCONTINUABLE is kept of
// `flags`.
void RaiseException(std::uint32_t code, std::uint32_t flags, std::uint32_t argumentCount,
                    const ULONG_PTR* arguments);

// Raises a record the caller built, nested records included; its address is
// filled in when it has none.
void RaiseExceptionRecord(EXCEPTION_RECORD& record);

// The exception the filter is being called for on this thread (the
// innermost call when filters nest), or null outside a filter. For callers
// that cannot hand the filter's pointer on themselves.
EXCEPTION_POINTERS* ExceptionBeingFiltered();

// A library's own filter. Install keeps the filter it replaces; Remove, and
// the end of the object (a library's static one ends when the library is
// unloaded), put that filter back while ours is still the installed one, so
// that no code address of an unloaded library stays in the slot.
class ScopedExceptionFilter {
public:
    ScopedExceptionFilter() = default;
    ScopedExceptionFilter(const ScopedExceptionFilter&) = delete;
    ScopedExceptionFilter& operator=(const ScopedExceptionFilter&) = delete;
    ~ScopedExceptionFilter() { Remove(); }

    void Install(LPTOP_LEVEL_EXCEPTION_FILTER filter);
    void Remove();
    bool installed() const { return installed_ != nullptr; }
    // The filter ours replaced (null for none), for a filter that passes on
    // what it does not handle itself.
    LPTOP_LEVEL_EXCEPTION_FILTER previous() const { return previous_; }

private:
    LPTOP_LEVEL_EXCEPTION_FILTER installed_ = nullptr;
    LPTOP_LEVEL_EXCEPTION_FILTER previous_ = nullptr;
};

} // namespace win
