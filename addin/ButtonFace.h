#pragma once
// The face of the add-in's menu item and toolbar button: a small picture as
// the file bytes of a PNG image.

#include "platform/vb/Error.h"

vb::String ButtonFace();
