#include "platform/backend/sdl/SdlUtil.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <set>

#include "platform/core/Log.h"

namespace mm::sdl {

void logOnce(const std::string& key, const std::string& line) {
    static std::mutex m;
    static std::set<std::string> seen;
    {
        std::lock_guard lock(m);
        if (!seen.insert(key).second) return;
    }
    log(line);
}

std::string lastError() {
    const char* e = SDL_GetError();
    return e && *e ? std::string(e) : std::string("unknown error");
}

void initImageAndText() {
    static const bool done = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            logOnce("img-init", "SDL_image could not start: " + lastError());
        if (!TTF_WasInit() && TTF_Init() != 0) logOnce("ttf-init", "SDL_ttf could not start: " + lastError());
        return true;
    }();
    (void)done;
}

}  // namespace mm::sdl
