#pragma once
// How the model's messages name a file: the reason first, then the file
// once, quoted, with a very long path clipped in the middle so that neither
// the reason nor the file's own name is lost behind it.

#include "platform/vb/Error.h"

#include <cstddef>
#include <filesystem>

namespace vbide {

constexpr char kEllipsis = '\x85'; // in Windows-1252
constexpr std::size_t kMaxPathInMessage = 160;

// The path in quotes, clipped in the middle to kMaxPathInMessage characters;
// given as the system spells it or as text (Windows-1252).
vb::String QuotedPath(const std::filesystem::path& file);
vb::String QuotedPath(const vb::String& path);

// "reason: 'file'", and " line N" after it when `line` is above 0.
vb::String AboutFile(const vb::String& reason, const std::filesystem::path& file, int line = 0);
vb::String AboutFile(const vb::String& reason, const vb::String& path, int line = 0);

} // namespace vbide
