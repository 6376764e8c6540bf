#pragma once

#include "platform/vb/Error.h"

#include <filesystem>

namespace vbide {

// Something in a project, group or component file that could not be loaded
// or understood. Line 0 means the file as a whole.
struct LoadIssue {
    std::filesystem::path file;
    int line = 0;
    vb::String message;
};

} // namespace vbide
