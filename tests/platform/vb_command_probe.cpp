// A program that reports what it reads of its own command line: exit code
// 2 when CommandArguments() differs from the arguments it was given, else
// 1 when "/TRACE" counts as a switch and 0 when it does not.

#include "platform/vb/Command.h"

int main(int argc, char** argv) {
    const std::vector<vb::String> given(argv + 1, argv + argc);
    if (vb::CommandArguments() != given) return 2;
    return vb::HasSwitch("/TRACE") ? 1 : 0;
}
