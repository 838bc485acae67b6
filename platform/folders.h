#pragma once
#include <string>

namespace tvl::platform {

// The user's data folder: $XDG_DATA_HOME when absolute, else
// ~/.local/share (created; home from the user database when HOME is unset).
// Empty when no folder can be found.
std::string GetUserDataFolder();

// The user's settings folder: $XDG_CONFIG_HOME when absolute, else
// ~/.config (created). Empty when no folder can be found.
std::string GetConfigFolder();

// The folder for temporary files: $TMPDIR when absolute, else /tmp.
std::string GetTempFolder();

// The full path of the running program's executable (/proc/self/exe).
std::string GetExecutablePath();

// Creates one folder with mode 0700; an existing folder counts as success.
bool CreateFolder(const std::string& path);

// Creates an absolute folder and every missing folder above it, each with
// mode 0700; true when the whole path then exists as folders.
bool CreateFolderTree(const std::string& path);

// True when anything (file, folder, device) exists under the name.
bool PathExists(const std::string& path);

}  // namespace tvl::platform
