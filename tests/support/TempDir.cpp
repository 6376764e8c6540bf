/*
 * Makes uniquely named folders under the system temporary directory and removes them with their
 * contents. TempRegistry pairs one with the registry environment variable, setting it for its
 * lifetime and restoring the previous value or absence after.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {
constexpr const char* kRegistryVariable = "CORVANE_REGISTRY";
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-ended copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

TempRegistry::TempRegistry() {
    if (const char* value = std::getenv(kRegistryVariable)) {
        hadPrevious_ = true;
        previous_ = value;
    }
    // folder_ already exists here, since members are built before the body runs.
    setenv(kRegistryVariable, folder_.path().c_str(), 1);
}

TempRegistry::~TempRegistry() {
    if (hadPrevious_)
        setenv(kRegistryVariable, previous_.c_str(), 1);
    else
        unsetenv(kRegistryVariable);
}

} // namespace testing_support
