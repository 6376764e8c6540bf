#pragma once
// Every module file the tree keeps as a fixture or sample, and the line a
// project file lists it with: tests that must hold for all real code walk
// these, so a new shape is covered by adding a fixture that holds it.

#include "platform/vb/Strings.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The project file's line that lists a component file; empty for other files.
inline std::string ProjectEntryOf(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> entries[] = {
        {".bas", "Module=M; "},   {".cls", "Class=M; "},     {".frm", "Form="},
        {".ctl", "UserControl="}, {".pag", "PropertyPage="}, {".dob", "UserDocument="},
        {".dsr", "Designer="}};
    const vb::String ext = vb::LCase(file.extension().string());
    for (const auto& [e, entry] : entries)
        if (ext == e) return entry + file.filename().string();
    return {};
}

// The module files below `sourceTree`'s tests/ and samples/, in path order.
inline std::vector<std::filesystem::path>
FixtureModuleFiles(const std::filesystem::path& sourceTree) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"tests", "samples"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(sourceTree / folder))
            if (e.is_regular_file() && !ProjectEntryOf(e.path()).empty()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace testing_support
