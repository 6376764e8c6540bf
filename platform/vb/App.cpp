/*
 * Finds the file that holds this code and builds the App object from its folder and name on the
 * first call to App().
 */
#include "platform/vb/App.h"

#include "platform/vb/Ansi.h"

#include <climits>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

namespace vb {

namespace {

struct Binary {
    std::string file;
    bool library = false;
};

// The file that holds this copy of the code: a shared library, or the
// program itself, which has no name in the loader's list.
Binary thisBinary() {
    Dl_info info{};
    link_map* map = nullptr;
    // With RTLD_DL_LINKMAP, dladdr1 yields the loader's entry for the object containing
    // thisBinary. The main program's entry has an empty name, which sends the lookup to
    // /proc/self/exe.
    if (dladdr1(reinterpret_cast<void*>(&thisBinary), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) &&
        map && map->l_name && *map->l_name) {
        char resolved[PATH_MAX];
        return {realpath(map->l_name, resolved) ? resolved : map->l_name, true};
    }
    char buffer[PATH_MAX];
    // readlink does not end the text with a zero byte, so n gives the length; on failure the file
    // name is empty.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return {n > 0 ? std::string(buffer, n) : std::string(), false};
}

AppObject describe(const Binary& binary) {
    const std::filesystem::path file(binary.file);
    std::string name = file.filename().string();
    if (binary.library) {
        const size_t so = name.rfind(".so");
        // Everything from the last ".so" is cut, so "/usr/lib/libfoo.so.1" gives "libfoo"; the
        // check so > 0 keeps a name that starts with ".so".
        if (so != std::string::npos && so > 0) name.erase(so);
    }
    return AppObject(FromNativePath(file.parent_path().string()), FromNativePath(name));
}

} // namespace

AppObject::AppObject(String path, String exeName)
    : Path(std::move(path)), EXEName(std::move(exeName)), Title(EXEName) {}

AppObject& App() {
    // Built on first use and shared by every caller in this binary.
    static AppObject app = describe(thisBinary());
    return app;
}

} // namespace vb
