/*
 * Holds the process-wide unhandled-exception filter and the path a raised exception takes to it.
 * SetUnhandledExceptionFilter swaps an atomic slot and installs the fault handlers when given a
 * non-null filter. ScopedExceptionFilter puts its predecessor back only while its own filter still
 * holds the slot. DispatchToFilter, shared by raises and faults, calls the filter while
 * ExceptionBeingFiltered reports the record. It turns a continued non-continuable record into a
 * nested EXCEPTION_NONCONTINUABLE_EXCEPTION. RaiseExceptionRecord aborts when nothing continues
 * the exception.
 */
#include "platform/exceptions/Dispatch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace win {

namespace {
// Atomic so that a thread faulting or raising reads a whole filter while another thread swaps it.
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> gFilter{nullptr};
// Per thread and restored on exit, so nested filter calls see the innermost exception.
thread_local EXCEPTION_POINTERS* tFiltered = nullptr;

// Publishes the exception for the length of one filter call, also when the
// filter leaves by throwing.
std::int32_t CallFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter, EXCEPTION_POINTERS& pointers) {
    struct Publish {
        EXCEPTION_POINTERS* outer;
        ~Publish() { tFiltered = outer; }
    } publish{std::exchange(tFiltered, &pointers)};
    return filter(&pointers);
}
} // namespace

EXCEPTION_POINTERS* ExceptionBeingFiltered() {
    return tFiltered;
}

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    if (filter) detail::InstallFaultHandlers();
    return gFilter.exchange(filter);
}

void ScopedExceptionFilter::Install(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    if (!filter) {
        Remove();
        return;
    }
    LPTOP_LEVEL_EXCEPTION_FILTER replaced = SetUnhandledExceptionFilter(filter);
    // A second Install keeps the first predecessor; otherwise previous_ would become our own
    // earlier filter and Remove would put that back.
    if (!installed_) previous_ = replaced;
    installed_ = filter;
}

void ScopedExceptionFilter::Remove() {
    if (!installed_) return;
    // Someone who installed after us keeps the slot; they hold our filter as
    // their previous one and are expected to restore it.
    LPTOP_LEVEL_EXCEPTION_FILTER expected = installed_;
    gFilter.compare_exchange_strong(expected, previous_);
    // Cleared even when the slot was not ours any more, so a second Remove does nothing.
    installed_ = nullptr;
    previous_ = nullptr;
}

bool detail::DispatchToFilter(EXCEPTION_RECORD& record, CONTEXT& context) {
    LPTOP_LEVEL_EXCEPTION_FILTER filter = gFilter.load();
    if (!filter) return false;
    EXCEPTION_POINTERS pointers{&record, &context};
    // Every answer other than continue, EXCEPTION_EXECUTE_HANDLER included, counts as unhandled.
    if (CallFilter(filter, pointers) != EXCEPTION_CONTINUE_EXECUTION) return false;
    if (!(record.ExceptionFlags & EXCEPTION_NONCONTINUABLE)) return true;

    // Continuing what cannot be continued is itself an exception, raised once.
    EXCEPTION_RECORD outer;
    outer.ExceptionCode = EXCEPTION_NONCONTINUABLE_EXCEPTION;
    outer.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    outer.ExceptionRecord = &record;
    outer.ExceptionAddress = record.ExceptionAddress;
    pointers = {&outer, &context};
    // This answer is ignored: even a continue yields false.
    CallFilter(filter, pointers);
    return false;
}

void RaiseExceptionRecord(EXCEPTION_RECORD& record) {
    // Uses the address this function returns to, in its caller, when the record has none.
    if (!record.ExceptionAddress) record.ExceptionAddress = __builtin_return_address(0);
    CONTEXT context;
    if (detail::DispatchToFilter(record, context)) return;
    std::fprintf(stderr, "Unhandled exception 0x%08X at %p\n",
                 static_cast<unsigned>(record.ExceptionCode), record.ExceptionAddress);
    std::abort();
}

void RaiseException(std::uint32_t code, std::uint32_t flags, std::uint32_t argumentCount,
                    const ULONG_PTR* arguments) {
    EXCEPTION_RECORD record;
    record.ExceptionCode = code;
    record.ExceptionFlags = flags & EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = __builtin_return_address(0);
    // A null arguments pointer means no parameters whatever the count; 20 arguments keep the first
    // 15.
    record.NumberParameters = arguments ? std::min(argumentCount, EXCEPTION_MAXIMUM_PARAMETERS) : 0;
    for (std::uint32_t i = 0; i < record.NumberParameters; ++i)
        record.ExceptionInformation[i] = arguments[i];
    RaiseExceptionRecord(record);
}

} // namespace win
