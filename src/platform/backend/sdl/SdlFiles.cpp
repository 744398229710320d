// Files read through SDL_RWops: on the desktop that is the disk, on Android it is also the APK's assets, which
// have no path on any disk.
#include <SDL.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Files.h"

namespace mm::sdl {
namespace {

bool readRw(const std::filesystem::path& file, std::string& out, std::size_t limit, std::string& why) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        why = lastError();
        return false;
    }
    out.clear();
    char buf[1 << 16];
    std::size_t got = 0;
    // SDL_RWread says 0 both at the end and on an error; only an error leaves a message.
    SDL_ClearError();
    while (out.size() <= limit && (got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, got);
    const std::string err = SDL_GetError();
    SDL_RWclose(rw);
    if (!err.empty()) why = err;
    return err.empty();
}

// Asked of every string a scene holds (is it an image?), so the disk's answer comes first: a stat, not an open.
bool existsRw(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return true;
#ifdef __ANDROID__
    if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {  // an APK asset
        SDL_RWclose(rw);
        return true;
    }
#endif
    return false;
}

}  // namespace

void useSdlFiles() { setFileSource({readRw, existsRw}); }

}  // namespace mm::sdl
