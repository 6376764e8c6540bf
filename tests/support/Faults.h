#pragma once
// Real processor faults for the tests of exception handling, and the switch
// that skips them under the sanitizers, which own the very same signals (and
// flag the division before it happens).

#include <gtest/gtest.h>

#ifdef CORVANE_SANITIZED
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "the sanitizers own the fault signals"
#else
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

// Volatile, so that the compiler cannot see the fault coming and fold it away.
inline volatile int gZero = 0;
inline volatile int gSink = 0;
inline int* volatile gNull = nullptr;

inline void DivideByZero() {
    gSink = 100 / gZero;
}
inline void WriteThroughNull() {
    *gNull = 1;
}
