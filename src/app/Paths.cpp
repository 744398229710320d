#include "app/Paths.h"

#include <cstdlib>
#include <system_error>

#if MINIMART_WITH_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace mm::app {

namespace fs = std::filesystem;

namespace {
// A variable that is set but empty counts as unset, so callers move on to their next choice.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}
}  // namespace

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Reached when the link can't be read. With a null argv0 as well, the result is an empty path.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

namespace {
// Beside the binary in a build folder; share/minimart beside bin/ once installed.
fs::path dataFolder(const fs::path& exeDir, const char* name) {
    std::error_code ec;
    if (fs::is_directory(exeDir / name, ec)) return exeDir / name;
    fs::path installed = exeDir.parent_path() / "share" / "minimart" / name;
    if (fs::is_directory(installed, ec)) return installed;
    return exeDir / name;
}
}  // namespace

fs::path assetsDir(const fs::path& exeDir) {
    if (const char* v = env("MINIMART_ASSETS")) return v;
    return dataFolder(exeDir, "assets");
}

fs::path scenesDir(const fs::path& exeDir) {
    if (const char* v = env("MINIMART_SCENES")) return v;
    return dataFolder(exeDir, "scenes");
}

fs::path defaultDataDir() {
#if MINIMART_WITH_SDL && !(defined(__linux__) && !defined(__ANDROID__))
    // Elsewhere the platform's own place (an app's files on a phone). On a Linux desktop SDL would take an empty
    // or relative XDG_DATA_HOME as it stands, which the XDG rules ask to ignore: there our own rule holds.
    if (auto dir = sdl::userDataDir(); !dir.empty()) return dir;
#endif
    // The XDG rule: an empty or relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "minimart";
    if (const char* home = env("HOME")) return fs::path(home) / ".local" / "share" / "minimart";
    return {};
}

}  // namespace mm::app
