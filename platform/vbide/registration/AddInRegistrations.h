#pragma once
// The add-ins registered with the development environment, read where the
// environment reads them: the "Add-Ins32" section of "VBADDIN.INI" in the
// Windows folder (VB5 and VB6) and the keys under HKCU
// "Software\Microsoft\Visual Basic\6.0\Addins" (VB6), one per ProgID.
// An add-in listed in both appears once.

#include "platform/vbide/model/AddInList.h"

#include <vector>

namespace vbide {

std::vector<AddInRegistration> ReadAddInRegistrations();

} // namespace vbide
