// Screenshots: what a renderer drew, read back and written as a PNG (every platform; the reader beside it in
// Png.cpp is the desktop's and Android's, not the browser's).
#include <SDL_image.h>

#include "platform/backend/sdl/Png.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Files.h"

namespace mm::sdl {

bool savePng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        error = "nothing to save: the output is empty";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = "no surface for the screenshot: " + lastError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = "could not read the picture back: " + lastError();
    if (ok) {
        // Encoded in memory first: SDL's file writes don't report a failed flush (a full disk, /dev/full).
        std::string png;
        SDL_RWops* mem = SDL_AllocRW();
        if (mem) {
            mem->hidden.unknown.data1 = &png;
            mem->write = [](SDL_RWops* rw, const void* data, size_t size, size_t n) -> size_t {
                static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
                return n;
            };
            mem->close = [](SDL_RWops* rw) {
                SDL_FreeRW(rw);
                return 0;
            };
        }
        ok = mem && IMG_SavePNG_RW(s, mem, 1) == 0;
        if (!ok) error = "could not encode the picture: " + lastError();
        if (ok) ok = writeWholeFile(file, png, error);
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace mm::sdl
