#pragma once
// Where the system keeps its own files: the registry store's folder, named
// by CORVANE_REGISTRY, else $XDG_CONFIG_HOME/corvane, else ~/.config/corvane;
// and the "Windows folder" beside it.

#include <string>

namespace win {

// The folder that holds the store. An explicit folder wins over the
// environment; an empty one goes back to it. Switching the store invalidates
// every open handle. Each program and library keeps its own handles and its
// own explicit folder; a test that reaches the store through a library it
// loads points it elsewhere by CORVANE_REGISTRY.
std::string RegistryFolder();
void SetRegistryFolder(const std::string& folder);

// The "Windows folder": where files such as the development environment's
// INI file live; the folder "windows" beside the store.
std::string WindowsFolder();

// The user's folder for the system's logs where a program's own folder
// cannot hold them: $XDG_STATE_HOME/corvane (an absolute one), else
// ~/.local/state/corvane.
std::string StateFolder();

} // namespace win
