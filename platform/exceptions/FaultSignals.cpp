// The bridge from hardware faults to the exception filter.

#include "platform/exceptions/Dispatch.h"

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <ucontext.h>

namespace win {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The handlers that were there before ours, indexed by signal number.
struct sigaction gPrevious[NSIG];

std::uint32_t CodeFor(int signal, int code) {
    switch (signal) {
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
            return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF:
            return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV:
            return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF:
            return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND:
            return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES:
            return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB:
            return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default:
            return EXCEPTION_FLT_INVALID_OPERATION;
        }
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIVILEGED_INSTRUCTION
                                                        : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGBUS:
        return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    default:
        return EXCEPTION_ACCESS_VIOLATION;
    }
}

EXCEPTION_RECORD RecordFor(int signal, const siginfo_t& info, const ucontext_t& uc) {
    EXCEPTION_RECORD record;
    record.ExceptionCode = CodeFor(signal, info.si_code);
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
#if defined(__x86_64__)
    record.ExceptionAddress = reinterpret_cast<void*>(uc.uc_mcontext.gregs[REG_RIP]);
#else
    (void)uc;
    record.ExceptionAddress = signal == SIGSEGV || signal == SIGBUS ? nullptr : info.si_addr;
#endif
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
        record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) {
        ULONG_PTR kind = EXCEPTION_READ_FAULT;
        ULONG_PTR address = reinterpret_cast<ULONG_PTR>(info.si_addr);
#if defined(__x86_64__)
        if (info.si_code == SI_KERNEL) {
            address = ~ULONG_PTR{0}; // a protection fault names no address
        } else {
            const auto error = uc.uc_mcontext.gregs[REG_ERR]; // the page-fault error code
            if (error & 0x10)
                kind = EXCEPTION_EXECUTE_FAULT;
            else if (error & 0x2)
                kind = EXCEPTION_WRITE_FAULT;
        }
#endif
        record.NumberParameters = 2;
        record.ExceptionInformation[0] = kind;
        record.ExceptionInformation[1] = address;
    }
    return record;
}

// A handler starts with the floating-point unit reset. An error thrown from
// it never returns through the kernel, which would have put the faulting
// code's control words back, so put them back here: otherwise one trapped
// floating-point fault would mask every later one.
void RestoreFloatingPointControl(const ucontext_t& uc) {
#if defined(__x86_64__)
    const auto* fp = uc.uc_mcontext.fpregs;
    if (!fp) return;
    __builtin_ia32_ldmxcsr(fp->mxcsr & ~0x3Fu); // control bits only, no pending flags
    const unsigned short control = fp->cwd;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
#else
    (void)uc;
#endif
}

void UnblockFaultSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kFaultSignals)
        sigaddset(&set, s);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// What happens to a fault nobody claims: the handler that was there before
// ours, or the default action.
void PassOn(int signal, siginfo_t* info, void* uc) {
    const struct sigaction& previous = gPrevious[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, uc);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    // A fault happens again when its instruction is re-run on return; a sent
    // signal has to be sent once more.
    if (info->si_code <= 0) raise(signal);
}

void OnFault(int signal, siginfo_t* info, void* ucontext) {
    const bool fault = info->si_code > 0; // not sent by kill() or sigqueue()
    if (fault) {
        const auto& uc = *static_cast<const ucontext_t*>(ucontext);
        EXCEPTION_RECORD record = RecordFor(signal, *info, uc);
        CONTEXT context{signal, info->si_code, ucontext};
        UnblockFaultSignals();
        RestoreFloatingPointControl(uc);
        detail::DispatchToFilter(record, context); // may throw: that is the way out
    }
    PassOn(signal, info, ucontext);
}

} // namespace

void detail::InstallFaultHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnFault;
        // NODEFER: a throw leaves the handler without the kernel restoring
        // the signal mask, so the signal must never be blocked in the first place.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        for (int s : kFaultSignals)
            sigaction(s, &action, &gPrevious[s]);
    });
}

} // namespace win
