#include "TestSupport.h"

#include "platform/vb/Error.h"

#include <fstream>
#include <sstream>

namespace vbide_test {

namespace fs = std::filesystem;

TempFolder::TempFolder(bool withFixtures) : dir_(temp_.path()) {
    if (withFixtures) fs::copy(VBIDE_FIXTURES, dir_, fs::copy_options::recursive);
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
