// Errors that do not arrive as errors: failed system calls, statements run
// in resume-next mode, and processor exceptions.

#include "runtime/CErrorHandler.h"
#include "runtime/MCorvane.h"

namespace corvane {

namespace {

// Each return type signals failure differently. Bool and Handle calls fail on 0, and Long calls
// fail on any nonzero status. Void calls are judged by the last error alone. Any other type never
// counts as failed, so nothing is raised for it.
bool CallFailed(CorvaneAPIReturnType type, std::int32_t returnValue, std::int32_t lastError) {
    switch (type) {
    case cvnAPIBool:
    case cvnAPIHandle:
        return returnValue == 0;
    case cvnAPILong:
        return returnValue != 0;
    case cvbAPIVoid:
        return lastError != 0;
    default:
        return false;
    }
}

// 0 and the expected codes are tolerated; a missing expected code counts as 0.
bool Tolerated(std::int32_t code, std::int32_t e1, OptionalLong e2, OptionalLong e3,
               OptionalLong e4, OptionalLong e5) {
    // Example: code 5 with e1 = 2 and e2 = 5 is tolerated, while code 7 is not. A missing expected
    // code becomes 0, which only matches code 0, and that code is already accepted here, so
    // missing codes never widen the set.
    if (code == 0 || code == e1) return true;
    for (const OptionalLong& e : {e2, e3, e4, e5})
        if (code == e.value_or(0)) return true;
    return false;
}

// The platform's name of an exception code.
const char* ExceptionName(std::uint32_t code) {
    struct Named {
        std::uint32_t code;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {win::EXCEPTION_GUARD_PAGE_VIOLATION, "EXCEPTION_GUARD_PAGE_VIOLATION"},
        {win::EXCEPTION_DATATYPE_MISALIGNMENT, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {win::EXCEPTION_BREAKPOINT, "EXCEPTION_BREAKPOINT"},
        {win::EXCEPTION_SINGLE_STEP, "EXCEPTION_SINGLE_STEP"},
        {win::EXCEPTION_ACCESS_VIOLATION, "EXCEPTION_ACCESS_VIOLATION"},
        {win::EXCEPTION_IN_PAGE_ERROR, "EXCEPTION_IN_PAGE_ERROR"},
        {win::EXCEPTION_INVALID_HANDLE, "EXCEPTION_INVALID_HANDLE"},
        {win::EXCEPTION_ILLEGAL_INSTRUCTION, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {win::EXCEPTION_NONCONTINUABLE_EXCEPTION, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
        {win::EXCEPTION_INVALID_DISPOSITION, "EXCEPTION_INVALID_DISPOSITION"},
        {win::EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
        {win::EXCEPTION_FLT_DENORMAL_OPERAND, "EXCEPTION_FLT_DENORMAL_OPERAND"},
        {win::EXCEPTION_FLT_DIVIDE_BY_ZERO, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {win::EXCEPTION_FLT_INEXACT_RESULT, "EXCEPTION_FLT_INEXACT_RESULT"},
        {win::EXCEPTION_FLT_INVALID_OPERATION, "EXCEPTION_FLT_INVALID_OPERATION"},
        {win::EXCEPTION_FLT_OVERFLOW, "EXCEPTION_FLT_OVERFLOW"},
        {win::EXCEPTION_FLT_STACK_CHECK, "EXCEPTION_FLT_STACK_CHECK"},
        {win::EXCEPTION_FLT_UNDERFLOW, "EXCEPTION_FLT_UNDERFLOW"},
        {win::EXCEPTION_INT_DIVIDE_BY_ZERO, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {win::EXCEPTION_INT_OVERFLOW, "EXCEPTION_INT_OVERFLOW"},
        {win::EXCEPTION_PRIVILEGED_INSTRUCTION, "EXCEPTION_PRIVILEGED_INSTRUCTION"},
        {win::EXCEPTION_STACK_OVERFLOW, "EXCEPTION_STACK_OVERFLOW"},
        {win::EXCEPTION_CONTROL_C_EXIT, "EXCEPTION_CONTROL_C_EXIT"},
    };
    // This is a linear search of the table. A code not listed gets the generic name.
    for (const Named& n : kNames)
        if (n.code == code) return n.name;
    return "Exception Code";
}

} // namespace

// The last error is cached before the initialization check, so it stays stored even when own error
// 21 is raised.
void CErrorHandler::HandleAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                                   std::int32_t ReturnValue) {
    api_.lastError = ErrObject.LastDllError;
    RequireInitialized();
    api_.source = componentName_;
    api_.text = APIErrorText(api_.lastError);
    // When the last error gives no text (for example because it is 0), the return value is looked
    // up as a code instead. This covers Long calls that return their status directly.
    if (api_.text.empty()) api_.text = APIErrorText(ReturnValue);
    api_.returnValue = ReturnValue;
    // With the default base of 32000 the raised number is 32009. The source is the component name.
    if (CallFailed(ReturnType, ReturnValue, api_.lastError)) {
        api_.errorNumber = baseErrorNumber_ + 9;
        vb::Raise(api_.errorNumber, api_.source, api_.text);
    }
}

// Unlike HandleAPIError, this never raises and has no text fallback. The error number is only set
// on failure and is not reset otherwise. CheckLastAPIError or CheckAPIReturnValue makes the later
// decision.
void CErrorHandler::CacheAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                                  std::int32_t ReturnValue) {
    api_.lastError = ErrObject.LastDllError;
    RequireInitialized();
    api_.source = componentName_;
    api_.text = APIErrorText(api_.lastError);
    api_.returnValue = ReturnValue;
    if (CallFailed(ReturnType, ReturnValue, api_.lastError))
        api_.errorNumber = baseErrorNumber_ + 9;
}

void CErrorHandler::CheckLastAPIError(std::int32_t ExpectedError1, OptionalLong ExpectedError2,
                                      OptionalLong ExpectedError3, OptionalLong ExpectedError4,
                                      OptionalLong ExpectedError5) {
    RequireInitialized();
    // The decision uses the last error that HandleAPIError or CacheAPIError cached, not a fresh
    // one.
    CheckCachedCode(api_.lastError, ExpectedError1, ExpectedError2, ExpectedError3, ExpectedError4,
                    ExpectedError5);
}

void CErrorHandler::CheckAPIReturnValue(std::int32_t ExpectedError1, OptionalLong ExpectedError2,
                                        OptionalLong ExpectedError3, OptionalLong ExpectedError4,
                                        OptionalLong ExpectedError5) {
    RequireInitialized();
    // The decision uses the cached return value, so a Long status can be tolerated by its own
    // code.
    CheckCachedCode(api_.returnValue, ExpectedError1, ExpectedError2, ExpectedError3,
                    ExpectedError4, ExpectedError5);
}

// A code that is not tolerated is raised as error 1 with the cached text.
void CErrorHandler::CheckCachedCode(std::int32_t code, std::int32_t e1, OptionalLong e2,
                                    OptionalLong e3, OptionalLong e4, OptionalLong e5) {
    // Example: cached code 5 with only 2 expected raises error 1, not the base + 9 number.
    if (Tolerated(code, e1, e2, e3, e4, e5)) return;
    api_.raised = true;
    api_.errorNumber = 1;
    vb::Raise(1, api_.source, api_.text);
}

void CErrorHandler::CacheInlineError(vb::ErrObject& ErrObject) {
    // Only the low 16 bits are kept, for example 0x800A0035 & 0xFFFF = 0x35 = 53. The expected
    // codes must be given in that short form.
    inline_.number = ErrObject.Number & 0xFFFF;
    inline_.description = ErrObject.Description;
    // The library's own source name is replaced by the client's component name.
    inline_.source = ErrObject.Source == "Corvane" ? componentName_ : ErrObject.Source;
    inline_.line = ErrObject.Erl;
    // The cache is filled before the initialization check, so its values survive a raise of own
    // error 21.
    RequireInitialized();
}

void CErrorHandler::CheckInlineError(std::int32_t ExpectedError1, OptionalLong ExpectedError2,
                                     OptionalLong ExpectedError3, OptionalLong ExpectedError4,
                                     OptionalLong ExpectedError5) {
    RequireInitialized();
    if (Tolerated(inline_.number, ExpectedError1, ExpectedError2, ExpectedError3, ExpectedError4,
                  ExpectedError5)) {
        // Only a tolerated error clears the cache.
        ClearInlineCache();
        return;
    }
    // The cache stays filled so that HandleError reports the inline line.
    inline_.raised = true;
    vb::Raise(inline_.number, inline_.source, inline_.description);
}

std::int32_t CErrorHandler::InlineError() {
    RequireInitialized();
    return inline_.number;
}

std::int32_t CErrorHandler::LastAPIError() {
    RequireInitialized();
    return api_.lastError;
}

std::int32_t CErrorHandler::LastExceptionCode() {
    RequireInitialized();
    return exception_.code;
}

std::int32_t CErrorHandler::APIReturnValue() {
    RequireInitialized();
    return api_.returnValue;
}

void CErrorHandler::ClearApiCache() {
    api_.raised = false;
    api_.lastError = 0;
    api_.errorNumber = 0;
}

// The number is left as it is, so InlineError still returns the last cached number after a clear.
void CErrorHandler::ClearInlineCache() {
    inline_.raised = false;
    inline_.description.clear();
    inline_.source.clear();
    inline_.line = 0;
}

std::int32_t CErrorHandler::HandleException(win::EXCEPTION_POINTERS* ExceptionInfo) {
    const win::EXCEPTION_RECORD* record = ExceptionInfo->ExceptionRecord;
    // This walks the chain of nested records to the last one. That record's code and name are the
    // ones reported.
    while (record->ExceptionRecord)
        record = record->ExceptionRecord;
    // Codes with the high bit set come out negative in this signed field.
    exception_.code = static_cast<std::int32_t>(record->ExceptionCode);
    exception_.name = ExceptionName(record->ExceptionCode);
    // No source: the error carries the library's own name.
    vb::Raise(baseErrorNumber_ + 8, {}, exception_.name);
}

} // namespace corvane
