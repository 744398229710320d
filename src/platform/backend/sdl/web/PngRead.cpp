// The browser build's PNG reader (the build picks this file for the web, where there is no libdeflate): it reads
// nothing, and SDL_image decodes every image.
#include "platform/backend/sdl/Png.h"

namespace mm::sdl {

SDL_Surface* readPng(const std::filesystem::path&, Uint32, float, bool&) { return nullptr; }

}  // namespace mm::sdl
