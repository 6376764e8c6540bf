#pragma once
// A pane font from the stored options. The stored default face "MS Sans
// Serif" stands for the system's default user-interface font wherever no
// font of that name is installed; so does an empty face.

#include "platform/vb/Error.h"

#include <QFont>
#include <cstdint>

QFont OptionFont(const vb::String& face, std::int32_t size, bool bold, bool italic);
