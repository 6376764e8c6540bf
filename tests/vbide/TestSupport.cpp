#include "TestSupport.h"

#include "platform/vb/Error.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vbide_test {

namespace fs = std::filesystem;

TempFolder::TempFolder(bool withFixtures) {
    std::string pattern = (fs::temp_directory_path() / "vbide-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (withFixtures) fs::copy(VBIDE_FIXTURES, dir_, fs::copy_options::recursive);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Tests make files read-only; give the owner access back before removing.
    for (auto it = fs::recursive_directory_iterator(dir_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
}

std::string TempFolder::Read(std::string_view name) const {
    return ReadFile(dir_ / name);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
    fs::create_directories((dir_ / name).parent_path());
    WriteFile(dir_ / name, bytes);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace vbide_test
