#pragma once
// A scripted handler that also checks system-call results the way the
// runtime library does: HandleAPIError raises BaseErrorNumber + 9 for a
// failed call, CheckAPIReturnValue raises 1 for a cached result that is
// neither 0 nor tolerated.

#include "runtime/ScriptedHandler.h"

class ApiHandler : public ScriptedHandler {
public:
    void HandleAPIError(vb::ErrObject&, CorvaneAPIReturnType, std::int32_t value) override {
        cached_ = value;
        if (value != 0) vb::Raise(base + 9, "Test", "API call failed");
    }
    void CacheAPIError(vb::ErrObject&, CorvaneAPIReturnType, std::int32_t value) override {
        cached_ = value;
    }
    void CheckAPIReturnValue(std::int32_t e1, corvane::OptionalLong e2, corvane::OptionalLong e3,
                             corvane::OptionalLong e4, corvane::OptionalLong e5) override {
        if (cached_ == 0 || cached_ == e1) return;
        for (const auto& e : {e2, e3, e4, e5}) {
            if (e && cached_ == *e) return;
        }
        vb::Raise(1, "Test", "API call failed");
    }
    std::int32_t APIReturnValue() override { return cached_; }

private:
    std::int32_t cached_ = 0;
};
