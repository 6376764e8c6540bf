#pragma once

#include "platform/vb/Error.h"

#include <functional>

namespace comtest {

// The VB error `f` raises; number 0 when it raises none.
inline vb::ErrObject RaisedBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.err();
    }
    return {};
}

} // namespace comtest
