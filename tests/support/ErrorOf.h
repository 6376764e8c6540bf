#pragma once
// The number of the VB error a call raises, for tables of calls and the
// errors they must raise.

#include "platform/vb/Error.h"

#include <functional>

namespace testing_support {

// 0 when `f` raises none.
inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace testing_support
