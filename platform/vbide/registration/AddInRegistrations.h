#pragma once
// The add-ins registered with the development environment, read where the
// environment reads them: the "Add-Ins32" section of "VBADDIN.INI" in the
// Windows folder (VB5 and VB6) and the keys under HKCU
// "Software\Microsoft\Visual Basic\6.0\Addins" (VB6), one per ProgID.
// An add-in listed in both appears once.

#include "platform/vbide/model/AddInList.h"

#include <string>
#include <vector>

namespace vbide {

// When the registry store cannot be used, only the INI file's add-ins are
// listed, and `problems` (when given) receives a line naming the store and
// the reason, in the system's own text encoding.
std::vector<AddInRegistration> ReadAddInRegistrations(std::vector<std::string>* problems = nullptr);

} // namespace vbide
