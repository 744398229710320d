// Where a run finds its files inside an APK: the art, sounds and scenes are the APK's assets, read through
// SDL's file calls by relative path; /proc/self/exe names the app process, which says nothing about them.
#include "app/Paths.h"

#include "platform/backend/sdl/SdlBackend.h"

namespace mm::app {

std::filesystem::path executableDir(const char*) { return {}; }
std::filesystem::path assetsDir(const std::filesystem::path&) { return "assets"; }
std::filesystem::path scenesDir(const std::filesystem::path&) { return "scenes"; }
// The app's private internal storage, removed with the app.
std::filesystem::path defaultDataDir() { return sdl::userDataDir(); }

}  // namespace mm::app
