#pragma once
// The runtime library's public enumerations, shared by the library and every
// client. Values are part of the COM contract.

#include <cstdint>

enum CorvaneBoundaryType : std::int32_t {
    cvnBoundaryNone = 1,     // an ordinary internal procedure
    cvnBoundaryVB = 2,       // called by the runtime (an event handler)
    cvnBoundaryFirewall = 3, // a collapse of the call stack stops here
    cvnBoundaryActiveX = 4,  // a public entry of a COM component
};

enum CorvaneSeverityType : std::int32_t {
    cvnSeverityCosmetic = 1,
    cvnSeverityNormal = 2,
    cvnSeverityFatal = 3,
};

enum CorvaneRetryType : std::int32_t {
    cvnRetryLine = 1,
    cvnRetryProcedure = 2,
    cvnRetryNone = 3,
};

enum CorvaneAPIReturnType : std::int32_t {
    cvnAPIBool = 1,   // fails on 0
    cvnAPILong = 2,   // fails on non-zero
    cvnAPIHandle = 3, // fails on 0
    cvbAPIVoid = 4,   // fails when the last system error is non-zero
};

namespace corvane {

// Results of HandleError: the platform's message-box results.
enum HandleResult : std::int16_t {
    kNothingDecided = 0,
    kCancel = 2,
    kEndApplication = 3,
    kRetry = 4,
    kIgnore = 5,
};

} // namespace corvane
