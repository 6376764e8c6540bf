#pragma once
// The friendly texts the programs give the runtime library for common
// errors of disks, files and printers.

#include "platform/vb/Error.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace clientkit {

// One row of friendly texts and the VB error numbers it stands for.
struct ErrorTextRow {
    std::initializer_list<std::int32_t> numbers;
    const char* description;
    const char* suggestion;
};

// Fills Description and Suggestion from the first row that lists Error and
// leaves them as they came when no row does.
void LookupErrorText(std::span<const ErrorTextRow> table, std::int32_t Error,
                     vb::String& Description, vb::String& Suggestion);

// Fills Description and Suggestion for the VB error numbers it knows and
// leaves them as they came for every other number; Notes is always
// replaced by the note that the details were logged, with the support
// address.
void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                  vb::String& Notes);

} // namespace clientkit
