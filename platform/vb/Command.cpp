#include "platform/vb/Command.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vb {

std::vector<String> CommandArguments() {
    // The kernel keeps the arguments as the process received them, each
    // ended by a zero byte; the first is the program's own name.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const String all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<String> arguments;
    size_t from = 0;
    while (from < all.size()) {
        size_t end = all.find('\0', from);
        if (end == String::npos) end = all.size();
        arguments.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

bool HasSwitch(std::string_view name) {
    return HasSwitch(CommandArguments(), name);
}

bool HasSwitch(const std::vector<String>& arguments, std::string_view name) {
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

} // namespace vb
