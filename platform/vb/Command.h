#pragma once
// The process's command line, as the language's Command$ gives it to every
// program and every library: a library sees the arguments of the program
// that loaded it (an add-in those of the development environment).

#include "platform/vb/Error.h"

#include <string_view>
#include <vector>

namespace vb {

// The arguments after the program's name, each as it was passed.
std::vector<String> CommandArguments();

// Whether one whole argument equals `name`, letter case included: a switch
// such as "/TRACE" counts only on its own, never inside a path or a longer word.
bool HasSwitch(std::string_view name);
// The same rule over a list of arguments.
bool HasSwitch(const std::vector<String>& arguments, std::string_view name);

} // namespace vb
