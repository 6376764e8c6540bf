#pragma once
// Whether text reads as the code of a Visual Basic module. A module a code
// generator wrote may lack the header and attribute lines VB saves, and VB
// opens it all the same; a script, a table or a resource script that a
// project lists is no module, whatever its name.

#include <optional>
#include <span>
#include <string_view>

namespace vbide {

// The first line (counted from 0) of the first statement before the first
// procedure that cannot stand in a module's declarations section, or the
// first procedure's declaration when it is not well-formed; nullopt when
// every one reads as VB. Comments and blank lines are read past; the code
// of procedures is not judged here (the code scan judges their shape).
std::optional<int> FirstLineThatIsNotModuleCode(std::span<const std::string_view> lines);

} // namespace vbide
