#pragma once
// One directive tag of a template file: "<", a name, blank-separated
// parameters written name=value (a value may be quoted with ' or "), ">".
// A malformed tag keeps the parameters read before the fault.

#include "platform/vb/Error.h"

#include <cstdint>
#include <utility>
#include <vector>

class CTag {
public:
    enum TagError : std::int32_t {
        teNone = 0,
        teNoOpenChevron = 1,
        teNoCloseChevron = 2,
        teUnclosedQuote = 3,
    };

    // Parses a tag; what the object held before is discarded.
    void Tag(const vb::String& sTag);

    // The first value whose lower-cased name equals `sName` exactly; empty
    // when there is none.
    vb::String Parameter(const vb::String& sName) const;
    const vb::String& Name() const { return msName; }
    std::int32_t Error() const { return meError; }

private:
    vb::String msName;
    std::int32_t meError = teNone;
    std::vector<std::pair<vb::String, vb::String>> maParameters;
};
