// Where a run finds its files: the folders beside the executable (overridable by environment, for tests
// and installs) and the per-user data folder.
#pragma once
#include <filesystem>

namespace mm::app {

// The folder holding the running executable; argv0 is the fallback when /proc can't say.
std::filesystem::path executableDir(const char* argv0);
// $MINIMART_ASSETS when set, else <exeDir>/assets, or <exeDir>/../share/minimart/assets once installed.
std::filesystem::path assetsDir(const std::filesystem::path& exeDir);
// $MINIMART_SCENES when set, else <exeDir>/scenes, or <exeDir>/../share/minimart/scenes once installed.
std::filesystem::path scenesDir(const std::filesystem::path& exeDir);
// The per-user data folder: on a Linux desktop $XDG_DATA_HOME/minimart when that is an absolute path, else
// ~/.local/share/minimart; elsewhere the SDL backend's. Empty when there is no home to put it in.
std::filesystem::path defaultDataDir();

}  // namespace mm::app
