#pragma once
// Real processor faults for the tests of exception handling, and the switch
// that skips them under the sanitizers, which own the very same signals (and
// flag the division before it happens).

#include <gtest/gtest.h>

// The sanitizers' runtime is in the process exactly when the code under test
// was built with them (the tests' own code is built alike either way).
extern "C" [[gnu::weak]] void __asan_init();

#define SKIP_UNDER_SANITIZERS()                                                                    \
    if (__asan_init) GTEST_SKIP() << "the sanitizers own the fault signals"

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
