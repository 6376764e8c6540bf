#pragma once
// The three settings values a procedure's code may leave to its module's
// declarations section, each with the note that tells it was inherited.

#include "templates/CProcSettings.h"

#include <cstdint>

namespace model {

struct InheritedValue {
    std::int32_t (CProcSettings::*get)() const;
    void (CProcSettings::*set)(std::int32_t);
    bool CProcSettings::*inherited;
};

inline constexpr InheritedValue kInheritedValues[] = {
    {&CProcSettings::eBoundary, &CProcSettings::eBoundary, &CProcSettings::BoundaryInherited},
    {&CProcSettings::eSeverity, &CProcSettings::eSeverity, &CProcSettings::SeverityInherited},
    {&CProcSettings::eRetry, &CProcSettings::eRetry, &CProcSettings::RetryInherited},
};

} // namespace model
