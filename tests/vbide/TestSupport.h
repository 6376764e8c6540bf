#pragma once
// Helpers of the development-environment tests.

#include "platform/vbide/CodeModule.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vbide_test {

// A temporary folder for one test, optionally filled with a copy of the
// fixture projects; removed with everything in it afterwards.
class TempFolder {
public:
    explicit TempFolder(bool withFixtures = false);

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

    std::string Read(std::string_view name) const;
    void Write(std::string_view name, std::string_view bytes) const;

private:
    testing_support::TempDir temp_;
    std::filesystem::path dir_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// What the project model does to rewrite one procedure: save the member's
// attributes, replace the procedure's lines with `rewrite` of them, write
// back those it could read.
void ReplaceProcedure(vbide::CodeModule& m, vbide::Member& member, vbide::vbext_ProcKind kind,
                      const std::function<vb::String(const vb::String&)>& rewrite);

using testing_support::ErrorOf;

} // namespace vbide_test
