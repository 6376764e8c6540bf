#pragma once
// Where the build put what a test loads or starts. Test programs live in the
// build folder's tests/ folder, so the build folder is found from the running
// program's own path rather than compiled in: one test's code is then the same
// in every build folder, and the plain and the sanitizer build share it.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace testing_support {

// The full path of a file given relative to the build folder. The text lives
// as long as the program, as a literal's would.
inline const char* BuildFile(std::string_view relative) {
    static const std::filesystem::path folder =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    static std::mutex mutex;
    static std::set<std::string, std::less<>> paths;
    std::lock_guard lock(mutex);
    return paths.insert((folder / relative).string()).first->c_str();
}

// The help file the build generated.
inline const char* BuiltHelpFile() {
    return BuildFile("bin/Corvane.qch");
}

// One of the runtime library's builds ("Corvane", "CorvaneA", ...).
inline const char* ServerLibrary(std::string_view build) {
    return BuildFile("bin/" + std::string(build) + ".so");
}

} // namespace testing_support
