#pragma once
// The add-in's string table: texts kept by number, as the add-in's resource
// file holds them.

#include "platform/vb/Error.h"

#include <cstdint>

// The text with that number; raises error 326 when the table has none.
vb::String LoadResString(std::int32_t id);
