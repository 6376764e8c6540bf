// Switches count as whole arguments only, read from the process's own
// command line.

#include "support/BuildFiles.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Puts the probe's own path first as argv[0] and points a null-terminated char* array into
// `arguments`, which must outlive the spawn. Returns the probe's exit code, with 2 meaning it read
// its arguments differently; spawn failure or death by signal gives -1.
int RunProbe(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), testing_support::BuildFile("tests/vb_command_probe"));
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, testing_support::BuildFile("tests/vb_command_probe"), nullptr, nullptr,
                    argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Only the exact argument "/TRACE" counts: lower case, the text inside a longer word or path, and
// a trailing space all give 0. The last case also confirms that empty and spaced arguments reach
// the probe unchanged, since a mismatch there would give 2.
TEST(VbCommand, ASwitchCountsOnlyAsAWholeArgumentInItsOwnCase) {
    const struct {
        std::vector<std::string> arguments;
        int expected;
    } cases[] = {
        {{"/TRACE"}, 1},
        {{"Sample.vbg", "/TRACE"}, 1},
        {{}, 0},
        {{"/trace"}, 0},
        {{"x/TRACEy"}, 0},
        {{"/home/me/TRACE/Sample.vbg"}, 0},
        {{"/TRACE/Sample.vbg"}, 0},
        {{"with space", "", "/TRACE "}, 0}, // empty and spaced arguments stay as given
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(RunProbe(c.arguments), c.expected) << shown;
    }
}

} // namespace
