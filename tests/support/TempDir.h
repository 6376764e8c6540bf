#pragma once
// Folders that exist for one test: created empty, removed with everything
// in them when the object goes.

#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a final "/".
    const std::string& path() const { return path_; }
    // `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Points the registry store at an empty folder of its own for as long as it
// lives (through CORVANE_REGISTRY), then restores the previous setting.
class TempRegistry {
public:
    TempRegistry();
    ~TempRegistry();
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& path() const { return folder_.path(); }

private:
    TempDir folder_;
    bool hadPrevious_ = false;
    std::string previous_;
};

} // namespace testing_support
