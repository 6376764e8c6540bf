// Where the registry store and the Windows folder live: an explicit folder
// set by tests, else the environment's choice.

#include "platform/win/Folders.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace win {

namespace {

std::mutex gFolderMutex;
std::string gExplicitFolder;

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

} // namespace

std::string RegistryFolder() {
    {
        std::lock_guard lock(gFolderMutex);
        if (!gExplicitFolder.empty()) return gExplicitFolder;
    }
    if (const char* folder = std::getenv("CORVANE_REGISTRY"); folder && *folder)
        return WithoutTrailingSlashes(folder);
    // XDG asks to ignore a relative config folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return WithoutTrailingSlashes(config) + "/corvane";
    return HomeFolder() + "/.config/corvane";
}

void SetRegistryFolder(const std::string& folder) {
    std::lock_guard lock(gFolderMutex);
    gExplicitFolder = folder.empty() ? folder : WithoutTrailingSlashes(folder);
}

std::string WindowsFolder() {
    return RegistryFolder() + "/windows";
}

std::string StateFolder() {
    // XDG asks to ignore a relative state folder.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return WithoutTrailingSlashes(state) + "/corvane";
    return HomeFolder() + "/.local/state/corvane";
}

} // namespace win
